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

bool Album::DropAlbumDrag(bool copy)
{
    if (!m_bDragging)
        return false;
    m_dragSet.m_nMode = copy ? CLIP_COPY : CLIP_CUT;
    const TreeItemHandle target = m_hDropTarget;
    const TreeItemHandle dragged = m_hDragItem;
    // A folder cannot land on itself, inside itself, or where it already is.
    const bool refused = !m_tree.IsAlive(target) || target == dragged ||
                         (!dragged.isNull() && (m_tree.IsInSubtree(target, dragged) ||
                                                target == m_tree.GetParentItem(dragged)));
    if (refused) {
        uiServices().beep();
    } else {
        m_tree.SelectItem(target);
        m_pActiveClipboard = &m_dragSet;
        PasteItems();
        m_pActiveClipboard = &m_clipboard;
        SetModified(true);
    }
    EndAlbumDrag();
    ShowFolderInList(m_tree.GetSelectedItem());
    return !refused;
}

bool Album::DropOnChildFolder(int folderId, bool copy)
{
    if (!m_bDragging)
        return false;
    const TreeItemHandle child = m_tree.FindChildByFolderId(m_tree.GetSelectedItem(), folderId);
    bool pasted = false;
    if (!child.isNull()) {
        m_dragSet.m_nMode = copy ? CLIP_COPY : CLIP_CUT;
        m_tree.SelectItem(child);
        m_pActiveClipboard = &m_dragSet;
        PasteItems();
        m_pActiveClipboard = &m_clipboard;
        pasted = true;
    }
    EndAlbumDrag();
    return pasted;
}

void Album::EndAlbumDrag()
{
    // The target is forgotten with the drag: a later drop must not reach an item that may
    // have been deleted meanwhile.
    m_bDragging = false;
    m_hDragItem = {};
    m_hDropTarget = {};
}
