// Drag and drop on the album tree pane: album drags of a tree folder (moved, or copied with
// Ctrl) and drags from the file explorer panes (imported). No system drag service and no mouse
// capture: the pane where the button went down gets the moves and hands them on through
// CDragRouter; the pane under the release reads the shared drag state.
#include <QApplication>
#include <QMouseEvent>

#include "controls/DragRouter.h"
#include "controls/DragState.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "model/Album.h"

void CSiteTreeViewInner::OnBegindrag(TreeItemHandle item)
{
    if (!m_pAlbum->Tree().IsAlive(item))
        return;
    m_pAlbum->BeginTreeDrag(item);
    viewport()->update();
    SetDragCursor(g_hCursorMove);
}

void CSiteTreeViewInner::SetDropTarget(TreeItemHandle item)
{
    if (m_pAlbum->m_hDropTarget == item)
        return;
    m_pAlbum->m_hDropTarget = item;
    viewport()->update();
}

void CSiteTreeViewInner::CancelDrag()
{
    m_pAlbum->EndAlbumDrag();
    viewport()->update();
    SetDragCursor(g_hCursorArrow);
}

void CSiteTreeViewInner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        m_pressPos = event->position().toPoint();
        m_hPressItem = ItemAt(m_pressPos);
    }
    QTreeView::mousePressEvent(event);
}

void CSiteTreeViewInner::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons held = event->buttons() & (Qt::LeftButton | Qt::RightButton);
    if (!m_pAlbum->m_bDragging && g_dragState == DRAG_NONE && m_hPressItem && held &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const TreeItemHandle item = m_hPressItem;
        m_hPressItem = {};
        OnBegindrag(item);
    }
    if (!held)
        m_hPressItem = {};
    // Over another pane, that pane sees the move of our drag.
    if (m_pAlbum->m_bDragging && (event->buttons() & Qt::LeftButton) &&
        CDragRouter::Instance().Forward(viewport(), event))
        return;
    // A move of another pane's drag is never a drag-select here, nor is a move from a press on
    // an item, which may become a drag.
    if (OnMouseMove(event) || CDragRouter::Instance().IsForwarded(event) || m_hPressItem)
        return;
    QTreeView::mouseMoveEvent(event);
}

bool CSiteTreeViewInner::OnMouseMove(QMouseEvent* event)
{
    const TreeItemHandle item = ItemAt(event->position().toPoint());
    if (m_pAlbum->m_bDragging) {
        if (!(event->buttons() & Qt::LeftButton)) {
            // The button went up somewhere else, or the drag began with the right button.
            CancelDrag();
            return false;
        }
        if (item) {
            SetDropTarget(item);
            SetDragCursor(event->modifiers() & Qt::ControlModifier ? g_hCursorCopy : g_hCursorMove);
        } else {
            SetDragCursor(g_hCursorDrag); // the last target stays
        }
        return true;
    }
    if (g_dragState == DRAG_FOLDER_TREE || g_dragState == DRAG_FILE_LIST) {
        if (item) {
            SetDropTarget(item);
            SetDragCursor(g_hCursorMove);
        } else {
            SetDragCursor(g_hCursorDrag);
        }
        return true;
    }
    return false;
}

void CSiteTreeViewInner::mouseReleaseEvent(QMouseEvent* event)
{
    m_hPressItem = {};
    const bool dragging = m_pAlbum->m_bDragging || g_dragState != DRAG_NONE;
    if (!dragging || event->button() != Qt::LeftButton) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    if (m_pAlbum->m_bDragging) {
        // Released over another pane: it drops there, and a pane that takes no album drop
        // must not leave the drag running for a later release to replay.
        if (CDragRouter::Instance().Forward(viewport(), event)) {
            if (m_pAlbum->m_bDragging)
                CancelDrag();
            DropCursorOverride();
            setState(NoState);
            return;
        }
        // Released outside every pane: nothing is dropped.
        if (!viewport()->rect().contains(event->position().toPoint())) {
            CancelDrag();
            setState(NoState);
            return;
        }
    }
    DropOnTree(event->modifiers(), event->buttons());
    // The press that began the drag must not turn into a click that edits a label.
    setState(NoState);
}

void CSiteTreeViewInner::DropOnTree(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    Album& album = *m_pAlbum;
    if (album.m_bDragging) {
        album.DropAlbumDrag(IsCopyDrop(modifiers, buttons));
        viewport()->update();
        SetDragCursor(g_hCursorArrow);
        return;
    }
    DropExplorerDrag();
}

void CSiteTreeViewInner::DropExplorerDrag()
{
    Album& album = *m_pAlbum;
    if (g_dragState == DRAG_FOLDER_TREE) {
        const std::string path = m_explorerFolderPath ? m_explorerFolderPath() : std::string();
        if (!path.empty())
            album.ImportDroppedFolder(path);
    } else if (g_dragState == DRAG_FILE_LIST) {
        if (album.Tree().IsAlive(album.m_hDropTarget)) {
            album.Tree().SelectItem(album.m_hDropTarget);
            if (m_importFileListSelection)
                m_importFileListSelection();
        }
    } else {
        return;
    }
    g_dragState = DRAG_NONE;
    album.m_hDropTarget = {};
    viewport()->update();
    SetDragCursor(g_hCursorArrow);
}
