/*
 * Shows one folder, link or file at a time: a picture or icon beside the child dialog that edits
 * it. Each Show call records the kind and the object, ends a long-text edit, swaps the visible
 * dialog, fills it and then asks ShowPreview for the picture, which falls back on an icon.
 * Redisplay repeats this for the recorded object when the layout changes or a long text is
 * finished. Two flags steer the flow: m_bEditingText holds back the preview while the text editor
 * is open, and m_bFillPane gives the picture the whole pane and hides the dialogs.
 */
#include "editor/propform/PropertyFormView.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "controls/OlePicture.h"
#include "controls/PictureCtrl.h"
#include "editor/propform/FilePropDlg.h"
#include "editor/explorer/FileRecord.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/LinkPropDlg.h"
#include "editor/propform/TextPropDlg.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/SharedHelpers.h"
#include "platform/ShellHelpers.h"
#include "platform/SystemColors.h"

namespace {

constexpr int IDC_PICTURE = 301;

// The plain file's icon comes from the icon provider: no file is made for it.
QIcon PlainFileIcon()
{
    QFileIconProvider provider;
    QIcon icon = provider.icon(QAbstractFileIconProvider::File);
    // A style's icon needs a full QApplication. Without one the result may stay null, which
    // ShowFileIcon handles.
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

QString PathText(const std::string& path)
{
    return QString::fromLocal8Bit(path.data(), qsizetype(path.size()));
}

// Extensions for which ShowPreview tries LoadConverted after the picture holder has failed. Only A
// to Z are lowered, independent of the locale, so "PNG" matches "png".
bool IsKitOnlyExtension(const std::string& path)
{
    std::string extension = GetFileExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == "pcx" || extension == "png" || extension == "tga" || extension == "tif" || extension == "tiff";
}

}  // namespace

CPropertyFormView::CPropertyFormView(QWidget* parent, Album* album) : QWidget(parent), m_pAlbum(album)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromColorRef(GetSysColor(COLOR_WINDOW)));
    setPalette(palette);
    setAutoFillBackground(true);

    m_picture = new CPictureCtrl(true, this);
    m_picture->Create(IDC_PICTURE);
    // Double clicks land on the picture control, not on the pane; the filter lets eventFilter see
    // them.
    m_picture->installEventFilter(this);

    m_pFolderDlg = new CFolderPropDlg(this, album, this);
    m_pLinkDlg = new CLinkPropDlg(this, album, this);
    m_pFileDlg = new CFilePropDlg(this, this);
    m_pTextDlg = new CTextPropDlg(this, album, this);

    m_rcPreviewArea = DluRect(5, 11, 80, 80);
    m_picture->setGeometry(m_rcPreviewArea);
    resize(sizeHint());
    // A hidden widget gets its resize event only when it is shown, so the first layout is done by
    // hand. It needs the four dialogs and m_rcPreviewArea, which are set above.
    OnSize();
    ShowPreview(std::string());
}

CPropertyFormView::~CPropertyFormView() = default;

QSize CPropertyFormView::sizeHint() const
{
    // Room for the template layout: the dialog spans 89 to 369 across and 4 to 99 down (see
    // OnSize), plus 5 units on the right and 4 below.
    return QSize(DluToPixelsX(374), DluToPixelsY(103));
}

// Must come before ShowPreview in the Show calls, since ShowPreview returns at once while
// m_bEditingText is set.
void CPropertyFormView::CloseTextEditor()
{
    m_bEditingText = false;
    m_pTextDlg->Drop();
}

void CPropertyFormView::ShowChild(QWidget* dialog)
{
    // At most one dialog is visible. A null argument matches none and hides them all, as does a
    // picture that fills the pane.
    for (QWidget* child : {static_cast<QWidget*>(m_pFolderDlg), static_cast<QWidget*>(m_pLinkDlg),
                           static_cast<QWidget*>(m_pFileDlg), static_cast<QWidget*>(m_pTextDlg)})
        child->setVisible(child == dialog && !m_bFillPane);
}

void CPropertyFormView::ShowFolder(CSiteFolder* folder)
{
    // While locked, the request is dropped, not postponed: the former object stays recorded and
    // displayed.
    if (m_bUpdateLocked)
        return;
    m_nShownKind = SHOWN_FOLDER;
    m_pShownFolder = folder;
    m_pShownLink = nullptr;
    m_shownFile.reset();
    CloseTextEditor();
    ShowChild(m_pFolderDlg);
    m_pFolderDlg->SetFolder(folder);
    ShowPreview(std::string());
}

void CPropertyFormView::ShowLink(CSiteLink* link)
{
    if (m_bUpdateLocked)
        return;
    // Set ahead of ShowPreview, because ShowFileIcon looks at the kind and the link to pick the
    // icon for an empty target.
    m_nShownKind = SHOWN_LINK;
    m_pShownLink = link;
    m_pShownFolder = nullptr;
    m_shownFile.reset();
    CloseTextEditor();
    ShowChild(m_pLinkDlg);
    m_pLinkDlg->SetLink(link);
    ShowPreview(link ? link->m_strUrl : std::string());
}

void CPropertyFormView::ShowFile(const CFileRecord* record)
{
    if (m_bUpdateLocked)
        return;
    m_nShownKind = SHOWN_FILE;
    std::optional<CFileRecord> copy; // record may be the copy held here (Redisplay)
    if (record)
        copy = *record;
    m_shownFile = std::move(copy);
    // From here on the held copy is used, so the caller's record need not outlive this call.
    record = ShownFile();
    m_pShownFolder = nullptr;
    m_pShownLink = nullptr;
    CloseTextEditor();
    ShowChild(m_pFileDlg);
    m_pFileDlg->SetFile(record);
    ShowPreview(record ? record->m_strPath : std::string());
}

void CPropertyFormView::ShowNothing()
{
    // Does not look at m_bUpdateLocked, unlike the other Show calls: records about to be freed
    // have to be forgotten even while updates are locked.
    m_nShownKind = SHOWN_NONE;
    // The dialogs forget their objects too, so nothing keeps pointing at a freed record.
    m_pShownFolder = nullptr;
    m_pShownLink = nullptr;
    m_shownFile.reset();
    m_pFolderDlg->SetFolder(nullptr);
    m_pLinkDlg->SetLink(nullptr);
    m_pFileDlg->SetFile(nullptr);
    CloseTextEditor();
    m_picture->hide();
    ShowChild(nullptr);
}

void CPropertyFormView::Redisplay()
{
    switch (m_nShownKind) {
    case SHOWN_FOLDER:
        ShowFolder(m_pShownFolder);
        // RefreshSelectedRow marks the album modified, so it is called only when the album already
        // is; otherwise just enlarging the preview would count as a change.
        if (m_pAlbum && m_pAlbum->IsModified())
            RefreshSelectedRow();
        break;
    case SHOWN_LINK:
        ShowLink(m_pShownLink);
        if (m_pAlbum && m_pAlbum->IsModified())
            RefreshSelectedRow();
        break;
    case SHOWN_FILE:
        ShowFile(ShownFile());
        break;
    default:
        break;
    }
}

void CPropertyFormView::EditLongText(QWidget* caller, std::string* text)
{
    m_pTextDlg->EditText(caller, text);
    m_picture->hide();
    // Keeps ShowPreview from bringing the picture back over the editor, which takes up the
    // preview's place too (see OnSize). CloseTextEditor and OnLongTextDone clear it.
    m_bEditingText = true;
}

void CPropertyFormView::OnLongTextDone()
{
    // Cleared here as well as in CloseTextEditor, because a locked Redisplay returns before
    // reaching that. Redisplay then fills the dialog with the edited text.
    m_bEditingText = false;
    m_picture->show();
    Redisplay();
}

void CPropertyFormView::ToggleFillPane()
{
    m_bFillPane = !m_bFillPane;
    // A full redisplay is needed: the dialogs appear or vanish, and the picture is loaded anew
    // because its area has another size.
    Redisplay();
}

void CPropertyFormView::RefreshSelectedRow()
{
    if (m_pAlbum) {
        m_pAlbum->RefreshSelectedLabel();
        m_pAlbum->SetModified(true);
    }
    // Emitted even without an album, so a listener can renew its row in either case.
    emit refreshSelectedRowRequested();
}

void CPropertyFormView::SelectSiblingLink(int which)
{
    emit selectSiblingLinkRequested(which);
}

// Renews the picture alone, leaving the dialogs' contents untouched; OnSize uses it while the
// picture fills the pane.
void CPropertyFormView::PreviewShownObject()
{
    switch (m_nShownKind) {
    case SHOWN_FOLDER:
        ShowPreview(std::string());
        break;
    case SHOWN_LINK:
        ShowPreview(m_pShownLink ? m_pShownLink->m_strUrl : std::string());
        break;
    case SHOWN_FILE:
        ShowPreview(m_shownFile ? m_shownFile->m_strPath : std::string());
        break;
    default:
        break;
    }
}

void CPropertyFormView::ShowPreview(const std::string& path)
{
    if (m_bEditingText)
        return;
    if (path.empty() || ClassifyLinkTarget(path) != LTK_IMAGE) {
        ShowFileIcon(path);
        return;
    }
    const QFileInfo info(PathText(path));
    // Identifies the loaded picture by path, file size, change time and display area. A rewritten
    // file or a new area therefore forces a reload, while repeated calls for the same target
    // merely lay the picture out again.
    const HeldPicture wanted{path, info.exists() ? info.size() : -1,
                             info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0, LayoutArea().size()};
    if (info.exists() && m_held == wanted && m_picture->Picture().IsLoaded()) {
        LayoutPicture(false);
        return;
    }
    // Dropped before loading, so a failed load cannot leave a key that claims the old picture is
    // still there.
    m_held.reset();
    m_picture->update();
    COlePicture& picture = m_picture->Picture();
    // A file that cannot be opened would leave the last picture in the holder.
    picture.Free();
    // Read only at the size it is shown at: a camera photo never comes whole.
    const QSize area = wanted.area;
    // The icon appears only when both ways fail: first the picture holder, then, for the
    // extensions in IsKitOnlyExtension, the conversion.
    if (!picture.LoadFromFile(path, [area](QSize full) { return FittedSize(full, area); }) &&
        (!IsKitOnlyExtension(path) || !LoadConverted(path))) {
        ShowFileIcon(path);
        return;
    }
    m_held = wanted;
    LayoutPicture(false);
}

QRect CPropertyFormView::LayoutArea() const
{
    // Filling the pane leaves 10 pixels free on each side. In a tiny pane the size can drop to
    // zero or below, which FittedSize checks for.
    return m_bFillPane ? rect().adjusted(10, 10, -10, -10) : m_rcPreviewArea;
}

// Shrinks to fit and never enlarges. For an area of 140 x 160, 4000 x 3000 compares 640000 with
// 420000 and becomes 140 x 105; 3000 x 4000 compares 480000 with 560000 and becomes 120 x 160. The
// 64-bit products keep large pictures from overflowing.
QSize CPropertyFormView::FittedSize(QSize size, QSize area)
{
    int w = size.width(), h = size.height();
    const int areaWidth = area.width(), areaHeight = area.height();
    if ((w > areaWidth || h > areaHeight) && areaWidth > 0 && areaHeight > 0) {
        // Shrunk by the larger ratio, in integers so the limiting side fills the area exactly
        // (a floating ratio can land one pixel short).
        const qint64 cx = w, cy = h;
        if (cx * areaHeight >= cy * areaWidth) {
            w = areaWidth;
            h = int(cy * areaWidth / cx);
        } else {
            h = areaHeight;
            w = int(cx * areaHeight / cy);
        }
    }
    // A very flat picture would round to nothing: 5000 x 10 in a width of 140 gives height 0,
    // raised to 1.
    return QSize(std::max(w, 1), std::max(h, 1));
}

bool CPropertyFormView::LoadConverted(const std::string& path)
{
    int format = 0;
    if (!ImageFormatFromExtension(path, &format))
        return false;
    const QSize area = LayoutArea().size();
    // The same size rule as in ShowPreview, given to both the reduced load and the resampling, so
    // the JPEG is made at display size.
    const KitImage::TargetSize shown = [area](QSize full) { return FittedSize(full, area); };
    KitImage image;
    if (!image.LoadReduced(path, format, shown) || !ResampleToShownSize(image, shown))
        return false;
    // Through a screen bitmap into a JPEG in memory, as the picture holder reads it.
    KitImage screen;
    if (!screen.CreateFromBitmap(image.MakeBitmap()))
        return false;
    std::vector<uint8_t> jpeg;
    if (!screen.Encode(&jpeg, IMGFMT_JPG))
        return false;
    m_picture->update();
    return m_picture->Picture().LoadFromData(jpeg.data(), jpeg.size());
}

void CPropertyFormView::ShowFileIcon(const std::string& path)
{
    if (m_bEditingText)
        return;
    QIcon icon = GetShellFileIcon(path, false, false);
    // An empty target names no file to look up, so such a link gets the plain file icon whatever
    // the shell returned.
    const bool emptyLink = m_nShownKind == SHOWN_LINK && m_pShownLink && m_pShownLink->m_strUrl.empty();
    if (emptyLink || icon.isNull())
        icon = PlainFileIcon();
    COlePicture& picture = m_picture->Picture();
    // The holder is about to lose its picture, so returning to the same photo must load it again.
    m_held.reset();
    if (icon.isNull()) {
        // Nothing to show for this item: the previous item's picture must not stay.
        picture.Free();
        m_picture->hide();
        return;
    }
    QImage tile(kIconSide, kIconSide, QImage::Format_RGB32);
    // The tile has no alpha channel; the transparent parts of the icon take the pane's colour from
    // this fill.
    tile.fill(ColorFromColorRef(GetSysColor(COLOR_WINDOW)));
    {
        // The inner block ends the painter before the tile is saved.
        QPainter painter(&tile);
        painter.drawPixmap(0, 0, icon.pixmap(kIconSide, kIconSide));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "BMP");
    m_picture->update();
    if (!picture.LoadFromData(bytes)) {
        m_picture->hide();
        return;
    }
    LayoutPicture(true);
}

void CPropertyFormView::LayoutPicture(bool isIcon)
{
    const QRect area = LayoutArea();
    const int areaWidth = area.width(), areaHeight = area.height();
    QSize size(kIconSide, kIconSide);
    // An icon has a fixed size; for a picture the holder is asked. If it reports no size, the
    // control keeps its former geometry but is still shown.
    if (isIcon || m_picture->GetPictureSize(&size)) {
        if (!isIcon)
            size = FittedSize(size, area.size());
        const int w = size.width(), h = size.height();
        const int left = area.left() + (areaWidth - w) / 2;
        // Centred across in both modes, but down only when filling the pane; otherwise the picture
        // starts at the top of its area. A width of 105 in 140 leaves (140 - 105) / 2 = 17 pixels
        // on the left.
        const int top = m_bFillPane ? area.top() + (areaHeight - h) / 2 : area.top();
        m_rcPicture = QRect(left, top, w, h);
        m_picture->setGeometry(m_rcPicture);
        m_picture->update();
    }
    m_picture->show();
}

void CPropertyFormView::OnSize()
{
    QRect child = DluRect(89, 4, 280, 95);
    // Widens the dialogs to leave the same margin on the right as the preview has on the left:
    // with a margin of 9 and a width of 700 the last pixel is 690. A narrower pane keeps the
    // template width and cuts the dialogs off.
    if (width() - m_rcPreviewArea.left() > child.right() + 1)
        child.setRight(width() - m_rcPreviewArea.left() - 1);
    for (QWidget* dialog : {static_cast<QWidget*>(m_pFolderDlg), static_cast<QWidget*>(m_pLinkDlg),
                            static_cast<QWidget*>(m_pFileDlg)})
        dialog->setGeometry(child.left(), child.top(), child.width(), dialog->height());
    // The text editor starts at the preview's left edge and covers its place, which is why
    // EditLongText hides the picture.
    m_pTextDlg->setGeometry(m_rcPreviewArea.left(), child.top(), child.right() + 1 - m_rcPreviewArea.left(),
                            m_pTextDlg->height());
    // The normal preview area is fixed, so only a picture filling the pane depends on the new
    // size.
    if (m_bFillPane)
        PreviewShownObject();
}

void CPropertyFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

bool CPropertyFormView::eventFilter(QObject* watched, QEvent* event)
{
    // A left double click switches in either direction. The event is then passed to the base
    // class, not swallowed, so the picture control still receives it.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ToggleFillPane();
    return QWidget::eventFilter(watched, event);
}
