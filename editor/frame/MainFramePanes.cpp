// Creation of the five panes, one function per pane, the wiring between them, and the keys
// that move between them.
#include <iterator>

#include <QApplication>

#include "controls/DragFolderTreeCtrl.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/propform/PropertyFormView.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/frame/TessavoDoc.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

QWidget* CMainFrame::CreateSiteTreePane(QWidget* parent)
{
    auto* view = new CSiteTreeView(parent, m_album.get());
    g_pSiteTreeView = view;
    g_pSiteTree = view->GetTree();
    CSiteTreeViewInner* tree = view->GetTree();
    m_siteTreeFocus = tree;
    tree->m_menuIcons = [this](int index) { return MenuIcon(index); };
    // The explorer panes are made after this one: the drops look them up when they happen.
    tree->m_explorerFolderPath = [] { return g_pFileTreeView ? g_pFileTreeView->GetSelectedPath() : std::string(); };
    tree->m_importFileListSelection = [] {
        if (g_pFileListView)
            g_pFileListView->ImportSelection();
    };
    connect(tree, &CSiteTreeViewInner::commandRequested, this, [this](int id) { RunCommand(unsigned(id)); });
    return view;
}

QWidget* CMainFrame::CreateSiteListPane(QWidget* parent)
{
    auto* view = new CSiteListView(parent, m_album.get());
    g_pSiteListView = view;
    m_siteListFocus = view;
    view->m_menuIcons = [this](int index) { return MenuIcon(index); };
    // Explorer drops on a folder row import as drops on the tree do.
    if (g_pSiteTree)
        connect(view, &CSiteListView::explorerDragDropped, g_pSiteTree, &CSiteTreeViewInner::DropExplorerDrag);
    connect(view, &CSiteListView::commandRequested, this, [this](int id) { RunCommand(unsigned(id)); });
    connect(view, &CSiteListView::focusTreeRequested, this, [this] {
        if (m_siteTreeFocus)
            m_siteTreeFocus->setFocus();
    });
    // The album has already given the new link its row; that row takes the new label.
    if (g_pSiteTree)
        connect(g_pSiteTree, &CSiteTreeViewInner::linkCreated, view, &CSiteListView::EditLinkRow);
    return view;
}

// The file list is made before the folder tree, which fills it.
QWidget* CMainFrame::CreateFileListPane(QWidget* parent)
{
    auto* view = new CFileListView(parent, m_album.get());
    g_pFileListView = view;
    m_fileListFocus = view;
    view->SetMenuIconSource([this](int index) { return MenuIcon(index); });
    connect(view, &CFileListView::openAlbumFile, this, &CMainFrame::OpenAlbumFromFileList);
    connect(view, &CFileListView::convertImages, this, [this] { RunCommand(cmd::ID_CONVERT_IMAGES); });
    return view;
}

QWidget* CMainFrame::CreateFileTreePane(QWidget* parent)
{
    auto* view = new CFileTreeView(parent, g_pFileListView);
    g_pFileTreeView = view;
    m_folderTreeFocus = view->FolderTree();
    if (g_pFileListView)
        g_pFileListView->SetFileTree(view);
    return view;
}

QWidget* CMainFrame::CreatePropertyPane(QWidget* parent)
{
    auto* view = new CPropertyFormView(parent, m_album.get());
    g_pPropertyFormView = view;
    if (auto* list = g_pSiteListView) {
        connect(list, &CSiteListView::showNothing, view, &CPropertyFormView::ShowNothing);
        connect(list, &CSiteListView::showFolder, view, &CPropertyFormView::ShowFolder);
        connect(list, &CSiteListView::showLink, view, &CPropertyFormView::ShowLink);
        connect(list, &CSiteListView::propertyUpdateLock, view, &CPropertyFormView::SetUpdateLocked);
        connect(view, &CPropertyFormView::refreshSelectedRowRequested, list, &CSiteListView::RefreshSelectedRow);
        connect(view, &CPropertyFormView::selectSiblingLinkRequested, list, &CSiteListView::SelectSiblingLink);
    }
    if (auto* list = g_pFileListView) {
        connect(list, &CFileListView::showFile, view, &CPropertyFormView::ShowFile);
        connect(list, &CFileListView::showNothing, view, &CPropertyFormView::ShowNothing);
        connect(list, &CFileListView::propertyUpdateLock, view, &CPropertyFormView::SetUpdateLocked);
    }
    if (auto* tree = g_pFileTreeView)
        connect(tree, &CFileTreeView::showFile, view, &CPropertyFormView::ShowFile);
    return view;
}

// F6 and Shift+F6: the focus goes round the five panes in their order (album tree, album list,
// folder tree, file list, property pane), skipping panes that are hidden, not every widget.
void CMainFrame::ActivateNextPane(bool previous)
{
    QWidget* const panes[] = {GetSiteTreeView(), GetSiteListView(), GetFileTreeView(), GetFileListView(),
                              GetPropertyFormView()};
    constexpr int count = int(std::size(panes));
    auto focusTarget = [&](int i) -> QWidget* {
        QWidget* pane = panes[i];
        if (!pane || !pane->isVisible())
            return nullptr;
        QWidget* const known[] = {m_siteTreeFocus, m_siteListFocus, m_folderTreeFocus, m_fileListFocus, nullptr};
        if (known[i])
            return known[i]->isVisible() && known[i]->isEnabled() ? known[i] : nullptr;
        // The property pane: its first control that takes the focus from the keyboard, or the
        // pane itself while it shows nothing, as a form view takes the focus.
        for (QWidget* w = pane->nextInFocusChain(); w && w != pane; w = w->nextInFocusChain()) {
            if (pane->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                return w;
        }
        return pane;
    };

    int current = -1;
    if (QWidget* focus = QApplication::focusWidget()) {
        for (int i = 0; i < count; ++i) {
            if (panes[i] && (panes[i] == focus || panes[i]->isAncestorOf(focus)))
                current = i;
        }
    }
    const int step = previous ? count - 1 : 1;
    int i = current < 0 ? (previous ? 0 : count - 1) : current;
    for (int tried = 0; tried < count; ++tried) {
        i = (i + step) % count;
        if (QWidget* target = focusTarget(i)) {
            target->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}
