/*
 * Lists the entries of one folder, sorts them, and passes what the user does with a row on to the
 * folder tree, the preview, the shell, the album or the property pane. FillFromFolder builds the
 * rows with a record for each; Record finds a row's record through its model item, so the two stay
 * together after a sort. Opening a folder row goes through the tree, whose selection then fills
 * this list. A refill frees the old records, so no record pointer may be kept across one. Mouse
 * events on the viewport run a drag to other panes through the global g_dragState.
 */
#include "editor/explorer/FileListView.h"

#include <algorithm>
#include <ctime>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

#include "controls/DragRouter.h"
#include "controls/DragState.h"
#include "controls/MenuXP.h"
#include "controls/MenuXPItemData.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/explorer/ImagePreviewDlg.h"
#include "imagekit/ImageFormat.h"
#include "model/Album.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/PseudoFileSystem.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// The last write time in the C library's "%c" form. It is empty when the entry has no valid time,
// when the conversion fails, or when the text does not fit the buffer, as strftime then returns 0.
std::string TimeText(const QFileInfo& info)
{
    QDateTime when = info.lastModified();
    if (!when.isValid())
        return std::string();
    std::time_t t = static_cast<std::time_t>(when.toSecsSinceEpoch());
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::string();
    char text[128];
    std::size_t n = std::strftime(text, sizeof text, "%c", &local);
    return std::string(text, n);
}

}  // namespace

CFileListView::CFileListView(QWidget* parent, Album* album) : CThumbnailListView(parent), m_pAlbum(album)
{
    // These column numbers are also the ones FillFromFolder sets texts for and CompareFileRecords
    // sorts by; change them together.
    InsertColumn(0, LoadResQString(IDS_COLUMN_NAME), Qt::AlignLeft, 150);
    InsertColumn(1, LoadResQString(IDS_COLUMN_SIZE), Qt::AlignRight, 100);
    InsertColumn(2, LoadResQString(IDS_COLUMN_TYPE), Qt::AlignLeft, 100);
    InsertColumn(3, LoadResQString(IDS_COLUMN_TIME), Qt::AlignLeft, 150);
    AttachIconLists();
    // Both views are registered, since either may be the current one, and the destructor has to
    // take both out again.
    CDragRouter::Instance().Register(ReportView());
    CDragRouter::Instance().Register(IconView());
    m_runPreview = [](const std::vector<std::string>& list, int current, QWidget* parent) {
        CImagePreviewDlg dialog(list, current, parent);
        dialog.DoModal();
    };
}

CFileListView::~CFileListView()
{
    // The views still exist here: the base class and the child widgets are destroyed only after
    // this body has run.
    CDragRouter::Instance().Unregister(ReportView());
    CDragRouter::Instance().Unregister(IconView());
}

// Records are keyed by the row's column 0 item, not by row number, so sorting needs no change to
// the map as long as rows keep their items. A row outside the list has no item and gives null.
CFileRecord* CFileListView::Record(int row) const
{
    auto it = m_records.find(Model()->item(row));
    return it == m_records.end() ? nullptr : it->second.get();
}

void CFileListView::FillFromFolder(const std::string& folder, const QPersistentModelIndex& treeItem)
{
    WaitCursor wait;
    // Refresh and SetThumbnailMode pass these very members as the arguments, so they must not be
    // cleared before this point; assigning them to themselves changes nothing.
    m_strCurrentFolder = folder;
    m_currentTreeItem = treeItem;
    DeleteAllItems();
    // The keys point to the items just deleted. Left in place, an old key could match a new item
    // at the same address.
    m_records.clear();
    ResetImageLists();
    if (m_bThumbnailMode)
        SetListStyle(LVS_ICON);
    // Painting and the property pane are held off until the end of the fill. Both are released at
    // the bottom, so a return added in between would leave them off.
    setUpdatesEnabled(false);
    emit propertyUpdateLock(true);

    // Every entry, hidden ones too (the folder tree keeps to the visible folders), but for the
    // kernel's pseudo file systems, which the tree leaves out as well; a folder that cannot be
    // read lists nothing.
    QDir dir(QFile::decodeName(QByteArray::fromStdString(folder)));
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        const std::string path = QFile::encodeName(info.filePath()).toStdString();
        const std::string name = QFile::encodeName(info.fileName()).toStdString();
        // isDir follows symbolic links, so a link to a folder is listed and opened as a folder.
        const bool isFolder = info.isDir();
        if (isFolder && IsPseudoFileSystemFolder(path))
            continue;
        int image = 1;
        if (!m_bThumbnailMode) {
            // The row keeps the index from the small list; the large list is given the same
            // entries in the same order.
            image = GetIconIndex(SmallIcons(), path, true, false);
            GetIconIndex(LargeIcons(), path, false, false);
        }
        const int row = InsertItem(GetItemCount(), QString::fromLocal8Bit(name), image < 0 ? -1 : image);
        if (m_bThumbnailMode)
            SetItemThumbnailLater(row, path);
        auto record = std::make_unique<CFileRecord>();
        record->m_strPath = path;
        record->m_strName = name;
        if (isFolder) {
            record->m_strType = "Folder";
        } else {
            record->m_strSize = FileSizeText(info.size());
            record->m_strType = FileTypeText(name);
        }
        record->m_strTime = TimeText(info);
        record->m_treeItem = treeItem;
        SetItemText(row, 1, QString::fromLocal8Bit(record->m_strSize));
        SetItemText(row, 2, QString::fromLocal8Bit(record->m_strType));
        SetItemText(row, 3, QString::fromLocal8Bit(record->m_strTime));
        m_records[Model()->item(row)] = std::move(record);
    }
    // Each fill goes back to name order, ascending, so a refresh drops the order the user had
    // chosen.
    m_nSortColumn = 0;
    m_nSortDirection = 0;
    SortRows();
    ScrollToFirstRow();

    setUpdatesEnabled(true);
    emit propertyUpdateLock(false);
}

void CFileListView::Refresh()
{
    // Does nothing once the tree item is gone, for example after the tree was filled anew.
    if (!m_strCurrentFolder.empty() && m_currentTreeItem.isValid())
        FillFromFolder(m_strCurrentFolder, m_currentTreeItem);
}

void CFileListView::Empty()
{
    m_strCurrentFolder.clear();
    m_currentTreeItem = QPersistentModelIndex();
    DeleteAllItems();
    m_records.clear();
    ResetImageLists();
}

void CFileListView::SetThumbnailMode(bool on)
{
    // The two modes take their row images from different sources, so the rows are built again
    // after a switch.
    if (SwitchThumbnailMode(on) && !m_strCurrentFolder.empty())
        FillFromFolder(m_strCurrentFolder, m_currentTreeItem);
}

// Sorts a list of old row numbers, then has the rows moved in one go: order[i] is the old row that
// belongs at row i. Names "b", "A", "c" sorted ascending give 1, 0, 2.
void CFileListView::SortRows()
{
    const int count = GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Looked up once here, so that the comparisons need no map search.
    std::vector<CFileRecord*> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        records[static_cast<std::size_t>(i)] = Record(i);
    const int column = m_nSortColumn;
    const bool descending = m_nSortDirection != 0;
    // "x sorts after y" by the list's comparison; the stable sort keeps equal rows in place.
    auto after = [&](int x, int y) {
        const CFileRecord* a = records[static_cast<std::size_t>(x)];
        const CFileRecord* b = records[static_cast<std::size_t>(y)];
        if (!a || !b)
            return false;
        // Descending order swaps the arguments, which also reverses the folder rule: folders then
        // stand after the files.
        return (descending ? CompareFileRecords(*b, *a, column) : CompareFileRecords(*a, *b, column)) > 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return after(y, x); });
    ReorderRows(order);
}

// The direction is shared by all columns and flipped after the sort, so it holds the direction of
// the next click, not the one on show. After a fill the first click on any header sorts ascending
// and the second descending.
void CFileListView::OnColumnClick(int column)
{
    m_nSortColumn = column;
    SortRows();
    m_nSortDirection = m_nSortDirection ? 0 : 1;
}

void CFileListView::ImportSelection()
{
    if (!m_pAlbum)
        return;
    // Paths first: an import refills nothing here, but keep the records out of the loop anyway.
    std::vector<std::pair<bool, std::string>> entries;
    for (int row : GetSelectedRows()) {
        if (const CFileRecord* record = Record(row))
            entries.emplace_back(record->IsFolder(), record->m_strPath);
    }
    for (const auto& [folder, path] : entries) {
        if (folder)
            m_pAlbum->ImportDroppedFolder(path);
        else
            m_pAlbum->ImportDroppedFile(path);
    }
}

void CFileListView::CollectPreviewImages(std::vector<std::string>& list, int& current) const
{
    current = 0;
    const int selected = GetFirstSelectedRow();
    for (int row = 0; row < GetItemCount(); ++row) {
        const CFileRecord* record = Record(row);
        // The path is what the preview opens; a folder named like a picture is no picture.
        if (!record || record->IsFolder() || ClassifyLinkTarget(record->m_strPath) != LTK_IMAGE)
            continue;
        // Tested before the path is added, so the size of the list is the index this picture is
        // about to get. With rows folder, picture, text, picture and the last one selected,
        // current becomes 1. The list is appended to, so callers pass an empty one.
        if (row == selected)
            current = static_cast<int>(list.size());
        list.push_back(record->m_strPath);
    }
}

void CFileListView::OnRowActivated(int row) { OpenRow(row); }

// Tries folder, picture and album file in that order; what is left goes to the shell. The folder
// test comes first because a folder may carry a picture's or an album's extension.
void CFileListView::OpenRow(int row)
{
    const CFileRecord* record = Record(row);
    if (!record)
        return;
    if (record->IsFolder()) {
        // Selecting the child makes the tree refill this list, which frees record; nothing may use
        // it after this call.
        if (m_pFileTree)
            m_pFileTree->SelectChildByPath(record->m_treeItem, record->m_strPath);
        return;
    }
    // The entry's own path, untrimmed ("notes.txt " and "notes.txt" are two files), copied:
    // what it starts may refill the list.
    const std::string path = record->m_strPath;
    if (path.empty())
        return;
    if (ClassifyLinkTarget(path) == LTK_IMAGE) {
        std::vector<std::string> list;
        int current = 0;
        CollectPreviewImages(list, current);
        // The starting picture follows the selection, while row only decides that the preview
        // opens.
        if (!list.empty() && m_runPreview)
            m_runPreview(list, current, this);
        return;
    }
    std::string ext = GetFileExtension(path);
    // Lower-cased so that "WWW" counts as an album file too.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "www") {
        emit openAlbumFile(path);
        return;
    }
    if (!uiServices().shellOpen(path))
        AppMessageBox(LoadResString(IDS_CANNOT_OPEN_FILE), MB_OK);
}

// The property pane gets a pointer to a record that m_records owns; it is valid only until the
// next fill. One selected row without a record sends no signal at all, so the pane keeps what it
// shows.
void CFileListView::ShowSelectionProperties(int changedRow)
{
    if (GetSelectedCount() == 1) {
        const CFileRecord* record = Record(changedRow);
        if (record && !record->m_strPath.empty())
            emit showFile(record);
    } else {
        emit showNothing();
    }
}

void CFileListView::OnRowsSelected(int firstRow) { ShowSelectionProperties(firstRow); }

void CFileListView::OnFocusIn()
{
    if (GetSelectedCount() == 1)
        ShowSelectionProperties(GetFirstSelectedRow());
    else
        emit showNothing();
}

void CFileListView::OnContextMenuAt(const QPoint& globalPos)
{
    const int row = HitTest(globalPos);
    if (row >= 0) {
        // Only the first selected row is given up. Other rows of a multiple selection stay
        // selected, and the menu applies to them as well as to the clicked row.
        SetItemSelected(GetFirstSelectedRow(), false);
        SetItemSelected(row, true);
    }
    // One selected folder, or one file whose extension is no known picture format, is enough to
    // suppress the menu, as its single command converts pictures.
    for (int selected : GetSelectedRows()) {
        const CFileRecord* record = Record(selected);
        int format = -1;
        if (!record || record->IsFolder() || !ImageFormatFromExtension(record->m_strPath, &format))
            return;
    }
    ShowContextMenu(globalPos);
}

void CFileListView::ShowContextMenu(const QPoint& globalPos)
{
    CMenuXP menu(this);
    menu.SetBackgroundBitmap(LoadResBitmap(IDB_MENU_BACKGROUND));
    QPixmap icon = m_menuIcons ? m_menuIcons(20) : QPixmap();
    menu.AppendItem(CMenuXP::MF_ENABLED,
                    new CMenuXPTextItemData(ID_CONVERT_IMAGES, LoadResQString(IDS_MENU_CONVERT_IMAGES), icon));
    QAction* chosen = menu.exec(globalPos);
    // Closing the menu without a choice gives a null action; the cast keeps it null and nothing is
    // sent. The conversion itself is left to whoever receives the signal.
    auto* item = qobject_cast<CMenuXPItemData*>(chosen);
    if (item && item->IsValid() && item->m_nID == ID_CONVERT_IMAGES)
        emit convertImages();
}

// Returns true for events the view must not handle itself. A press notes its place and row, a move
// far enough away starts the drag, and the release hands the drop over and ends it.
bool CFileListView::OnViewportMouse(QMouseEvent* event)
{
    QWidget* source = static_cast<QAbstractScrollArea*>(CurrentView())->viewport();
    // Another pane's drag passing over the list: never a click or a drag-select here.
    const bool forwarded = CDragRouter::Instance().IsForwarded(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            m_pressPos = event->position().toPoint();
            m_nPressRow = HitTest(event->globalPosition().toPoint());
        }
        // The press still goes to the view, which selects the row.
        return false;
    case QEvent::MouseMove:
        // A move without the left button while a drag is on means its release was never seen here,
        // so the drag ends now.
        if (!(event->buttons() & Qt::LeftButton)) {
            if (g_dragState != DRAG_NONE)
                EndExplorerDrag();
            return false;
        }
        // The distance is horizontal plus vertical: with a start distance of 10, a move of 6 right
        // and 4 down starts the drag. A press on empty space, where the row is below 0, never
        // does.
        if (!forwarded && g_dragState == DRAG_NONE && m_nPressRow >= 0 &&
            (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // The drag starts: the album panes read the state when the button is released there.
            g_dragState = DRAG_FILE_LIST;
            SetDragCursor(g_hCursorDrag);
        }
        if (g_dragState == DRAG_FOLDER_TREE || g_dragState == DRAG_FILE_LIST) {
            SetDragCursor(g_hCursorDrag);
            // An event that was itself forwarded is not sent on again, or it could go round
            // between the panes.
            if (g_dragState == DRAG_FILE_LIST && !forwarded)
                CDragRouter::Instance().Forward(source, event);
            return true;
        }
        // A press on a row may become a drag: the view never drag-selects from it, so none of
        // its press is left waiting for a release that another pane may take.
        return forwarded || m_nPressRow >= 0;
    case QEvent::MouseButtonRelease:
        m_nPressRow = -1;
        // Forward comes before EndExplorerDrag because the pane under the pointer reads
        // g_dragState to learn what is being dropped.
        if (!forwarded && g_dragState == DRAG_FILE_LIST && CDragRouter::Instance().Forward(source, event)) {
            EndExplorerDrag();
            return true;
        }
        if (g_dragState != DRAG_NONE) {
            // A drop on the file list itself, or outside every pane, does nothing.
            EndExplorerDrag();
            return true;
        }
        return forwarded;
    default:
        return false;
    }
}
