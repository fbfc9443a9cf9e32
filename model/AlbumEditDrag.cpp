// The album side of an album drag: what is dragged, where it may land, and the paste that the
// drop runs. The panes track the pointer and call these.
#include "model/Album.h"
#include "platform/UiServices.h"

void Album::BeginTreeDrag(TreeItemHandle item)
{
    if (!m_tree.IsAlive(item))
        return;
    m_bDragging = true;
    m_hDragItem = item;
    m_hDropTarget = {};
    m_dragSet.Clear();
    m_dragSet.m_hTreeItem = item;
}

void Album::BeginListDrag(const std::vector<int>& folderIds, const std::vector<int>& linkIds)
{
    m_bDragging = true;
    m_hDragItem = {};
    m_hDropTarget = {};
    // The mode is decided by the keys at the drop.
    TakeListRows(m_dragSet, CLIP_COPY, folderIds, linkIds);
}

bool Album::IsDropRefused(TreeItemHandle target) const
{
    if (!m_tree.IsAlive(target))
        return true;
    // A folder cannot land on itself, inside itself, or where it already is.
    const auto lands = [&](TreeItemHandle folder, TreeItemHandle parent) {
        return m_tree.IsInSubtree(target, folder) || target == parent; // a folder is in its own subtree
    };
    if (!m_hDragItem.isNull())
        return lands(m_hDragItem, m_tree.GetParentItem(m_hDragItem));
    if (!m_dragSet.m_bFromList)
        return false;
    // Rows of the list follow the same rules: each dragged folder row, and their folder as the
    // parent of the links and folders that would stay where they are.
    const TreeItemHandle source = m_dragSet.m_hListFolderItem;
    if (target == source)
        return true;
    for (const int id : m_dragSet.m_folderIds) {
        const TreeItemHandle child = m_tree.FindChildByFolderId(source, id);
        if (!child.isNull() && m_tree.IsInSubtree(target, child))
            return true;
    }
    return false;
}

bool Album::DropAlbumDrag(bool copy)
{
    if (!m_bDragging)
        return false;
    m_dragSet.m_nMode = copy ? CLIP_COPY : CLIP_CUT;
    const TreeItemHandle target = m_hDropTarget;
    bool pasted = false;
    if (IsDropRefused(target)) {
        uiServices().beep();
    } else {
        // The paste marks the album modified when it changed it; one it refuses says why.
        m_tree.SelectItem(target);
        m_pActiveClipboard = &m_dragSet;
        pasted = PasteItems();
        m_pActiveClipboard = &m_clipboard;
    }
    EndAlbumDrag();
    ShowFolderInList(m_tree.GetSelectedItem());
    return pasted;
}

bool Album::DropOnChildFolder(int folderId, bool copy)
{
    if (!m_bDragging)
        return false;
    // The row's folder is the target, under the tree's rules. The tree opens it whether or not
    // anything may land there (a folder dropped on its own row lands nowhere).
    m_hDropTarget = m_tree.FindChildByFolderId(m_tree.GetSelectedItem(), folderId);
    if (m_tree.IsAlive(m_hDropTarget))
        m_tree.SelectItem(m_hDropTarget);
    return DropAlbumDrag(copy);
}

void Album::EndAlbumDrag()
{
    // The target is forgotten with the drag: a later drop must not reach an item that may
    // have been deleted meanwhile.
    m_bDragging = false;
    m_hDragItem = {};
    m_hDropTarget = {};
    emit albumDragEnded();
}
