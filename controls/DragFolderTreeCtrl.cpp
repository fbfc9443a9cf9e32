#include "controls/DragFolderTreeCtrl.h"

#include <QApplication>
#include <QMouseEvent>

#include "controls/DragRouter.h"
#include "controls/DragState.h"

CDragFolderTreeCtrl::CDragFolderTreeCtrl(QWidget* parent) : CFolderTreeCtrl(parent)
{
    viewport()->setMouseTracking(true);
    // Items go away on a refresh; a drag must not keep pointing at them.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_dragItem = m_pressItem = nullptr; });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_dragItem = m_pressItem = nullptr; });
    CDragRouter::Instance().Register(this);
}

CDragFolderTreeCtrl::~CDragFolderTreeCtrl()
{
    // The base clears its items after this part is gone.
    disconnect(model(), nullptr, this, nullptr);
    CDragRouter::Instance().Unregister(this);
}

std::string CDragFolderTreeCtrl::DraggedFolderPath() const
{
    std::string path;
    GetItemFolderPath(m_dragItem, path);
    return path;
}

void CDragFolderTreeCtrl::BeginDrag(QTreeWidgetItem* item)
{
    m_dragItem = item;
    // The root (the first top-level item) cannot be dragged.
    if (!item || item == topLevelItem(0)) {
        m_dragItem = nullptr;
        return;
    }
    g_dragState = DRAG_FOLDER_TREE;
    SetDragCursor(g_hCursorDrag);
}

void CDragFolderTreeCtrl::EndDrag()
{
    m_dragItem = nullptr;
    EndExplorerDrag();
}

void CDragFolderTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressItem = itemAt(event->position().toPoint());
        m_pressPos = event->position().toPoint();
    }
    CFolderTreeCtrl::mousePressEvent(event);
}

void CDragFolderTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // A move of another pane's drag passing over the tree: never a drag-select here.
    const bool forwarded = CDragRouter::Instance().IsForwarded(event);
    if (!(event->buttons() & Qt::LeftButton)) {
        m_pressItem = nullptr;
        EndDrag();
        CFolderTreeCtrl::mouseMoveEvent(event);
        return;
    }
    if (!forwarded && g_dragState == DRAG_NONE && m_pressItem &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* item = m_pressItem;
        m_pressItem = nullptr;
        BeginDrag(item);
    }
    if (g_dragState == DRAG_FOLDER_TREE || g_dragState == DRAG_FILE_LIST) {
        SetDragCursor(g_hCursorDrag);
        // The pane under the pointer sees the move; the tree's own selection stays put.
        if (!forwarded)
            CDragRouter::Instance().Forward(viewport(), event);
        return;
    }
    // A press on a folder may become a drag: the view never drag-selects from it, so none of
    // its press is left waiting for a release that another pane may take.
    if (!forwarded && !m_pressItem)
        CFolderTreeCtrl::mouseMoveEvent(event);
}

void CDragFolderTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressItem = nullptr;
    if (CDragRouter::Instance().IsForwarded(event)) {
        // Another pane's drag released here: a drop on the folder tree does nothing.
        EndDrag();
        return;
    }
    if (g_dragState != DRAG_NONE && CDragRouter::Instance().Forward(viewport(), event)) {
        // Released over another pane, which has read the drag by now: it ends here, so that
        // no later release over an album pane finds it still under way.
        EndDrag();
        // The press that began the drag is over, as after any drag of the view.
        setState(NoState);
        return;
    }
    EndDrag();
    CFolderTreeCtrl::mouseReleaseEvent(event);
}
