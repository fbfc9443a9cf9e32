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

void CSiteTreeViewInner::CancelDrag() { m_pAlbum->EndAlbumDrag(); }

void CSiteTreeViewInner::EndDragVisuals()
{
    viewport()->update();
    SetDragCursor(g_hCursorArrow);
}

bool CSiteTreeViewInner::IsOnExpandButton(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !model()->hasChildren(index))
        return false;
    const QRect item = visualRect(index);
    const int x = isRightToLeft() ? item.right() + 1 : item.left() - indentation();
    return QRect(x, item.top(), indentation(), item.height()).contains(pos);
}

void CSiteTreeViewInner::mousePressEvent(QMouseEvent* event)
{
    m_press = {};
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        m_press.pos = event->position().toPoint();
        m_press.keys = event->modifiers();
        m_press.item = ItemAt(m_press.pos);
    }
    // A left press on an item selects it only when it turns out to be no drag: the folder
    // dragged from here may land on a folder row of the list, which shows the selected folder.
    if (event->button() == Qt::LeftButton && m_press.item && !IsOnExpandButton(m_press.pos)) {
        m_press.withheld = true;
        event->accept();
        return;
    }
    // A press on empty space only focuses the tree: the view would take the highlight off the
    // selected folder, which the album and every command still act on.
    if (!ItemAt(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CSiteTreeViewInner::DeliverWithheldPress()
{
    if (!m_press.withheld)
        return;
    m_press.withheld = false;
    QMouseEvent press(QEvent::MouseButtonPress, m_press.pos, viewport()->mapToGlobal(m_press.pos), Qt::LeftButton,
                      Qt::LeftButton, m_press.keys);
    QTreeView::mousePressEvent(&press);
}

void CSiteTreeViewInner::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is no drag: the view sees it before the double-click.
    if (event->button() == Qt::LeftButton)
        DeliverWithheldPress();
    QTreeView::mouseDoubleClickEvent(event);
}

void CSiteTreeViewInner::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons held = event->buttons() & (Qt::LeftButton | Qt::RightButton);
    if (!m_pAlbum->m_bDragging && g_dragState == DRAG_NONE && m_press.item && !m_press.dragged && held &&
        (event->position().toPoint() - m_press.pos).manhattanLength() >= QApplication::startDragDistance()) {
        m_press.dragged = true;
        m_press.withheld = false;
        OnBegindrag(m_press.item);
    }
    if (!held)
        m_press = {};
    // Over another pane, that pane sees the move of our drag.
    if (m_pAlbum->m_bDragging && (event->buttons() & Qt::LeftButton) &&
        CDragRouter::Instance().Forward(viewport(), event))
        return;
    // A move of another pane's drag is never a drag-select here, nor is a move of a press on an
    // item, which may become a drag or has been one (ended by Esc, the rest of it does nothing).
    if (OnMouseMove(event) || CDragRouter::Instance().IsForwarded(event) || m_press.item)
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
    const bool dragging = m_pAlbum->m_bDragging || g_dragState != DRAG_NONE;
    const bool left = event->button() == Qt::LeftButton;
    // A click: the press reaches the view now, and it selects.
    if (left && !dragging)
        DeliverWithheldPress();
    const bool cancelledDrag = left && m_press.dragged;
    m_press = {};
    if (!dragging || !left) {
        // The release of a press whose drag Esc ended does nothing.
        if (!cancelledDrag)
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
    EndExplorerDrag(); // the drop target goes with it
}
