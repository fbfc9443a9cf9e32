/*
 * Puts the album's tree model on screen and keeps the view's current row in step with the album's
 * selected item. A click or key changes the current index, which currentChanged hands to the album
 * tree; changes made in the album come back as a signal to OnAlbumSelectionChanged, and a shared
 * flag stops the two from calling each other in a loop. Edit commands go straight to the album,
 * and creating a folder or link adds a step for editing its label. The drag flag and drop target
 * live in the album too, which is where the key handlers and the delegate read them.
 */
#include "editor/albumpanes/SiteTreeViewInner.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "controls/CommitOpenEditor.h"
#include "controls/DragRouter.h"
#include "controls/DragState.h"
#include "model/Album.h"
#include "platform/ShellHelpers.h"
#include "platform/WinConstants.h"

namespace {

// Paints each item with its own image (the root's computer, a closed or, when selected, an
// open folder) and shows the drop target of a drag as highlighted.
class SiteTreeItemDelegate : public QStyledItemDelegate {
public:
    // The icons are fetched once here, so painting does not have to ask the shell. The view is
    // also the QObject parent and deletes the delegate.
    SiteTreeItemDelegate(CSiteTreeViewInner* view) : QStyledItemDelegate(view), m_view(view)
    {
        m_images[AlbumTree::IMAGE_ROOT] = GetSpecialFolderIcon(CSIDL_DRIVES, true);
        m_images[AlbumTree::IMAGE_FOLDER] = GetShellFileIcon(std::string(), true, false);
        m_images[AlbumTree::IMAGE_FOLDER_OPEN] = GetShellFileIcon(std::string(), true, true);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Read before the drop highlight is added below, so a folder that is only a drop target
        // keeps its closed picture.
        const bool selected = option->state & QStyle::State_Selected;
        const int image = index.data(selected ? AlbumTree::SelectedImageRole : AlbumTree::ImageRole).toInt();
        if (image >= 0 && image < 3) {
            option->icon = m_images[image];
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
        // The target is compared by serial number. State_Active gives it the highlight colour of a
        // focused view even when the focus is in another pane.
        const TreeItemHandle target = m_view->GetAlbum().m_hDropTarget;
        if (target && index.data(AlbumTree::HandleRole).toULongLong() == target.serial())
            option->state |= QStyle::State_Selected | QStyle::State_Active;
    }

private:
    CSiteTreeViewInner* m_view;
    QIcon m_images[3];
};

} // namespace

CSiteTreeViewInner::CSiteTreeViewInner(QWidget* parent, Album* album) : QTreeView(parent), m_pAlbum(album)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setFrameShape(QFrame::Box);
    setIconSize(QSize(16, 16));
    setItemDelegate(new SiteTreeItemDelegate(this));
    // Moves without a button end an album drag, so the viewport must see them.
    viewport()->setMouseTracking(true);
    // The model has to be in place before the expanding and selecting below, because both pass the
    // view indexes of this model.
    setModel(&m_pAlbum->Tree());

    connect(&m_pAlbum->Tree(), &AlbumTree::selectionChanged, this, &CSiteTreeViewInner::OnAlbumSelectionChanged);
    // A drag may end in the album list, over which this tree showed its target.
    connect(m_pAlbum, &Album::albumDragEnded, this, &CSiteTreeViewInner::EndDragVisuals);
    // An explorer drag that crossed the tree may end anywhere.
    connect(&ExplorerDragNotifier::Instance(), &ExplorerDragNotifier::explorerDragEnded, this,
            [this] { SetDropTarget({}); });
    connect(&m_pAlbum->Tree(), &AlbumTree::expandRequested, this,
            [this](TreeItemHandle item) { expand(IndexOf(item)); });
    // Items the album expanded before the view was made open here too.
    std::vector<TreeItemHandle> pending = m_pAlbum->Tree().GetChildren({});
    // Walks the whole tree with an explicit stack. Children of closed items are visited too, so an
    // open folder below a closed one appears open once its parent is expanded.
    while (!pending.empty()) {
        const TreeItemHandle item = pending.back();
        pending.pop_back();
        if (m_pAlbum->Tree().IsExpanded(item))
            expand(IndexOf(item));
        for (const TreeItemHandle child : m_pAlbum->Tree().GetChildren(item))
            pending.push_back(child);
    }
    // A selection made before the connection above sent this view no signal, so it is fetched once
    // by hand.
    OnAlbumSelectionChanged(m_pAlbum->Tree().GetSelectedItem());
    CDragRouter::Instance().Register(this);
}

// QObject would drop these connections only in its own destructor, after the tree view part is
// gone, so a late signal could reach a half-destroyed view. The album is used here and must
// therefore outlive the view.
CSiteTreeViewInner::~CSiteTreeViewInner()
{
    CDragRouter::Instance().Unregister(this);
    disconnect(&m_pAlbum->Tree(), nullptr, this, nullptr);
    disconnect(m_pAlbum, nullptr, this, nullptr);
    disconnect(&ExplorerDragNotifier::Instance(), nullptr, this, nullptr);
}

void CSiteTreeViewInner::NewAlbum() { m_pAlbum->NewAlbum(); }
void CSiteTreeViewInner::SetModified(bool modified) { m_pAlbum->SetModified(modified); }
bool CSiteTreeViewInner::IsModified() const { return m_pAlbum->IsModified(); }
void CSiteTreeViewInner::SetExportNeeded(bool needed) { m_pAlbum->SetExportNeeded(needed); }
void CSiteTreeViewInner::ShowFolderInList(TreeItemHandle item) { m_pAlbum->ShowFolderInList(item); }
bool CSiteTreeViewInner::LoadAlbum(const std::string& path) { return m_pAlbum->LoadAlbum(path); }
bool CSiteTreeViewInner::SaveAlbum(const std::string& path) { return m_pAlbum->SaveAlbum(path); }
void CSiteTreeViewInner::EndLabelEdit() { CommitOpenEditor(this); }

// The album creates the folder and returns its item; a null item means there is nothing to edit.
// Scrolling comes before editing because scrollTo also opens collapsed parents, which gives the
// label editor a visible row.
void CSiteTreeViewInner::NewFolder()
{
    const TreeItemHandle item = m_pAlbum->NewFolder();
    if (item.isNull())
        return;
    const QModelIndex index = IndexOf(item);
    scrollTo(index);
    setFocus();
    edit(index);
}

// Links have no row in this tree, so the new one is only announced, for its label to be edited in
// the list. Without a link no signal goes out.
void CSiteTreeViewInner::NewLink()
{
    if (CSiteLink* link = m_pAlbum->NewLink())
        emit linkCreated(link);
}

void CSiteTreeViewInner::CutFolder() { m_pAlbum->CutFolder(); }
void CSiteTreeViewInner::CopyFolder() { m_pAlbum->CopyFolder(); }
void CSiteTreeViewInner::PasteItems() { m_pAlbum->PasteItems(); }
void CSiteTreeViewInner::DeleteFolder() { m_pAlbum->DeleteFolder(); }
void CSiteTreeViewInner::MoveFolderUp() { m_pAlbum->MoveFolderUp(); }
void CSiteTreeViewInner::MoveFolderDown() { m_pAlbum->MoveFolderDown(); }

void CSiteTreeViewInner::DeleteListItems(const std::vector<int>& folderIds, const std::vector<int>& linkIds)
{
    m_pAlbum->DeleteListItems(folderIds, linkIds);
}

int CSiteTreeViewInner::MoveChildFolder(int direction, int folderId)
{
    return m_pAlbum->MoveChildFolder(direction, folderId);
}

void CSiteTreeViewInner::DeleteChildFolder(int folderId) { m_pAlbum->DeleteChildFolder(folderId); }
void CSiteTreeViewInner::OpenChildFolder(int folderId) { m_pAlbum->OpenChildFolder(folderId); }
void CSiteTreeViewInner::RefreshSelectedLabel() { m_pAlbum->RefreshSelectedLabel(); }
void CSiteTreeViewInner::RefreshChildLabel(int folderId) { m_pAlbum->RefreshChildLabel(folderId); }
bool CSiteTreeViewInner::IsNotRoot(TreeItemHandle item) const { return m_pAlbum->IsNotRoot(item); }
bool CSiteTreeViewInner::CanPasteInto(TreeItemHandle item) const { return m_pAlbum->CanPasteInto(item); }
void CSiteTreeViewInner::OnPreviewSelectedFolder() { m_pAlbum->OnPreviewSelectedFolder(); }

TreeItemHandle CSiteTreeViewInner::SelectedItem() const { return m_pAlbum->Tree().GetSelectedItem(); }

// Over empty space indexAt gives an invalid index, and callers test the resulting handle for null.
TreeItemHandle CSiteTreeViewInner::ItemAt(const QPoint& viewportPos) const
{
    return m_pAlbum->Tree().HandleOf(indexAt(viewportPos));
}

// The rectangle is empty for an item without an index or hidden under a closed folder.
QRect CSiteTreeViewInner::ItemRect(TreeItemHandle item) const { return visualRect(IndexOf(item)); }

QModelIndex CSiteTreeViewInner::IndexOf(TreeItemHandle item) const { return m_pAlbum->Tree().IndexOf(item); }

// Runs for mouse and keyboard changes alike. With the flag set, the change came from the album and
// is not sent back; an invalid index is ignored, so the album keeps its selected item when the
// view loses its current row.
void CSiteTreeViewInner::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!m_bSyncingSelection && current.isValid())
        m_pAlbum->Tree().SelectItem(m_pAlbum->Tree().HandleOf(current));
}

// setCurrentIndex calls currentChanged before it returns, so the flag must be set around it.
void CSiteTreeViewInner::OnAlbumSelectionChanged(TreeItemHandle item)
{
    m_bSyncingSelection = true;
    const QModelIndex index = IndexOf(item);
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    m_bSyncingSelection = false;
}

void CSiteTreeViewInner::keyPressEvent(QKeyEvent* event)
{
    // During an album drag, Esc ends it and Ctrl changes the pointer at once, since the move
    // handler looks at Ctrl only when the mouse moves. Delete removes no folder while a drag runs.
    if (m_pAlbum->m_bDragging) {
        if (event->key() == Qt::Key_Escape)
            CancelDrag();
        else if (event->key() == Qt::Key_Control)
            ShowCtrlDragCursor(true);
    } else if (event->key() == Qt::Key_Delete && state() != EditingState) {
        // Reached only when no label is being edited, so Delete inside a label never removes the
        // folder.
        DeleteFolder();
    }
    QTreeView::keyPressEvent(event);
}

void CSiteTreeViewInner::keyReleaseEvent(QKeyEvent* event)
{
    if (m_pAlbum->m_bDragging && event->key() == Qt::Key_Control)
        ShowCtrlDragCursor(false);
    QTreeView::keyReleaseEvent(event);
}

// The property pane follows the focus: coming back to the tree shows the selected folder again, by
// way of the list sink. Without a live selection the pane stays as it is.
void CSiteTreeViewInner::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    const TreeItemHandle selected = SelectedItem();
    if (m_pAlbum->Tree().IsAlive(selected))
        m_pAlbum->ListSink().ShowFolderProperties(selected);
}
