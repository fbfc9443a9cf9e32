/*
 * Shows rows of files as a report, as icons or as thumbnail tiles. A tree view and a list view
 * share one item model and one selection model, so rows and selection survive a change of style.
 * Each row stores an image number that counts into the small and large icon lists or, in thumbnail
 * mode, into the tile list; numbers 0 and 1 are the defaults. Icons are shared between files
 * through caches keyed by extension and folder flag. Tiles can be put off: the row keeps its path
 * as pending, and a timer makes the visible ones in short slices.
 */
#include "editor/explorer/ThumbnailListView.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <system_error>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QTreeView>

#include "controls/OlePicture.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "platform/ShellHelpers.h"

namespace {

// ---- the row model: a label typed by the user goes to the view's rule, not into the item

class ListModel : public QStandardItemModel {
public:
    ListModel(CThumbnailListView* view) : QStandardItemModel(view), m_view(view) {}

    // An editor in either view commits its text through here. A label in column 0 is handed to
    // OnEndLabelEdit and the item stays as it was; the new name shows only once something sets it
    // with SetItemText, which changes the item directly and so does not come back through this
    // method.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole && index.column() == 0) {
            m_view->OnEndLabelEdit(index.row(), value.toString());
            return true;
        }
        return QStandardItemModel::setData(index, value, role);
    }

private:
    CThumbnailListView* m_view;
};

// An item of a row: the row sorts by the place ReorderRows gives its first item. The place is
// no data of the item's, so setting it tells nobody (a change of an item's data looks its row
// up, which right after a sort is a walk through the rows).
class RowItem : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    // QStandardItemModel::sort compares the items of the sorted column with this operator. The
    // cast holds because InsertItem makes each cell a RowItem; a plain QStandardItem put into a
    // row would break it.
    bool operator<(const QStandardItem& other) const override
    {
        return m_place < static_cast<const RowItem&>(other).m_place;
    }
    int m_place = 0;
};

// Takes what follows the last dot, so "Map.TGA" gives "tga". Without a dot the whole path comes
// back in lower case, which is no file type; MakeListThumbnail tests for that case itself.
std::string LowerExtension(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Files that carry their own icons: never cached by extension.
bool HasOwnIcon(const std::string& ext)
{
    for (const char* own : {"ico", "cur", "exe", "ani"}) {
        if (strcasecmp(ext.c_str(), own) == 0)
            return true;
    }
    return false;
}

// The cache maps image number to key, so a lookup walks the entries and gives the number back, or
// -1. The folder flag must match too: a folder named "old.txt" must not get the icon of a text
// file.
int FindCached(const ExtensionCache& cache, const IconCacheKey& key)
{
    for (const auto& [index, cached] : cache) {
        if (cached.folder == key.folder && strcasecmp(cached.extension.c_str(), key.extension.c_str()) == 0)
            return index;
    }
    return -1;
}

// The error_code overload does not throw for a missing or unreadable path; such a path simply
// counts as no folder.
bool IsFolderPath(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

// Gives a square of exactly side by side pixels, or a null pixmap when the icon has nothing to
// draw. A 24 x 16 picture for side 32 is scaled to 32 x 21 and drawn at (0, 5), with white above
// and below.
QPixmap IconPixmap(const QIcon& icon, int side)
{
    if (icon.isNull())
        return QPixmap();
    QPixmap pixmap = icon.pixmap(side, side);
    if (pixmap.isNull())
        return pixmap;
    if (pixmap.width() != side || pixmap.height() != side)
        pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // 24-bit lists without a mask: icons sit on white.
    QPixmap flat(side, side);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawPixmap((side - pixmap.width()) / 2, (side - pixmap.height()) / 2, pixmap);
    return flat;
}

// The generic file icon of the desktop, without making any file.
QIcon GenericFileIcon()
{
    QFileIconProvider provider;
    QIcon icon = provider.icon(QAbstractFileIconProvider::File);
    // The fallback needs a QApplication, since styles belong to widget programs; without one the
    // icon stays null.
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

// Centres an icon on a white tile, stretching the pixmap to the given icon size. A null icon still
// gives a plain white tile, unlike IconPixmap, so the result can be put into the tile list as it
// is.
QPixmap IconTile(const QIcon& icon, int iconWidth, int iconHeight)
{
    const int side = CThumbnailMaker::kTileSize;
    QPixmap tile(side, side);
    tile.fill(Qt::white);
    if (!icon.isNull()) {
        QPainter painter(&tile);
        QPixmap pixmap = icon.pixmap(iconWidth, iconHeight);
        painter.drawPixmap((side - iconWidth) / 2, (side - iconHeight) / 2, iconWidth, iconHeight, pixmap);
    }
    return tile;
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// An icon file's own picture as its icon; null when it is no icon file or does not read.
QIcon IconFileIcon(const std::string& path)
{
    COlePicture picture;
    if (LowerExtension(path) != "ico" || !IsRegularFile(path) || !picture.LoadFromFile(path) ||
        picture.GetImageSize().isEmpty())
        return QIcon();
    QImage image(picture.GetImageSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; whatever the picture leaves
    // undrawn stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.Render(painter, image.rect());
    // The painter has to let go of the image before its pixels are turned into a pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

// ---- CIconImageList

void CIconImageList::SetImageCount(int count) { m_images.resize(static_cast<std::size_t>(std::max(count, 0))); }

// The returned number stays good until SetImageCount shortens the list, because images are only
// appended or replaced in place.
int CIconImageList::Add(const QPixmap& image)
{
    m_images.push_back(image);
    return GetImageCount() - 1;
}

// Does not grow the list: a number outside it is refused. Callers that fill a new place call
// SetImageCount first.
bool CIconImageList::Replace(int index, const QPixmap& image)
{
    if (index < 0 || index >= GetImageCount())
        return false;
    m_images[static_cast<std::size_t>(index)] = image;
    return true;
}

QPixmap CIconImageList::Get(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return QPixmap();
    return m_images[static_cast<std::size_t>(index)];
}

// An icon file is drawn from its own picture; for other files, or when that fails, the shell's
// icon is used. On failure the result is -1 and nothing is added, so the numbers in the list do
// not shift.
int AddShellIcon(CIconImageList& list, const std::string& path, bool small, bool open)
{
    QIcon icon = IconFileIcon(path);
    if (icon.isNull())
        icon = GetShellFileIcon(path, small, open);
    if (icon.isNull())
        return -1;
    QPixmap pixmap = IconPixmap(icon, list.Side());
    if (pixmap.isNull())
        return -1;
    return list.Add(pixmap);
}

// ---- CThumbnailMaker

CThumbnailMaker::CThumbnailMaker(CIconImageList* thumbnails, int iconWidth, int iconHeight)
    : m_thumbnails(thumbnails), m_nIconWidth(iconWidth), m_nIconHeight(iconHeight)
{
}

// A picture below the tile size both ways keeps its size and is not enlarged. Otherwise the longer
// side fills the tile and the other follows the proportions: 800 x 600 gets a height of 600 / 800
// * 80 = 60.
void CThumbnailMaker::ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight)
{
    if (width < kTileSize && height < kTileSize) {
        thumbWidth = width;
        thumbHeight = height;
        return;
    }
    if (width > height) {
        thumbWidth = kTileSize;
        thumbHeight = static_cast<int>(static_cast<double>(height) / width * 80.0);
    } else if (height > width) {
        thumbWidth = static_cast<int>(static_cast<double>(width) / height * 80.0);
        thumbHeight = kTileSize;
    } else {
        thumbWidth = thumbHeight = kTileSize;
    }
    // Very long pictures would round to nothing: 4000 x 20 gives 20 / 4000 * 80 = 0.4, cut to 0,
    // and is raised to 1 here.
    thumbWidth = std::max(thumbWidth, 1);
    thumbHeight = std::max(thumbHeight, 1);
}

// False means a picture by its extension that cannot be read or has no size. A file with another
// extension returns true with isImage false, so callers must look at both. With a tile given, the
// reduced picture is left in it for drawing; without one the file is only measured.
bool CThumbnailMaker::ProbeImageFile(const std::string& path, Probe& probe, KitImage* tile)
{
    probe = Probe();
    const bool regular = IsRegularFile(path);
    probe.isImage = true;
    probe.thumbWidth = probe.thumbHeight = kTileSize;
    int format = -1;
    if (!ImageFormatFromExtension(path, &format)) {
        probe.isImage = false;
        return true;
    }
    probe.format = format;
    // A pipe or device named like a picture would block the read: it is no readable picture.
    if (!regular)
        return false;
    int width = 0, height = 0;
    // Measures through the picture holder. It serves icons and metafiles, and is the second try
    // when the image kit loads a file but reports a size of 0 x 0.
    auto olePicture = [&]() {
        COlePicture picture;
        if (!picture.LoadFromFile(path))
            return false;
        QSize s = picture.GetImageSize();
        width = s.width();
        height = s.height();
        return true;
    };
    if (format == IMGFMT_ICO || format == IMGFMT_EMF) {
        if (!olePicture())
            return false;
    } else {
        KitImage own;
        KitImage& image = tile ? *tile : own;
        // Read only to be made smaller (or only measured): a JPEG or PNG never comes whole.
        const auto target = [tile](QSize full) {
            if (!tile)
                return QSize(0, 0);
            int tw = 0, th = 0;
            ThumbnailSize(full.width(), full.height(), tw, th);
            return QSize(tw, th);
        };
        if (!image.LoadReduced(path, format, target))
            return false;
        width = image.GetSourceSize().width();
        height = image.GetSourceSize().height();
        if (width == 0 && height == 0 && !olePicture())
            return false;
    }
    if (width <= 0 || height <= 0)
        return false;
    probe.width = width;
    probe.height = height;
    // Worked out from the size of the source, not of the reduced copy, so rounding during decoding
    // does not add up in the tile's proportions.
    ThumbnailSize(width, height, probe.thumbWidth, probe.thumbHeight);
    return true;
}

// Returns a number in the tile list: 0 for an empty path, 1 when a picture cannot be read or the
// shell has no icon, a cached number for a known file type, and otherwise that of a newly added
// tile. Pictures are not cached, since each has its own tile.
int CThumbnailMaker::MakeListThumbnail(const std::string& path, ExtensionCache& cache)
{
    if (path.empty())
        return 0;
    // A folder is never read as a picture, whatever its name says.
    const bool folder = IsFolderPath(path);
    Probe probe;
    KitImage image;
    if (!folder && !ProbeImageFile(path, probe, &image))
        return 1;

    QPixmap tile(kTileSize, kTileSize);
    tile.fill(Qt::white);
    const IconCacheKey key{LowerExtension(path), folder};
    const bool noDot = path.find('.') == std::string::npos;
    bool cacheIt = false;

    if (folder || !probe.isImage) {
        // Without a dot the key holds the whole path instead of a file type, so there is nothing
        // to share and the lookup is skipped.
        if (!noDot && !HasOwnIcon(key.extension)) {
            int cached = FindCached(cache, key);
            if (cached >= 0)
                return cached;
        }
        QIcon icon = GetShellFileIcon(path, false, false);
        if (icon.isNull())
            return 1;
        tile = IconTile(icon, m_nIconWidth, m_nIconHeight);
        cacheIt = !HasOwnIcon(key.extension);
    } else {
        const int x = (kTileSize - probe.thumbWidth) / 2;
        const int y = (kTileSize - probe.thumbHeight) / 2;
        QPainter painter(&tile);
        if (probe.format == IMGFMT_ICO || probe.format == IMGFMT_EMF) {
            COlePicture picture;
            if (picture.LoadFromFile(path))
                picture.Render(painter, QRect(x, y, probe.thumbWidth, probe.thumbHeight));
        } else {
            if (!image.IsValid())
                return 1;
            // The reduced load may come back larger than asked for. It is brought down to the size
            // that x and y were worked out for; a picture already small enough is drawn as it is.
            if (probe.thumbWidth < image.GetWidth() || probe.thumbHeight < image.GetHeight())
                image.Resample(probe.thumbWidth, probe.thumbHeight, 1);
            painter.drawImage(x, y, image.MakeBitmap());
        }
    }
    const int index = m_thumbnails->Add(tile);
    if (cacheIt)
        cache[index] = key;
    return index;
}

// ---- CThumbnailListView

CThumbnailListView::CThumbnailListView(QWidget* parent) : QWidget(parent)
{
    m_model = new ListModel(this);
    m_report = new QTreeView(this);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setModel(m_model);
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setSortIndicatorShown(false);
    m_icons = new QListView(this);
    m_icons->setModel(m_model);
    // Must follow both setModel calls: setModel gives a view a fresh selection model, and a shared
    // one has to belong to the same model. From here on the report's selection model stands for
    // both views.
    m_icons->setSelectionModel(m_report->selectionModel());
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setUniformItemSizes(true);
    // Both views exist before the first filter goes in, because eventFilter compares the watched
    // object with each of them. The filter sits on the view for keys and focus and on the viewport
    // for the mouse.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_icons)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // These triggers work only on rows that SetItemEditable has opened, as InsertItem makes
        // its items read-only.
        view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        view->setDragEnabled(false);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                OnRowActivated(index.row());
        });
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CThumbnailListView::ScheduleThumbnails);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CThumbnailListView::ScheduleThumbnails);
    }
    connect(m_report->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_report->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                // One call per change, however many rows it selects (Ctrl+A, Shift+End).
                int first = -1;
                for (const QItemSelectionRange& range : selected) {
                    // Keeps the topmost newly selected row. Rows that are only deselected give no
                    // range here, so OnRowsSelected is not called for them.
                    if (range.left() == 0 && (first < 0 || range.top() < first))
                        first = range.top();
                }
                if (first >= 0)
                    OnRowsSelected(first);
            });
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_icons);
    m_thumbnailTimer.setSingleShot(true);
    // A zero interval fires once the waiting events are handled, so input and painting get their
    // turn between two slices of thumbnail work.
    m_thumbnailTimer.setInterval(0);
    connect(&m_thumbnailTimer, &QTimer::timeout, this, [this] {
        // Spends about 30 ms on visible rows, then starts the timer again if a visible row is
        // still pending. Rows out of sight wait until scrolling, resizing or a change of style
        // schedules another run.
        MakePendingThumbnails(true, 30);
        for (int row = 0; row < GetItemCount(); ++row) {
            if (IsRowVisible(row) && m_model->item(row)->data(PendingRole).isValid()) {
                m_thumbnailTimer.start(); // more visible tiles to come: next slice
                break;
            }
        }
    });

    // The order matters: AttachIconLists calls SetListStyle, which needs the stack built above,
    // and the defaults must be in the lists before the first row asks for an image, as 0 and 1 are
    // used as fixed numbers.
    AttachIconLists();
    m_pThumbnailMaker = new CThumbnailMaker(&m_thumbnails, m_largeIcons.Side(), m_largeIcons.Side());
    AddDefaultIcons();
    SetListStyle(LVS_REPORT);
}

CThumbnailListView::~CThumbnailListView()
{
    // The timer's slot works through the thumbnail maker, so it is stopped before the maker is
    // deleted.
    m_thumbnailTimer.stop();
    delete m_pThumbnailMaker;
}

void CThumbnailListView::AttachIconLists()
{
    m_bThumbnailMode = false;
    SetListStyle(m_style);
}

// Returns false when the mode already is as asked. Rows are not given new images here: their
// numbers were meant for the other list, so after a true result the caller has to set them again.
bool CThumbnailListView::SwitchThumbnailMode(bool on)
{
    if (on == m_bThumbnailMode)
        return false;
    if (on) {
        // Set before SetListStyle, which reads it for the tile size and for whether to schedule
        // thumbnails. That call also makes large icons the current style, so this is what shows
        // after thumbnail mode is left.
        m_bThumbnailMode = true;
        SetListStyle(LVS_ICON);
    } else {
        AttachIconLists();
    }
    return true;
}

// Makes all image numbers handed out so far invalid. The caches hold such numbers and are emptied
// together with the lists; otherwise a lookup would return a place that is gone or holds another
// icon.
void CThumbnailListView::ResetImageLists()
{
    m_largeIcons.SetImageCount(0);
    m_smallIcons.SetImageCount(0);
    m_thumbnails.SetImageCount(0);
    m_smallCache.clear();
    m_largeCache.clear();
    m_thumbnailCache.clear();
    AddDefaultIcons();
}

// Expects empty small and large lists, so that the two calls of Add for each land on 0 and 1. A
// null pixmap is added as well, which keeps the numbers right even when an icon cannot be had.
void CThumbnailListView::AddDefaultIcons()
{
    m_smallIcons.Add(IconPixmap(GetShellFileIcon("", true, false), m_smallIcons.Side()));
    m_largeIcons.Add(IconPixmap(GetShellFileIcon("", false, false), m_largeIcons.Side()));
    // The generic file comes from the icon provider: no file is made for it.
    QIcon file = GenericFileIcon();
    m_smallIcons.Add(IconPixmap(file, m_smallIcons.Side()));
    m_largeIcons.Add(IconPixmap(file, m_largeIcons.Side()));
    AddIconTile("", 0);
    m_thumbnails.SetImageCount(2);
    m_thumbnails.Replace(1, IconTile(file, m_largeIcons.Side(), m_largeIcons.Side()));
}

void CThumbnailListView::AddIconTile(const std::string& path, int index)
{
    // Sets the list to end exactly at this tile: a shorter list grows, and tiles after the index
    // are dropped. With index 5, six tiles remain.
    m_thumbnails.SetImageCount(index + 1);
    QIcon icon = GetShellFileIcon(index == 0 ? std::string() : path, false, false);
    m_thumbnails.Replace(index, IconTile(icon, m_largeIcons.Side(), m_largeIcons.Side()));
}

// Gives the image number for a path: 1 when IsShellFolder fails, the cached number for a known
// type, or the number of a newly added icon, -1 if there is none. The list must be the one that
// the small flag means, because the flag alone picks the cache.
int CThumbnailListView::GetIconIndex(CIconImageList& list, const std::string& path, bool small, bool open)
{
    bool folder = false;
    if (!IsShellFolder(path, &folder))
        return 1;
    const IconCacheKey key{LowerExtension(path), folder};
    ExtensionCache& cache = small ? m_smallCache : m_largeCache;
    const bool own = HasOwnIcon(key.extension);
    if (!own) {
        int cached = FindCached(cache, key);
        if (cached >= 0)
            return cached;
    }
    int index = AddShellIcon(list, path, small, open);
    // Keeps a failed -1 and the two default numbers out of the cache, and also types whose files
    // each have their own icon.
    if (index > 1 && !own)
        cache[index] = key;
    return index;
}

int CThumbnailListView::GetThumbnailIndex(const std::string& path)
{
    return m_pThumbnailMaker->MakeListThumbnail(path, m_thumbnailCache);
}

// ---- the list control

QWidget* CThumbnailListView::CurrentView() const { return m_stack->currentWidget(); }

// Sets up the view for a style and brings it to the front. Report uses the tree; the other three
// styles share the list view, which is set up anew each time. Rows keep the icons they have.
void CThumbnailListView::SetListStyle(ListStyle style)
{
    m_style = style;
    if (style == LVS_REPORT) {
        m_report->setIconSize(QSize(16, 16));
        m_stack->setCurrentWidget(m_report);
    } else {
        if (style == LVS_ICON) {
            const int side = m_bThumbnailMode ? CThumbnailMaker::kTileSize : 32;
            m_icons->setViewMode(QListView::IconMode);
            m_icons->setFlow(QListView::LeftToRight);
            m_icons->setIconSize(QSize(side, side));
            // Leaves room around the icon for the label below it: a 32 pixel icon gets a cell of
            // 72 x 68.
            m_icons->setGridSize(QSize(side + 40, side + 36));
            // Icon mode lets items be dragged about by default; static movement holds them in the
            // grid and turns that off.
            m_icons->setMovement(QListView::Static);
            m_icons->setWordWrap(true);
        } else {
            m_icons->setViewMode(QListView::ListMode);
            m_icons->setFlow(style == LVS_SMALLICON ? QListView::LeftToRight : QListView::TopToBottom);
            m_icons->setIconSize(QSize(16, 16));
            // An invalid size switches the grid off, so that the cells of icon mode do not linger
            // in the list styles.
            m_icons->setGridSize(QSize());
        }
        m_icons->setWrapping(true);
        m_icons->setResizeMode(QListView::Adjust);
        m_stack->setCurrentWidget(m_icons);
    }
    // The focus given to the pane (F6, Ctrl+A in a tree) goes to the view that takes the keys.
    setFocusProxy(m_stack->currentWidget());
    ScheduleThumbnails();
}

// Columns belong before rows: InsertItem reads the column count and each heading's alignment when
// it makes a row, and rows already there do not take the alignment. The model owns the heading
// item.
void CThumbnailListView::InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width)
{
    m_model->insertColumn(column);
    auto* header = new QStandardItem(heading);
    header->setTextAlignment(alignment | Qt::AlignVCenter);
    m_model->setHorizontalHeaderItem(column, header);
    m_report->setColumnWidth(column, width);
}

int CThumbnailListView::GetItemCount() const { return m_model->rowCount(); }

// The row is clamped to the list, so a large number appends and a negative one inserts at the top;
// the return value is where it really went. The model takes over the items.
int CThumbnailListView::InsertItem(int row, const QString& text, int image)
{
    row = std::clamp(row, 0, GetItemCount());
    QList<QStandardItem*> items;
    const int columns = std::max(m_model->columnCount(), 1);
    for (int c = 0; c < columns; ++c) {
        auto* item = new RowItem(c == 0 ? text : QString());
        item->setEditable(false);
        if (QStandardItem* header = m_model->horizontalHeaderItem(c))
            item->setTextAlignment(header->textAlignment());
        items.append(item);
    }
    m_model->insertRow(row, items);
    SetRowIcon(items.first(), image);
    return row;
}

void CThumbnailListView::SetItemText(int row, int column, const QString& text)
{
    if (QStandardItem* item = m_model->item(row, column))
        item->setText(text);
}

QString CThumbnailListView::GetItemText(int row, int column) const
{
    QStandardItem* item = m_model->item(row, column);
    return item ? item->text() : QString();
}

// Stores the number and builds the icon from the lists of the current mode. Outside thumbnail mode
// both sizes go into one icon, so the report and the large icon style each find theirs. A number
// outside the lists leaves the row without a picture.
void CThumbnailListView::SetRowIcon(QStandardItem* item, int image)
{
    item->setData(image, ImageRole);
    QIcon icon;
    if (m_bThumbnailMode) {
        QPixmap tile = m_thumbnails.Get(image);
        if (!tile.isNull())
            icon = QIcon(tile);
    } else {
        QPixmap small = m_smallIcons.Get(image);
        QPixmap large = m_largeIcons.Get(image);
        if (!small.isNull())
            icon.addPixmap(small);
        if (!large.isNull())
            icon.addPixmap(large);
    }
    item->setData(icon, Qt::DecorationRole);
}

void CThumbnailListView::SetItemImage(int row, int image)
{
    if (QStandardItem* item = m_model->item(row))
        SetRowIcon(item, image);
}

int CThumbnailListView::GetItemImage(int row) const
{
    QStandardItem* item = m_model->item(row);
    return item ? item->data(ImageRole).toInt() : -1;
}

// Shows the generic file tile at once and leaves the path as pending. Outside thumbnail mode no
// timer starts, and the path waits. The conversion from local 8-bit text is undone in
// MakePendingThumbnails, so the two must stay a pair.
void CThumbnailListView::SetItemThumbnailLater(int row, const std::string& path)
{
    QStandardItem* item = m_model->item(row);
    if (!item)
        return;
    SetRowIcon(item, 1);
    item->setData(QString::fromLocal8Bit(path), PendingRole);
    ScheduleThumbnails();
}

int CThumbnailListView::PendingThumbnailCount() const
{
    int count = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (m_model->item(row)->data(PendingRole).isValid())
            ++count;
    }
    return count;
}

// Asks the view that is in use; when it is hidden no row counts as visible, and the timer makes no
// tiles for a pane nobody sees.
bool CThumbnailListView::IsRowVisible(int row) const
{
    QAbstractItemView* view = m_bThumbnailMode && m_style != LVS_REPORT ? static_cast<QAbstractItemView*>(m_icons)
                                                                         : static_cast<QAbstractItemView*>(m_report);
    if (!view->isVisible())
        return false;
    QRect rect = view->visualRect(m_model->index(row, 0));
    // A margin of one tile: the rows just outside come in before they are scrolled to.
    return rect.isValid() && rect.intersects(view->viewport()->rect().adjusted(0, -80, 0, 80));
}

// Makes pending tiles from the top down and returns how many. The clock is read after each tile,
// so even a budget of 0 makes one; a negative budget sets no limit.
int CThumbnailListView::MakePendingThumbnails(bool onlyVisible, int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        QStandardItem* item = m_model->item(row);
        QVariant pending = item->data(PendingRole);
        if (!pending.isValid() || (onlyVisible && !IsRowVisible(row)))
            continue;
        // Cleared before the tile is made, so a picture that cannot be read ends with the generic
        // tile and is not tried again on each run.
        item->setData(QVariant(), PendingRole);
        SetRowIcon(item, GetThumbnailIndex(pending.toString().toLocal8Bit().toStdString()));
        ++made;
        if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
            break;
    }
    return made;
}

// Calls that come while the timer is waiting fall together into one run, so a burst of scroll
// events costs little.
void CThumbnailListView::ScheduleThumbnails()
{
    if (m_bThumbnailMode && !m_thumbnailTimer.isActive())
        m_thumbnailTimer.start();
}

void CThumbnailListView::DeleteAllItems() { m_model->removeRows(0, m_model->rowCount()); }

void CThumbnailListView::DeleteItem(int row)
{
    if (row >= 0 && row < GetItemCount())
        m_model->removeRow(row);
}

// Gives the selected rows as sorted first and last pairs that neither overlap nor touch, so
// callers can count without counting a row twice. Ranges 5-7, 0-2 and 3-4 sort to 0-2, 3-4, 5-7;
// as 3 <= 2 + 1 and 5 <= 4 + 1, they join into 0-7.
std::vector<std::pair<int, int>> CThumbnailListView::SelectedSpans() const
{
    // Straight from the selection's ranges: asking the model row by row costs a pass over
    // every range for each row, which a large selection cannot afford.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : m_report->selectionModel()->selection()) {
        if (range.isValid() && range.left() == 0)
            spans.emplace_back(range.top(), range.bottom());
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

std::vector<int> CThumbnailListView::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const auto& [top, bottom] : SelectedSpans()) {
        for (int row = top; row <= bottom; ++row)
            rows.push_back(row);
    }
    return rows;
}

int CThumbnailListView::GetFirstSelectedRow() const
{
    const std::vector<std::pair<int, int>> spans = SelectedSpans();
    return spans.empty() ? -1 : spans.front().first;
}

int CThumbnailListView::GetSelectedCount() const
{
    int count = 0;
    for (const auto& [top, bottom] : SelectedSpans())
        count += bottom - top + 1;
    return count;
}

// Acts on the shared selection, so both views follow. A newly selected row reaches OnRowsSelected
// just as a click by the user does.
void CThumbnailListView::SetItemSelected(int row, bool selected)
{
    if (row < 0 || row >= GetItemCount())
        return;
    m_report->selectionModel()->select(m_model->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                        : QItemSelectionModel::Deselect) |
                                                                   QItemSelectionModel::Rows);
}

void CThumbnailListView::SelectAllRows()
{
    const int count = GetItemCount();
    if (count == 0)
        return;
    // One range over all rows changes the selection in a single step, where selecting row by row
    // would send a signal for each.
    const QItemSelection all(m_model->index(0, 0), m_model->index(count - 1, 0));
    m_report->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CThumbnailListView::ScrollToFirstRow()
{
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_icons)}) {
        view->verticalScrollBar()->setValue(0);
        view->horizontalScrollBar()->setValue(0);
    }
}

void CThumbnailListView::ClearSelection() { m_report->selectionModel()->clearSelection(); }

void CThumbnailListView::SetFocusedRow(int row)
{
    // NoUpdate moves the current row and leaves the selection alone.
    if (row >= 0 && row < GetItemCount())
        m_report->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void CThumbnailListView::SetItemEditable(int row, bool editable)
{
    if (QStandardItem* item = m_model->item(row))
        item->setEditable(editable);
}

// Opens the editor in the view on show. The row must have been made editable first, or the view
// refuses; the typed text ends up in OnEndLabelEdit.
void CThumbnailListView::EditLabel(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    auto* view = static_cast<QAbstractItemView*>(CurrentView());
    view->edit(m_model->index(row, 0));
}

// Takes screen coordinates and maps them to the viewport, which is what indexAt expects. Returns
// -1 beside the rows.
int CThumbnailListView::HitTest(const QPoint& globalPos) const
{
    auto* view = static_cast<QAbstractItemView*>(CurrentView());
    QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(globalPos));
    return index.isValid() ? index.row() : -1;
}

// order[place] is the present row that moves to that place: {2, 0, 1} puts row 2 first, then row
// 0, then row 1. Only the length is checked, so the caller must name each row exactly once.
void CThumbnailListView::ReorderRows(const std::vector<int>& order)
{
    const int count = GetItemCount();
    if (static_cast<int>(order.size()) != count)
        return;
    // Every row gets its new place and the model sorts by it in one change of its layout: the
    // selection and the current row follow their rows, and the views lay out once. Taking the
    // rows out one by one moved the current row and laid out the view at each step, which a
    // large folder with the current row at its end could not afford.
    for (int place = 0; place < count; ++place)
        static_cast<RowItem*>(m_model->item(order[static_cast<std::size_t>(place)]))->m_place = place;
    m_model->sort(0);
}

// Gives the handlers first sight of the views' events; returning true keeps an event from the
// view. Mouse events count only from a viewport and keys only from a view, so that one action is
// not handled twice. Focus is reported and then passed on.
bool CThumbnailListView::eventFilter(QObject* watched, QEvent* event)
{
    const bool viewport = watched == m_report->viewport() || watched == m_icons->viewport();
    const bool view = watched == m_report || watched == m_icons;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (viewport && OnViewportMouse(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        // Accepted from both, as a right click arrives at the viewport while the menu key goes to
        // the view that has the focus.
        if (viewport || view) {
            OnContextMenuAt(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (view && OnKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        if (view)
            OnFocusIn();
        break;
    case QEvent::Resize:
    case QEvent::Show:
        // A viewport that grows or appears can bring pending rows into sight without any
        // scrolling.
        if (viewport)
            ScheduleThumbnails();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
