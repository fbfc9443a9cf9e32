// The file explorer's folder tree under its "File Explorer" caption bar. Selecting a folder
// fills the file list with it and shows the folder in the property pane; a folder dragged out
// of the tree can be dropped on the album panes. Created by the main frame; user-interface
// thread only.
#pragma once

#include <string>

#include <QPersistentModelIndex>
#include <QWidget>

#include "editor/explorer/FileRecord.h"

class CCaptionBar;
class CDragFolderTreeCtrl;
class CFileListView;

class CFileTreeView : public QWidget {
    Q_OBJECT

public:
    CFileTreeView(QWidget* parent, CFileListView* fileList);

    // Fills the tree from the desktop; the frame calls it once.
    void Populate();
    // Fills the tree again (Refresh command); the file list shows its folder again, or nothing
    // when that folder is gone.
    void Refresh();
    // Selects the child of the parent item whose folder path is path (the exact case first), once
    // more after reading the parent's folder again when none matches; nothing when the item is
    // gone or no child matches.
    void SelectChildByPath(const QPersistentModelIndex& parentItem, const std::string& path);
    // The path of the folder being dragged out of the tree; empty when none or virtual.
    std::string GetSelectedPath() const;

    CDragFolderTreeCtrl* FolderTree() const { return m_pFolderTree; }
    CCaptionBar* CaptionBar() const { return m_pCaptionBar; }
    const CFileRecord& FolderRecord() const { return m_folderRecord; }

signals:
    void showFile(const CFileRecord* record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSelchangedFolderTree(const QString& path);

    CDragFolderTreeCtrl* m_pFolderTree = nullptr;
    CCaptionBar* m_pCaptionBar = nullptr;
    CFileRecord m_folderRecord;
    CFileListView* m_pFileList = nullptr;
};
