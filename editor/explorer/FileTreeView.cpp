#include "editor/explorer/FileTreeView.h"

#include <strings.h>

#include <QResizeEvent>

#include "controls/CaptionBar.h"
#include "controls/DragFolderTreeCtrl.h"
#include "editor/explorer/FileListView.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "resources/ResourceIds.h"

CFileTreeView::CFileTreeView(QWidget* parent, CFileListView* fileList) : QWidget(parent), m_pFileList(fileList)
{
    m_pFolderTree = new CDragFolderTreeCtrl(this);
    m_pFolderTree->setObjectName(QStringLiteral("folderTree"));
    m_pCaptionBar = new CCaptionBar(this);
    m_pCaptionBar->SetColors(CLR_CAPTION_DARK, CLR_CAPTION_LIGHT);
    m_pCaptionBar->SetText(LoadResString(IDS_FILE_EXPLORER));
    connect(m_pFolderTree, &CFolderTreeCtrl::folderSelected, this, &CFileTreeView::OnSelchangedFolderTree);
}

void CFileTreeView::Populate() { m_pFolderTree->Populate(); }

void CFileTreeView::Refresh()
{
    WaitCursor wait;
    // The list's rows point into the tree: it shows its folder again when that is still there
    // (the tree selects it and the list follows), else it empties.
    QTreeWidgetItem* shown = nullptr;
    if (m_pFileList && m_pFileList->CurrentTreeItem().isValid())
        shown = m_pFolderTree->itemFromIndex(m_pFileList->CurrentTreeItem());
    m_pFolderTree->setUpdatesEnabled(false);
    m_pFolderTree->Populate(shown);
    m_pFolderTree->setUpdatesEnabled(true);
    std::string path;
    if (m_pFileList && !m_pFolderTree->GetSelectedFolderPath(path))
        m_pFileList->Empty();
}

void CFileTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pCaptionBar->setGeometry(0, 0, width(), 18);
    m_pFolderTree->setGeometry(0, 19, width(), std::max(height() - 19, 0));
}

void CFileTreeView::OnSelchangedFolderTree(const QString& folderPath)
{
    const std::string path = folderPath.toLocal8Bit().toStdString();
    QTreeWidgetItem* item = m_pFolderTree->currentItem();
    if (!path.empty() && m_pFileList) {
        QModelIndex index = item ? m_pFolderTree->indexFromItem(item) : QModelIndex();
        m_pFileList->FillFromFolder(path, QPersistentModelIndex(index));
    }
    std::size_t slash = path.find_last_of('/');
    m_folderRecord.m_strName = slash == std::string::npos ? path : path.substr(slash + 1);
    m_folderRecord.m_strPath = path;
    emit showFile(&m_folderRecord);
}

void CFileTreeView::SelectChildByPath(const QPersistentModelIndex& parentItem, const std::string& path)
{
    // The tree may have been filled anew since the row was made: its item is then gone.
    if (!parentItem.isValid() || parentItem.model() != m_pFolderTree->model())
        return;
    QTreeWidgetItem* parent = m_pFolderTree->itemFromIndex(parentItem);
    if (!parent)
        return;
    // A folder's children are read on its first selection, which has happened for a listed one.
    // The tree may keep a trailing "/" on some paths; compare without it.
    auto bare = [](std::string p) {
        while (p.size() > 1 && p.back() == '/')
            p.pop_back();
        return p;
    };
    const std::string wanted = bare(path);
    // Names differ in case only on this file system: the exact match wins over a caseless one.
    auto find = [&]() -> QTreeWidgetItem* {
        QTreeWidgetItem* caseless = nullptr;
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* child = parent->child(i);
            std::string childPath;
            if (!m_pFolderTree->GetItemFolderPath(child, childPath))
                continue;
            childPath = bare(childPath);
            if (childPath == wanted)
                return child;
            if (!caseless && strcasecmp(childPath.c_str(), wanted.c_str()) == 0)
                caseless = child;
        }
        return caseless;
    };
    QTreeWidgetItem* child = find();
    // A folder made after the children were read (an export, a conversion) is read now.
    if (!child) {
        m_pFolderTree->ReadChildrenAgain(parent);
        child = find();
    }
    if (child)
        m_pFolderTree->setCurrentItem(child);
}

std::string CFileTreeView::GetSelectedPath() const { return m_pFolderTree->DraggedFolderPath(); }
