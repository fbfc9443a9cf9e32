// The album list: the sub-folders and then the links of the folder selected in the album
// tree. Rows open (folders in the tree, pictures in the preview, other targets through the
// shell), take new labels, sort by caption or target, and show their folder or link in the
// property pane. Each row owns its CSiteItemRef, never the folder or link it names. The album
// reports to it through AlbumListSink. Created by the main frame; user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPoint>

#include "editor/explorer/ThumbnailListView.h"
#include "model/AlbumListSink.h"
#include "model/SiteItemRef.h"
#include "model/TreeItemHandle.h"

class Album;
class CSiteFolder;
class CSiteLink;
class QPixmap;

class CSiteListView : public CThumbnailListView, public AlbumListSink {
    Q_OBJECT

public:
    // Reports of the album come to this list from now on (until it is destroyed).
    CSiteListView(QWidget* parent, Album* album);
    ~CSiteListView() override;

    // ---- AlbumListSink
    void ShowFolderContents(TreeItemHandle item) override;
    void LinkAdded(TreeItemHandle item, CSiteLink* link) override;
    void ShowFolderProperties(TreeItemHandle item) override;
    void LockListDrawing(bool locked) override;
    void FocusTree() override;

    void Refill();
    // A label still being typed is taken as Enter would take it.
    void EndLabelEdit();
    void AddLinkRow(CSiteLink* link, bool startEditing);
    // Starts editing the label of the link's row (a link the album has just added).
    void EditLinkRow(const CSiteLink* link);
    void SetThumbnailMode(bool on);
    // After a caption or target changed in the property pane.
    void RefreshSelectedRow();
    // 0 first, 1 previous, 2 next, 3 last link.
    void SelectSiblingLink(int which);
    // The picture links' targets, and the position among them of the first selected row.
    bool CollectImageLinks(std::vector<std::string>& list, int& start) const;

    // Sorts by the column (ascending and descending in turn) and takes the order into the
    // folder's links.
    void OnColumnClick(int column) override;
    void OnEndLabelEdit(int row, const QString& text) override;
    // Double-click on a row (also called by tests).
    void OpenRow(int row);

    // The ids of the selected folder rows and link rows, in row order.
    void GetSelectionIds(std::vector<int>& folderIds, std::vector<int>& linkIds) const;
    // Where the single selected row stands: 0 last, 1 first, 2 between, 3 none or several.
    int GetSelectionPosition() const;
    bool IsFolderRowSelected() const;
    // Edit commands with the list focused: paste into the selected folder row's folder, move
    // the selected row one place (0 up, 1 down), delete the selected rows after asking. Each
    // leaves a row selected where the user can go on.
    void PasteSelection();
    void MoveLink(int direction);
    void DeleteSelection();
    bool CanPaste() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;

    const CSiteItemRef* GetRecord(int row) const;
    TreeItemHandle ShownItem() const { return m_hShownItem; }
    CSiteFolder* ShownFolder() const { return m_pShownFolder; }
    int FolderRows() const { return m_nFolderRows; }
    bool SortDescending() const { return m_bSortDescending; }
    int SortColumn() const { return m_nSortColumn; }

    // Icons of the context menu by their index in the main frame's menu image list.
    std::function<QPixmap(int)> m_menuIcons;
    // The preview runner; tests replace it so that no modal dialog opens.
    std::function<void(const std::vector<std::string>&, int, QWidget*)> m_runPreview;

signals:
    void showNothing();
    void showFolder(CSiteFolder* folder);
    void showLink(CSiteLink* link);
    void propertyUpdateLock(bool locked);
    // A command of the pane for the main frame (New Link, Cut, Copy, Paste, moves, Delete).
    void commandRequested(int command);
    void focusTreeRequested();
    // An explorer drag was released on a folder row: that folder is now the album's selected
    // item and drop target, and the album tree is to import what the drag carries.
    void explorerDragDropped();

protected:
    void OnRowActivated(int row) override;
    void OnRowsSelected(int row) override;
    void OnContextMenuAt(const QPoint& globalPos) override;
    void OnFocusIn() override;
    bool OnKey(QKeyEvent* event) override;
    bool OnViewportMouse(QMouseEvent* event) override;

private:
    // ---- drag and drop (SiteListDrag.cpp)
    // Starts an album drag of the selected rows.
    void OnBegindrag();
    // The drag handling of a move or a left-button release over the list; true when it was a
    // drag's (the view itself must not see it).
    bool OnMouseMove(const QMouseEvent* event);
    bool OnLButtonUp(const QMouseEvent* event);
    // The folder id of the folder row at the global position, or -1.
    int FolderRowIdAt(const QPoint& globalPos) const;
    QWidget* CurrentViewport() const;

    void ShowRowProperties(int row);
    // The row alone selected, current and scrolled into view.
    void SelectOnly(int row);
    void ShowListContextMenu(int row, const QPoint& globalPos);
    void ClearRows();
    int LinkImage(const CSiteLink& link, int row);

    Album* m_pAlbum;
    bool m_bSortDescending = false;
    int m_nSortColumn = 0;
    CSiteFolder* m_pShownFolder = nullptr;
    TreeItemHandle m_hShownItem;
    int m_nFolderRows = 0;
    int m_nPressRow = -1; // where the left button went down, until a drag starts
    QPoint m_pressPos;
    std::unordered_map<const QStandardItem*, std::unique_ptr<CSiteItemRef>> m_records;
};
