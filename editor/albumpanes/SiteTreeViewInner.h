// The album tree pane: shows the Album's folder tree (AlbumTree) in a tree view, lets the user
// rename, select, delete, drag and drop folders, and offers the tree's context menu. The album
// itself and its operations live in Album; the design's methods that the frame and the other
// panes call stay here and forward to it. Commands of the pane go to the main frame through
// commandRequested. Created by CSiteTreeView, which the main frame owns; GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPixmap>
#include <QPoint>
#include <QTreeView>

#include "model/TreeItemHandle.h"

class Album;
class CMenuXP;
class CSiteLink;

class CSiteTreeViewInner : public QTreeView {
    Q_OBJECT

public:
    // The context menu's command that has no prompt string; the pane's other commands are
    // their strings' ids (resources/ResourceIds.h).
    enum Command {
        ID_PREVIEW_SELECTED_FOLDER = 520,
    };

    CSiteTreeViewInner(QWidget* parent, Album* album);
    ~CSiteTreeViewInner() override;

    Album& GetAlbum() const { return *m_pAlbum; }

    // ---- album state, as the frame calls it
    void NewAlbum();
    void SetModified(bool modified);
    bool IsModified() const;
    void SetExportNeeded(bool needed);
    void ShowFolderInList(TreeItemHandle item);
    bool LoadAlbum(const std::string& path);
    bool SaveAlbum(const std::string& path);
    // A label still being typed is taken as Enter would take it.
    void EndLabelEdit();

    // ---- edit commands (the frame runs these with the tree focused)
    void NewFolder(); // and starts editing the new label
    void NewLink();
    void CutFolder();
    void CopyFolder();
    void PasteItems();
    void DeleteFolder();
    void MoveFolderUp();
    void MoveFolderDown();
    void DeleteListItems(const std::vector<int>& folderIds, const std::vector<int>& linkIds);
    int MoveChildFolder(int direction, int folderId);
    void DeleteChildFolder(int folderId);
    void OpenChildFolder(int folderId);
    void RefreshSelectedLabel();
    void RefreshChildLabel(int folderId);
    bool IsNotRoot(TreeItemHandle item) const;
    bool CanPasteInto(TreeItemHandle item) const;
    void OnPreviewSelectedFolder();

    TreeItemHandle SelectedItem() const;
    TreeItemHandle ItemAt(const QPoint& viewportPos) const;
    QRect ItemRect(TreeItemHandle item) const; // in viewport coordinates

    // ---- drag and drop (SiteTreeDrag.cpp)
    // Starts an album drag of the item (the toolkit's begin-drag point).
    void OnBegindrag(TreeItemHandle item);
    // The release of a drag over the tree, with the keys held then.
    void DropOnTree(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    // Imports what the explorer drag under way carries into the album's drop target and ends
    // that drag; nothing without one. The album list's folder rows drop through here too.
    void DropExplorerDrag();
    // Ends an album drag without a drop (Esc).
    void CancelDrag();
    // The end of any drag over the album panes, wherever it was released: the drop highlight
    // goes and the pointer is the arrow again.
    void EndDragVisuals();

    // ---- context menu (SiteTreeMenu.cpp)
    // The menu of the item, built but not shown; the caller owns it.
    std::unique_ptr<CMenuXP> BuildTreeContextMenu(TreeItemHandle item);
    void ShowTreeContextMenu(TreeItemHandle item, const QPoint& globalPos);
    // Runs a command chosen in the context menu.
    void OnCommand(int command);

    // Icons of the context menu by their index in the main frame's menu image list.
    std::function<QPixmap(int)> m_menuIcons;
    // What an explorer drag carries: the folder tree's selected folder, and the import of the
    // file list's selected entries into the selected album folder. Set by the frame.
    std::function<std::string()> m_explorerFolderPath;
    std::function<void()> m_importFileListSelection;

signals:
    // A command of the pane for the main frame, which acts on the focused pane.
    void commandRequested(int command);
    // A new link was appended to the selected folder; its list row is to be edited.
    void linkCreated(CSiteLink* link);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The drag handling of a move over the tree; true when it was a drag's.
    bool OnMouseMove(QMouseEvent* event);
    void SetDropTarget(TreeItemHandle item);
    // Over a folder's expand button, where the view takes every press itself.
    bool IsOnExpandButton(const QPoint& pos) const;
    // The left press that the view has not seen yet reaches it now.
    void DeliverWithheldPress();
    void OnAlbumSelectionChanged(TreeItemHandle item);
    QModelIndex IndexOf(TreeItemHandle item) const;

    Album* m_pAlbum;
    // The left or right press under way on an item, until its release.
    struct Press {
        TreeItemHandle item;
        QPoint pos;
        Qt::KeyboardModifiers keys;
        bool withheld = false; // the view has not seen it (it would select)
        bool dragged = false;  // a drag began from it
    } m_press;
    bool m_bSyncingSelection = false;
};
