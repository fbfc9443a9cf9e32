// The folder tree of the file explorer, from which a folder can be dragged onto the album
// panes: a drag started on any folder but the root sets g_dragState to DRAG_FOLDER_TREE and
// shows the drag cursor; the move and the release go through CDragRouter to the pane under the
// pointer. A release over the tree or a move without the button ends the drag. Owned by its
// pane; GUI thread only.
#pragma once

#include <string>

#include <QPoint>
#include <QPointer>

#include "controls/FolderTreeCtrl.h"

class CDragFolderTreeCtrl : public CFolderTreeCtrl {
    Q_OBJECT

public:
    explicit CDragFolderTreeCtrl(QWidget* parent = nullptr);
    ~CDragFolderTreeCtrl() override;

    QTreeWidgetItem* DraggedItem() const { return m_dragItem; }
    // The dragged folder's path; empty when nothing is dragged or it has none.
    std::string DraggedFolderPath() const;

    // The drag starts on this item (the toolkit's begin-drag point).
    void BeginDrag(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EndDrag();

    QTreeWidgetItem* m_dragItem = nullptr;
    QTreeWidgetItem* m_pressItem = nullptr;
    QPoint m_pressPos;
};
