// The file explorer's list: the entries of the folder selected in the folder tree, with name,
// size, type and time columns, sorting by any column, preview of pictures, opening of album
// files and documents, and dragging of entries onto the album panes. Each row owns its
// CFileRecord. Created by the main frame; user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPersistentModelIndex>
#include <QPoint>

#include "editor/explorer/FileRecord.h"
#include "editor/explorer/ThumbnailListView.h"

class Album;
class CFileTreeView;
class QPixmap;

class CFileListView : public CThumbnailListView {
    Q_OBJECT

public:
    // The album receives the entries imported by a drop (may be null in tests).
    CFileListView(QWidget* parent, Album* album);
    ~CFileListView() override;

    void SetFileTree(CFileTreeView* tree) { m_pFileTree = tree; }
    // Icons of the context menu by their index in the main frame's menu image list.
    void SetMenuIconSource(std::function<QPixmap(int)> source) { m_menuIcons = std::move(source); }

    void FillFromFolder(const std::string& folder, const QPersistentModelIndex& treeItem);
    void Refresh();
    // No rows and no folder (the folder shown is gone).
    void Empty();
    void SetThumbnailMode(bool on);
    // Hands every selected row to the album, top to bottom: folders as folders, files as files.
    void ImportSelection();
    // The picture rows' paths, and the position among them of the first selected row (0 when
    // that row is no picture).
    void CollectPreviewImages(std::vector<std::string>& list, int& current) const;
    // Sorts by column in the present direction, then flips the direction.
    void OnColumnClick(int column) override;
    void SortRows();

    CFileRecord* Record(int row) const;
    const std::string& CurrentFolder() const { return m_strCurrentFolder; }
    const QPersistentModelIndex& CurrentTreeItem() const { return m_currentTreeItem; }
    int SortColumn() const { return m_nSortColumn; }
    int SortDirection() const { return m_nSortDirection; }

    // Double-click on a row (also called by tests): folders open in the tree, pictures in the
    // preview, album files through openAlbumFile, everything else through the shell.
    void OpenRow(int row);
    // The preview runner; tests replace it so that no modal dialog opens.
    std::function<void(const std::vector<std::string>&, int, QWidget*)> m_runPreview;

signals:
    void showFile(const CFileRecord* record);
    void showNothing();
    // The property pane ignores show requests while true (the list is being filled).
    void propertyUpdateLock(bool locked);
    // An album file other than the one that is open should be opened (the frame asks to save).
    void openAlbumFile(const std::string& path);
    void convertImages();

protected:
    void OnRowActivated(int row) override;
    void OnRowsSelected(int firstRow) override;
    void OnContextMenuAt(const QPoint& globalPos) override;
    void OnFocusIn() override;
    bool OnViewportMouse(QMouseEvent* event) override;

private:
    void ShowSelectionProperties(int changedRow);
    void ShowContextMenu(const QPoint& globalPos);

    int m_nSortDirection = 0;
    int m_nSortColumn = 0;
    std::string m_strCurrentFolder;
    QPersistentModelIndex m_currentTreeItem;
    std::unordered_map<const QStandardItem*, std::unique_ptr<CFileRecord>> m_records;
    CFileTreeView* m_pFileTree = nullptr;
    Album* m_pAlbum = nullptr;
    std::function<QPixmap(int)> m_menuIcons;
    QPoint m_pressPos;
    int m_nPressRow = -1;
};
