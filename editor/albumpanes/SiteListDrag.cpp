// Drag and drop on the album list pane, under the album tree's rules: the selected rows dragged
// onto a folder of the tree or onto a folder row here (moved, or copied with Ctrl), and the file
// explorer's drags dropped on a folder row or on the list (imported through the album tree). As in the tree, the
// pane where the button went down hands its moves and release to CDragRouter.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include "controls/DragRouter.h"
#include "controls/DragState.h"
#include "editor/albumpanes/SiteListView.h"
#include "model/Album.h"
#include "model/SiteFolder.h"

QWidget* CSiteListView::CurrentViewport() const
{
    return static_cast<QAbstractScrollArea*>(CurrentView())->viewport();
}

int CSiteListView::FolderRowIdAt(const QPoint& globalPos) const
{
    QWidget* viewport = CurrentViewport();
    if (!viewport->rect().contains(viewport->mapFromGlobal(globalPos)))
        return -1;
    const int row = HitTest(globalPos);
    const CSiteItemRef* record = row >= 0 ? GetRecord(row) : nullptr;
    const CSiteFolder* folder = record ? record->Folder() : nullptr;
    return folder ? folder->m_nId : -1;
}

void CSiteListView::OnBegindrag()
{
    std::vector<int> folderIds, linkIds;
    GetSelectionIds(folderIds, linkIds);
    if (folderIds.empty() && linkIds.empty())
        return;
    m_pAlbum->BeginListDrag(folderIds, linkIds);
    SetDragCursor(g_hCursorMove);
}

bool CSiteListView::OnViewportMouse(QMouseEvent* event)
{
    if (!m_pAlbum)
        return false;
    CDragRouter& router = CDragRouter::Instance();
    // Another pane's drag passing over: never a click or a drag-select of this list's own.
    const bool forwarded = router.IsForwarded(event);
    const QPoint pos = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            m_pressPos = pos;
            m_nPressRow = HitTest(event->globalPosition().toPoint());
        }
        return false;
    case QEvent::MouseMove:
        if (!forwarded) {
            if (!(event->buttons() & Qt::LeftButton)) {
                m_nPressRow = -1;
            } else if (!m_pAlbum->m_bDragging && g_dragState == DRAG_NONE && m_nPressRow >= 0 &&
                       (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                m_nPressRow = -1;
                OnBegindrag();
            }
            // Over another pane, that pane sees the move of our drag.
            if (m_pAlbum->m_bDragging && (event->buttons() & Qt::LeftButton) &&
                router.Forward(CurrentViewport(), event))
                return true;
        }
        // A press on a row may become a drag: the view never drag-selects from it, so none of
        // its press is left waiting for a release that another pane may take.
        return OnMouseMove(event) || forwarded || m_nPressRow >= 0;
    case QEvent::MouseButtonRelease:
        m_nPressRow = -1;
        if (event->button() != Qt::LeftButton)
            return forwarded;
        return OnLButtonUp(event) || forwarded;
    default:
        return false;
    }
}

bool CSiteListView::OnMouseMove(const QMouseEvent* event)
{
    const bool held = event->buttons() & Qt::LeftButton;
    if (m_pAlbum->m_bDragging) {
        const bool overFolderRow = FolderRowIdAt(event->globalPosition().toPoint()) >= 0;
        if (!held) {
            // The button went up where no pane saw it, or the drag began with the right button.
            m_pAlbum->EndAlbumDrag();
            SetDragCursor(g_hCursorArrow);
            return false;
        }
        if (!overFolderRow)
            SetDragCursor(g_hCursorDrag);
        else
            SetDragCursor(event->modifiers() & Qt::ControlModifier ? g_hCursorCopy : g_hCursorMove);
        return true;
    }
    if (held && (g_dragState == DRAG_FOLDER_TREE || g_dragState == DRAG_FILE_LIST)) {
        // The whole list takes an explorer drop: a folder row, or else the folder shown.
        SetDragCursor(g_hCursorMove);
        return true;
    }
    return false;
}

bool CSiteListView::OnLButtonUp(const QMouseEvent* event)
{
    Album& album = *m_pAlbum;
    const QPoint global = event->globalPosition().toPoint();
    if (album.m_bDragging) {
        if (!CDragRouter::Instance().IsForwarded(event)) {
            // Our own drag, released over another pane: it drops there, and one that takes no
            // album drop must not leave the drag running for a later release to replay.
            const bool elsewhere = CDragRouter::Instance().Forward(CurrentViewport(), event);
            if (elsewhere || !CurrentViewport()->rect().contains(event->position().toPoint())) {
                if (album.m_bDragging)
                    album.EndAlbumDrag();
                SetDragCursor(g_hCursorArrow);
                return true;
            }
        }
        // Not over a folder row the drop is refused as on the tree.
        album.DropOnChildFolder(FolderRowIdAt(global), IsCopyDrop(event->modifiers(), event->buttons()));
        SetDragCursor(g_hCursorArrow);
        return true;
    }
    if (g_dragState != DRAG_FOLDER_TREE && g_dragState != DRAG_FILE_LIST)
        return false;
    // An explorer drop: into the folder of the row under the pointer, elsewhere into the folder
    // the list shows. The album tree imports it; the explorer pane ends its drag either way.
    AlbumTree& tree = album.Tree();
    const int folderId = FolderRowIdAt(global);
    const TreeItemHandle target =
        folderId >= 0 ? tree.FindChildByFolderId(m_hShownItem, folderId) : m_hShownItem;
    if (tree.IsAlive(target)) {
        tree.SelectItem(target);
        album.m_hDropTarget = target;
        emit explorerDragDropped();
        album.m_hDropTarget = {};
    }
    SetDragCursor(g_hCursorArrow);
    return true;
}
