/*
 * Shows one album folder as a list, subfolder rows first and then its links, and turns what the
 * user does to rows into changes of the album. ShowFolderContents builds the rows and gives each a
 * record pointing at its folder or link, and nearly every later command starts by looking that
 * record up with GetRecord. Edits go straight into the folder or link object, then to the tree
 * label and the album's modified mark, while signals keep the property pane on the selected row.
 * Album commands that open, move or paste can refill the list, which discards the records, so code
 * must not use a record after such a call.
 */
#include "editor/albumpanes/SiteListView.h"

#include <algorithm>
#include <map>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QTreeView>

#include "controls/CommitOpenEditor.h"
#include "controls/DragRouter.h"
#include "controls/DragState.h"
#include "controls/MenuXP.h"
#include "controls/MenuXPItemData.h"
#include "editor/explorer/ImagePreviewDlg.h"
#include "model/Album.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// Cuts blanks, tabs and line ends from both ends and keeps inner ones. Text of nothing but such
// characters gives an empty string.
std::string Trim(const std::string& text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    // This search can't fail, because a non-blank character was found above. For " a b " b is 1
    // and e is 3, so 3 characters are kept.
    std::size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// Album strings are bytes in the local 8-bit encoding. OnEndLabelEdit converts the other way with
// toLocal8Bit, and the two must stay a matching pair or names change when edited.
QString Text(const std::string& bytes) { return QString::fromLocal8Bit(bytes); }

}  // namespace

CSiteListView::CSiteListView(QWidget* parent, Album* album) : CThumbnailListView(parent), m_pAlbum(album)
{
    InsertColumn(0, LoadResQString(IDS_COLUMN_LINK_TEXT), Qt::AlignLeft, 150);
    InsertColumn(1, LoadResQString(IDS_COLUMN_LINK_TO), Qt::AlignLeft, 350);
    AttachIconLists();
    // The preview runs through a replaceable function, so OpenRow does not depend on the dialog
    // itself. OpenRow skips the preview when the function is empty.
    m_runPreview = [](const std::vector<std::string>& list, int start, QWidget* parent) {
        CImagePreviewDlg dialog(list, start, parent);
        dialog.DoModal();
    };
    if (m_pAlbum)
        m_pAlbum->SetListSink(this);
    // Both views are registered because either can be the current one, depending on the thumbnail
    // mode.
    CDragRouter::Instance().Register(ReportView());
    CDragRouter::Instance().Register(IconView());
}

// Undoes the registrations of the constructor, so that neither the router nor the album keeps a
// pointer to this list or its views.
CSiteListView::~CSiteListView()
{
    CDragRouter::Instance().Unregister(ReportView());
    CDragRouter::Instance().Unregister(IconView());
    if (m_pAlbum)
        m_pAlbum->SetListSink(nullptr);
}

// Records are keyed by the model item of column 0, not by row number, so they stay with their rows
// when rows are inserted above them or sorted. A row outside the list, such as -1 for no
// selection, has no item and gives nullptr; callers rely on this and pass GetFirstSelectedRow()
// unchecked.
const CSiteItemRef* CSiteListView::GetRecord(int row) const
{
    auto it = m_records.find(Model()->item(row));
    return it == m_records.end() ? nullptr : it->second.get();
}

// Rows and records must go together: the keys are item pointers, and a leftover key could match a
// new item that happens to get the same address. m_hShownItem is left alone, since Refill needs
// it.
void CSiteListView::ClearRows()
{
    DeleteAllItems();
    m_records.clear();
    m_nFolderRows = 0;
    m_pShownFolder = nullptr;
}

// ---- filling

void CSiteListView::ShowFolderContents(TreeItemHandle item)
{
    WaitCursor wait;
    // The old rows go before the new item is checked, so the list is empty even when there is
    // nothing to show.
    ClearRows();
    ResetImageLists();
    m_hShownItem = item;
    if (!m_pAlbum || !item || !m_pAlbum->Tree().IsAlive(item)) {
        // Nothing to show: no row may keep pointing into a freed album.
        m_hShownItem = TreeItemHandle();
        emit showNothing();
        return;
    }
    // Painting and the property pane are held while rows are added one by one; both are released
    // below before showFolder is emitted.
    setUpdatesEnabled(false);
    emit propertyUpdateLock(true);
    if (m_bThumbnailMode)
        SetListStyle(LVS_ICON);
    AlbumTree& tree = m_pAlbum->Tree();
    for (TreeItemHandle child : tree.GetChildren(item)) {
        CSiteFolder* folder = tree.GetFolder(child);
        if (!folder)
            continue;
        // m_nFolderRows is both the insert position and the count so far, which keeps the folders
        // in tree order in rows 0 to m_nFolderRows - 1. AddLinkRow later uses it as the row of the
        // first link.
        const int row = InsertItem(m_nFolderRows, Text(folder->m_strCaption), 0);
        // The record only points at the folder; the album keeps ownership.
        m_records[Model()->item(row)] = std::make_unique<CSiteItemRef>(folder);
        SetItemEditable(row, true);
        ++m_nFolderRows;
    }
    // An item without a folder object still lists its child folders, but it has no link rows and
    // leaves m_pShownFolder null, which turns off link stepping and link reordering.
    CSiteFolder* folder = tree.GetFolder(item);
    if (folder) {
        m_pShownFolder = folder;
        for (const auto& link : folder->m_links)
            AddLinkRow(link.get(), false);
    }
    setUpdatesEnabled(true);
    emit propertyUpdateLock(false);
    if (folder)
        emit showFolder(folder);
}

void CSiteListView::Refill() { ShowFolderContents(m_hShownItem); }

// Closes an open label editor in both views, since the edit may have begun in either.
void CSiteListView::EndLabelEdit()
{
    CommitOpenEditor(ReportView());
    CommitOpenEditor(IconView());
}

// Picks the image of a link row: 1 for an empty target, a web address or a file whose icon could
// not be had, otherwise the icon index. In thumbnail mode it returns -2, meaning the caller must
// set no image because the thumbnail arrives later.
int CSiteListView::LinkImage(const CSiteLink& link, int row)
{
    const std::string target = link.m_strUrl;
    if (target.empty() || ClassifyLinkTarget(target) == LTK_URL)
        return 1;
    if (m_bThumbnailMode) {
        SetItemThumbnailLater(row, target);
        return -2; // made later
    }
    // The target is put to both icon lists, but the row stores one index, that of the small list.
    int index = GetIconIndex(SmallIcons(), target, true, false);
    GetIconIndex(LargeIcons(), target, false, false);
    return index < 0 ? 1 : index;
}

void CSiteListView::AddLinkRow(CSiteLink* link, bool startEditing)
{
    if (!link)
        return;
    // The link id is its position among the links: with 3 folder rows, the link with id 2 goes to
    // row 5. A negative id counts as 0 and puts the link directly below the folders.
    const int row = InsertItem(m_nFolderRows + std::max(link->m_nId, 0), Text(link->m_strCaption), 1);
    const int image = LinkImage(*link, row);
    if (image != -2)
        SetItemImage(row, image);
    SetItemText(row, 1, Text(link->m_strUrl));
    m_records[Model()->item(row)] = std::make_unique<CSiteItemRef>(link);
    SetItemEditable(row, true);
    if (startEditing) {
        CurrentView()->setFocus();
        SelectOnly(row);
        EditLabel(row);
    }
}

// Finds the row by the identity of the link object, not its text, so links with equal captions are
// not confused. A null link or one without a row changes nothing.
void CSiteListView::EditLinkRow(const CSiteLink* link)
{
    for (int row = 0; row < GetItemCount(); ++row) {
        const CSiteItemRef* record = GetRecord(row);
        if (link && record && record->Link() == link) {
            CurrentView()->setFocus();
            SelectOnly(row);
            EditLabel(row);
            return;
        }
    }
}

// Makes the row the selected, focused and visible one. The moving, deleting and label-editing code
// uses it after the rows have changed.
void CSiteListView::SelectOnly(int row)
{
    ClearSelection();
    SetItemSelected(row, true);
    SetFocusedRow(row);
    if (auto* view = qobject_cast<QAbstractItemView*>(CurrentView()))
        view->scrollTo(Model()->index(row, 0));
}

// ---- reports of the album

void CSiteListView::LinkAdded(TreeItemHandle item, CSiteLink* link)
{
    // A link added to another folder needs no row here; it appears when that folder is shown.
    if (item && item == m_hShownItem)
        AddLinkRow(link, false);
}

void CSiteListView::ShowFolderProperties(TreeItemHandle item)
{
    if (m_pAlbum) {
        if (CSiteFolder* folder = m_pAlbum->Tree().GetFolder(item))
            emit showFolder(folder);
    }
}

void CSiteListView::LockListDrawing(bool locked) { setUpdatesEnabled(!locked); }

void CSiteListView::FocusTree() { emit focusTreeRequested(); }

// The images were chosen for the mode in force when the rows were filled (see LinkImage), so a
// switch has to fill the list again.
void CSiteListView::SetThumbnailMode(bool on)
{
    if (SwitchThumbnailMode(on))
        Refill();
}

// ---- the property pane

void CSiteListView::ShowRowProperties(int row)
{
    const CSiteItemRef* record = GetRecord(row);
    if (!record)
        return;
    if (CSiteFolder* folder = record->Folder())
        emit showFolder(folder);
    else if (CSiteLink* link = record->Link())
        emit showLink(link);
}

// The property pane shows an object only while exactly one row is selected; with none or several
// it is emptied. OnFocusIn applies the same rule when the list gets the focus back.
void CSiteListView::OnRowsSelected(int row)
{
    if (GetSelectedCount() != 1)
        emit showNothing();
    else
        ShowRowProperties(row);
}

void CSiteListView::OnFocusIn()
{
    if (GetSelectedCount() == 1)
        ShowRowProperties(GetFirstSelectedRow());
    else
        emit showNothing();
}

// Copies the stored caption and address into the row after they were changed elsewhere, the
// opposite direction to OnEndLabelEdit. The tree label and the modified mark are updated even when
// no row is selected here.
void CSiteListView::RefreshSelectedRow()
{
    if (m_pAlbum) {
        m_pAlbum->RefreshSelectedLabel();
        m_pAlbum->SetModified(true);
    }
    const int row = GetFirstSelectedRow();
    const CSiteItemRef* record = GetRecord(row);
    if (!record)
        return;
    if (CSiteFolder* folder = record->Folder()) {
        SetItemText(row, 0, Text(folder->m_strCaption));
        if (m_pAlbum)
            m_pAlbum->RefreshChildLabel(folder->m_nId);
    } else if (CSiteLink* link = record->Link()) {
        SetItemText(row, 0, Text(link->m_strCaption));
        SetItemText(row, 1, Text(link->m_strUrl));
    }
}

// ---- label edit

void CSiteListView::OnEndLabelEdit(int row, const QString& typed)
{
    const CSiteItemRef* record = GetRecord(row);
    if (!record)
        return;
    const std::string text = typed.toLocal8Bit().toStdString();
    if (CSiteFolder* folder = record->Folder()) {
        // Leaving here skips the modified mark as well. A link, unlike a folder, accepts an empty
        // caption.
        if (text.empty())
            return; // a folder keeps its name
        SetItemText(row, 0, typed);
        folder->m_strCaption = text;
        // The tree shows the same folder under its own label, which is found by folder id.
        if (m_pAlbum)
            m_pAlbum->RefreshChildLabel(folder->m_nId);
        // As for a link: the pane must not keep the old name when the edit ends away from the
        // list (the list's own focus-in would have shown the row again).
        emit showFolder(folder);
    } else if (CSiteLink* link = record->Link()) {
        SetItemText(row, 0, typed);
        link->m_strCaption = text;
        emit showLink(link);
    }
    // A renamed row is a changed album: without the mark the name would be lost at closing.
    if (m_pAlbum)
        m_pAlbum->SetModified(true);
}

// ---- opening

void CSiteListView::OnRowActivated(int row)
{
    // A click on a selected row has started the wait for a label edit, which the view drops
    // when it has taken the double-click. The row opens after that: a preview or message box
    // opened at once would let the wait run out and start the edit behind it.
    QMetaObject::invokeMethod(
        this,
        [this, item = QPersistentModelIndex(Model()->index(row, 0))] {
            // The persistent index follows its row if rows shift before the queued call runs, and
            // turns invalid if the row is removed or the list refilled. With this as context
            // object, the call is dropped if the list is destroyed first.
            if (item.isValid())
                OpenRow(item.row());
        },
        Qt::QueuedConnection);
}

void CSiteListView::OpenRow(int row)
{
    const CSiteItemRef* record = GetRecord(row);
    if (!record)
        return;
    if (CSiteFolder* folder = record->Folder()) {
        // The album selects and expands the child; its selection change refills this list.
        m_pAlbum->OpenChildFolder(folder->m_nId);
        // The refill has discarded the record, so neither record nor row may be used from here on.
        return;
    }
    CSiteLink* link = record->Link();
    if (!link)
        return;
    const std::string target = Trim(link->m_strUrl);
    if (target.empty())
        return;
    if (ClassifyLinkTarget(target) == LTK_IMAGE) {
        std::vector<std::string> list;
        int start = 0;
        CollectImageLinks(list, start);
        // Images open in the preview with all image links of the list, so the user can step
        // through them; other targets go to the system's own handler below.
        if (!list.empty() && m_runPreview)
            m_runPreview(list, start, this);
        return;
    }
    if (!uiServices().shellOpen(target))
        AppMessageBox("Cannot open file.", MB_OK); // built in, not from the language module
}

// Gathers the image links in row order and sets start to the selected one's index in that list,
// not its row. With the rows folder, image A, web link, image B and B selected, the list is A, B
// and start is 1. If the selected row is no image link, start stays 0.
bool CSiteListView::CollectImageLinks(std::vector<std::string>& list, int& start) const
{
    start = 0;
    const int selected = GetFirstSelectedRow();
    for (int row = 0; row < GetItemCount(); ++row) {
        const CSiteItemRef* record = GetRecord(row);
        const CSiteLink* link = record ? record->Link() : nullptr;
        if (!link || ClassifyLinkTarget(link->m_strUrl) != LTK_IMAGE)
            continue;
        if (row == selected)
            start = static_cast<int>(list.size());
        list.push_back(link->m_strUrl);
    }
    return true;
}

// ---- sorting

void CSiteListView::OnColumnClick(int column)
{
    // Sorting works on copies of the records: rowOf remembers the old row of each object, the
    // copies are sorted, and order lists the old rows in their new sequence. If rows A, B, C sort
    // to C, A, B, order is 2, 0, 1.
    m_nSortColumn = column;
    const int count = GetItemCount();
    std::vector<CSiteItemRef> rows;
    std::map<const void*, int> rowOf;
    for (int row = 0; row < count; ++row) {
        const CSiteItemRef* record = GetRecord(row);
        CSiteItemRef copy = record ? *record : CSiteItemRef();
        // The item pointer serves as a unique key here. A null key would be shared by all such
        // rows, and rowOf would keep only the last of them.
        if (!copy.m_pObject)
            copy.m_pObject = Model()->item(row); // a row without a record keeps its place
        rowOf[copy.m_pObject] = row;
        rows.push_back(copy);
    }
    SortItemRefs(rows, column, m_bSortDescending);
    std::vector<int> order;
    for (const CSiteItemRef& ref : rows)
        order.push_back(rowOf[ref.m_pObject]);
    ReorderRows(order);
    // Flipped after use, so the next click sorts the other way round.
    m_bSortDescending = !m_bSortDescending;

    // The folder's links take the order of the rows, ids from 0.
    if (m_pShownFolder) {
        // Ownership moves into this map first, so clear() destroys only emptied pointers. The link
        // objects survive at the same addresses, and the pointers in the records stay valid.
        std::map<const CSiteLink*, std::unique_ptr<CSiteLink>> owned;
        std::vector<std::unique_ptr<CSiteLink>> rest;
        for (auto& link : m_pShownFolder->m_links)
            owned[link.get()] = std::move(link);
        m_pShownFolder->m_links.clear();
        for (int row = 0; row < count; ++row) {
            const CSiteItemRef* record = GetRecord(row);
            CSiteLink* link = record ? record->Link() : nullptr;
            auto it = link ? owned.find(link) : owned.end();
            if (it == owned.end())
                continue;
            m_pShownFolder->m_links.push_back(std::move(it->second));
            // What has been placed leaves the map, so the loop below meets only links that had no
            // row.
            owned.erase(it);
        }
        // Links without a row (none expected) stay in the folder, after the listed ones.
        for (auto& [raw, link] : owned)
            m_pShownFolder->m_links.push_back(std::move(link));
        // Ids must match the new order, because AddLinkRow uses them as positions and the
        // selection commands pass them to the album.
        m_pShownFolder->RenumberLinks();
    }
    if (m_pAlbum)
        m_pAlbum->SetModified(true);
}

// ---- stepping through links (link dialog)

void CSiteListView::SelectSiblingLink(int which)
{
    // Moves the selection to another link: 0 is the first, 1 the previous, 2 the next and 3 the
    // last. Folder rows are skipped.
    if (!m_pShownFolder || m_pShownFolder->m_links.empty() || which < 0 || which > 3)
        return;
    const int selected = GetFirstSelectedRow();
    if (selected < 0)
        return;
    const int count = GetItemCount();
    auto isLink = [this](int row) {
        const CSiteItemRef* record = GetRecord(row);
        return record && record->Link();
    };
    int found = -1;
    switch (which) {
    case 0:
        for (int row = 0; row < count && found < 0; ++row)
            if (isLink(row))
                found = row;
        break;
    case 1:
        for (int row = selected - 1; row >= 0 && found < 0; --row)
            if (isLink(row))
                found = row;
        break;
    case 2:
        for (int row = selected + 1; row < count && found < 0; ++row)
            if (isLink(row))
                found = row;
        break;
    case 3:
        for (int row = count - 1; row >= 0 && found < 0; --row)
            if (isLink(row))
                found = row;
        break;
    }
    // Stepping does not wrap: from the first link, 1 finds only folder rows or nothing above it,
    // and the selection stays as it was.
    if (found < 0)
        return;
    SetItemSelected(selected, false);
    SetItemSelected(found, true);
    SetFocusedRow(found);
    emit showLink(GetRecord(found)->Link());
}

// ---- selection tests of the edit commands

void CSiteListView::GetSelectionIds(std::vector<int>& folderIds, std::vector<int>& linkIds) const
{
    // Ids are appended without clearing the vectors, so callers pass empty ones. Folder and link
    // ids are kept apart because the same number can occur in both.
    for (int row : GetSelectedRows()) {
        const CSiteItemRef* record = GetRecord(row);
        if (!record)
            continue;
        if (const CSiteFolder* folder = record->Folder())
            folderIds.push_back(folder->m_nId);
        else if (const CSiteLink* link = record->Link())
            linkIds.push_back(link->m_nId);
    }
}

// Returns 1 for the first row, 0 for the last, 2 for one in between and 3 when none or several are
// selected. In a list of four rows, row 0 gives 1, row 3 gives 0, and rows 1 and 2 give 2.
// CanMoveUp and CanMoveDown depend on these codes.
int CSiteListView::GetSelectionPosition() const
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.size() != 1)
        return 3;
    if (rows.front() == 0)
        return 1;
    if (rows.front() == GetItemCount() - 1)
        return 0;
    return 2;
}

bool CSiteListView::IsFolderRowSelected() const
{
    const std::vector<int> rows = GetSelectedRows();
    const CSiteItemRef* record = rows.size() == 1 ? GetRecord(rows.front()) : nullptr;
    return record && record->Folder();
}

// The list must offer exactly one folder row as target, and the album must agree as well.
bool CSiteListView::CanPaste() const
{
    return m_pAlbum && IsFolderRowSelected() && m_pAlbum->CanPasteIntoSelected();
}

// ---- edit commands with the list focused

void CSiteListView::PasteSelection()
{
    const CSiteItemRef* record = GetRecord(GetFirstSelectedRow());
    const CSiteFolder* folder = record ? record->Folder() : nullptr;
    if (!m_pAlbum || !folder)
        return;
    AlbumTree& tree = m_pAlbum->Tree();
    // The row knows only the folder id, so the tree item is looked up among the children of the
    // tree's selected item. PasteItems takes no target, which is why that child has to be selected
    // before it is called.
    const TreeItemHandle child = tree.FindChildByFolderId(tree.GetSelectedItem(), folder->m_nId);
    if (child.isNull())
        return;
    // The tree and this list move into that folder; the paste goes there.
    tree.SelectItem(child);
    m_pAlbum->PasteItems();
}

void CSiteListView::MoveLink(int direction)
{
    if (!m_pAlbum || (direction != 0 && direction != 1))
        return;
    // The row number is taken before the move, since the refill loses the selection. Direction 0
    // moves up and 1 moves down, so the row to select afterwards is one less or one more.
    const int row = GetFirstSelectedRow();
    const CSiteItemRef* record = GetRecord(row);
    if (!record)
        return;
    bool moved = false;
    if (const CSiteFolder* folder = record->Folder())
        moved = m_pAlbum->MoveChildFolder(direction, folder->m_nId) != 0;
    else if (const CSiteLink* link = record->Link())
        moved = m_pAlbum->MoveLink(direction, link->m_nId);
    // The move filled the list again; the moved row stays the selected one.
    if (moved)
        SelectOnly(direction == 0 ? row - 1 : row + 1);
}

void CSiteListView::DeleteSelection()
{
    std::vector<int> folderIds, linkIds;
    GetSelectionIds(folderIds, linkIds);
    // Noted before the deletion, because afterwards the selection is gone.
    const int first = GetFirstSelectedRow();
    if (!m_pAlbum || !m_pAlbum->DeleteListItems(folderIds, linkIds))
        return;
    const int count = GetItemCount();
    // The selection lands on the row that moved up into the gap, or on the last one. Deleting rows
    // 3 and 4 of five leaves count at 3, and min(3, 2) selects row 2.
    if (count > 0)
        SelectOnly(std::min(first, count - 1));
    else
        emit showNothing();
}

bool CSiteListView::CanMoveUp() const
{
    const int position = GetSelectionPosition();
    return position == 0 || position == 2;
}

bool CSiteListView::CanMoveDown() const
{
    const int position = GetSelectionPosition();
    return position == 1 || position == 2;
}

// ---- keys, menu, mouse

bool CSiteListView::OnKey(QKeyEvent* event)
{
    // During a drag, pressing or releasing Ctrl switches the cursor between copy and move at once,
    // without waiting for a mouse move. The key itself is not consumed.
    if (event->key() == Qt::Key_Control && m_pAlbum && m_pAlbum->m_bDragging) {
        ShowCtrlDragCursor(event->type() == QEvent::KeyPress);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // Delete is ignored during a drag, whose dragged rows must not vanish before the drop.
    if (event->key() == Qt::Key_Delete && m_pAlbum && !m_pAlbum->m_bDragging) {
        DeleteSelection();
        return true;
    }
    return false;
}

void CSiteListView::OnContextMenuAt(const QPoint& globalPos)
{
    const int row = HitTest(globalPos);
    if (row < 0)
        return;
    // The selection moves to the row under the pointer before the menu is built, because the
    // menu's conditions and the edit commands look at the selected rows, not at the pointer.
    SetItemSelected(GetFirstSelectedRow(), false);
    SetItemSelected(row, true);
    ShowListContextMenu(row, globalPos);
}

void CSiteListView::ShowListContextMenu(int row, const QPoint& globalPos)
{
    Q_UNUSED(row);
    auto offered = [this](int command) {
        switch (command) {
        case ID_EDIT_PASTE: return CanPaste();
        case ID_MOVE_UP: return CanMoveUp();
        case ID_MOVE_DOWN: return CanMoveDown();
        default: return true;
        }
    };
    // Without an icon source the entries get an empty pixmap and show text only.
    auto icon = [this](int index) { return m_menuIcons ? m_menuIcons(index) : QPixmap(); };
    CMenuXP menu(this);
    menu.SetBackgroundBitmap(LoadResBitmap(IDB_MENU_BACKGROUND));
    auto add = [&](unsigned id, unsigned text, int image) {
        menu.AppendItem(CMenuXP::MF_ENABLED, new CMenuXPTextItemData(id, LoadResQString(text), icon(image)));
    };
    add(ID_NEW_LINK, IDS_MENU_NEW_LINK, 4);
    menu.AppendSeparator();
    add(ID_EDIT_CUT, IDS_MENU_EDIT_CUT, 5);
    add(ID_EDIT_COPY, IDS_MENU_EDIT_COPY, 6);
    if (offered(ID_EDIT_PASTE))
        add(ID_EDIT_PASTE, IDS_MENU_EDIT_PASTE, 7);
    add(ID_DELETE, IDS_MENU_DELETE, 8);
    // Both answers are needed before the separator is added, so that it never ends the menu with
    // nothing below it.
    const bool up = offered(ID_MOVE_UP);
    const bool down = offered(ID_MOVE_DOWN);
    if (up || down)
        menu.AppendSeparator();
    if (up)
        add(ID_MOVE_UP, IDS_MENU_MOVE_UP, 9);
    if (down)
        add(ID_MOVE_DOWN, IDS_MENU_MOVE_DOWN, 10);
    // Closing the menu without a choice gives a null pointer, and then no command is sent. The
    // chosen command is only emitted here; carrying it out is left to the receiver of the signal.
    auto* chosen = qobject_cast<CMenuXPItemData*>(menu.exec(globalPos));
    if (chosen && chosen->IsValid() && !chosen->m_bSeparator && chosen->m_nID != 0)
        emit commandRequested(static_cast<int>(chosen->m_nID));
}

