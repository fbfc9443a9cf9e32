// Command routing: the update rules, the dispatch of every command id, and the edit commands,
// which act on the album tree or the album list, whichever has the keyboard focus.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>

#include "controls/MenuXP.h"
#include "controls/DragFolderTreeCtrl.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileRecord.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/frame/TessavoDoc.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "model/Album.h"
#include "model/ConvertImages.h"
#include "model/SiteFolder.h"
#include "model/SiteItemRef.h"
#include "model/SiteLink.h"

using namespace cmd;

namespace {
// Gives ConvertImagesEnabled the path and type of each selected file row. The result is empty when
// there is no file list or nothing is selected, and a row for which Record returns null is
// skipped.
std::vector<ConvertRow> SelectedFileRows()
{
    std::vector<ConvertRow> rows;
    if (!g_pFileListView)
        return rows;
    for (int row : g_pFileListView->GetSelectedRows()) {
        if (const CFileRecord* record = g_pFileListView->Record(row))
            rows.push_back({record->m_strPath, record->m_strType});
    }
    return rows;
}

// A Qt scroll area, such as a tree or list, can have the focus itself or on its viewport, so both
// count as the window. Child widgets do not count. A null window matches nothing, so a missing
// pane is never equal to a null focus.
bool IsOwnWindow(const QWidget* focus, const QWidget* window)
{
    if (!window)
        return false;
    if (focus == window)
        return true;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(window);
    return area && focus == area->viewport();
}

// A pane has the focus only when the focus is in the pane's own window (for a list, the view
// it shows now); an editor inside it, such as a label editor, keeps its keys to itself.
bool IsTargetWindow(const QWidget* focus, const QWidget* pane)
{
    if (!pane || !focus)
        return false;
    if (IsOwnWindow(focus, pane))
        return true;
    // A thumbnail list has two inner views, and the focus may be in either, so each is tested
    // along with its viewport.
    const auto* list = qobject_cast<const CThumbnailListView*>(pane);
    return list && (IsOwnWindow(focus, list->ReportView()) || IsOwnWindow(focus, list->IconView()));
}

// qobject_cast turns a null widget into null, so having no focus at all does not count as a menu.
bool IsMenuWindow(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}
}  // namespace

// Runs on each application focus change and once from OnCreate. A null focus, as when the
// application loses it, leaves the previous value in place. m_lastFocus is a QPointer, so it
// becomes null by itself if that widget is destroyed.
void CMainFrame::RememberPaneFocus(QWidget* now)
{
    if (now && !IsMenuWindow(now))
        m_lastFocus = now;
}

// Maps the focus widget to the pane that the commands act on. Focus anywhere else, including a
// label editor inside a pane, gives None, and the cut, copy, paste, delete and move handlers below
// then do nothing.
FocusTarget CMainFrame::FocusedTarget() const
{
    const QWidget* focus = QApplication::focusWidget();
    // While the menu bar holds the keyboard (Alt, or after Esc) the commands follow the pane
    // that had it before.
    if (IsMenuWindow(focus))
        focus = m_lastFocus;
    if (IsTargetWindow(focus, m_siteTreeFocus))
        return FocusTarget::AlbumTree;
    if (IsTargetWindow(focus, m_siteListFocus))
        return FocusTarget::AlbumList;
    if (IsTargetWindow(focus, m_folderTreeFocus))
        return FocusTarget::FolderTree;
    if (IsTargetWindow(focus, m_fileListFocus))
        return FocusTarget::FileList;
    return FocusTarget::None;
}

// Collects the state that the update rules read: focus, tree selection, clipboard and list
// selection. It is built anew on each call and nothing is cached, so the rules see the state of
// that moment.
CommandContext CMainFrame::CurrentContext() const
{
    CommandContext c;
    c.focus = FocusedTarget();
    const Album& album = *m_album;
    const TreeItemHandle selected = album.Tree().GetSelectedItem();
    c.selectedHasData = album.Tree().GetFolder(selected) != nullptr;
    // Without the null test, an empty selection would compare equal to the root handle whenever
    // that is null too.
    c.selectedIsRoot = !selected.isNull() && selected == album.Tree().GetRootItem();
    c.clipboardPastable = album.CanPasteIntoSelected();
    // When there is no album list, these three fields keep the defaults of CommandContext.
    if (g_pSiteListView) {
        c.listSelectedCount = g_pSiteListView->GetSelectedCount();
        c.listFolderRowSelected = g_pSiteListView->IsFolderRowSelected();
        c.listPosition = g_pSiteListView->GetSelectionPosition();
    }
    c.convertAllowed = ConvertImagesEnabled(c.focus == FocusTarget::FileList, SelectedFileRows());
    c.dialogsAvailable = true;
    return c;
}

bool CMainFrame::IsCommandEnabledNow(unsigned id) const
{
    return IsCommandEnabled(id, CurrentContext());
}

// One context serves all menus and buttons, so they agree with each other. It runs at the end of
// OnCreate and RunCommand, and from the zero timer of ScheduleCommandUpdate, which merges a burst
// of events into one pass.
void CMainFrame::UpdateCommandUI()
{
    const CommandContext context = CurrentContext();
    for (CMenuXP* menu : m_menus) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            // Actions of another class, separators and titles have no command id to look up, so
            // they keep their state.
            auto* item = qobject_cast<CMenuXPItemData*>(action);
            if (item && !item->m_bSeparator && !item->m_bTitle)
                item->setEnabled(IsCommandEnabled(item->m_nID, context));
        }
    }
    // m_toolButtons is a multimap, so one command id may have several buttons, and each is set
    // here.
    for (const auto& [id, action] : m_toolButtons)
        action->setEnabled(IsCommandEnabled(id, context));
    SetChecked(ID_VIEW_STATUS_BAR, statusBar()->isVisible());
}

// Menus, tool bars and accelerators share this dispatch. The rule is checked again here because
// the enabled state on screen is refreshed from a timer and can lag behind the focus or selection.
// The document commands use m_pDocument directly, so SetDocument must come first.
void CMainFrame::RunCommand(unsigned id)
{
    // A disabled command does nothing, from its accelerator too.
    if (!IsCommandEnabledNow(id))
        return;
    switch (id) {
    case ID_FILE_NEW:
        m_pDocument->OnFileNew();
        break;
    case ID_FILE_OPEN:
        m_pDocument->OnFileOpen();
        break;
    case ID_FILE_CLOSE:
        OnFileClose();
        break;
    case ID_FILE_SAVE:
        m_pDocument->OnFileSave();
        break;
    case ID_FILE_SAVE_AS:
        m_pDocument->OnFileSaveAs();
        break;
    case ID_APP_EXIT:
        // Goes through closeEvent to OnClose, the same path as closing the window from its title
        // bar.
        close();
        break;
    case ID_NEW_FOLDER:
        OnNewFolder();
        break;
    case ID_NEW_LINK:
        OnNewLink();
        break;
    case ID_EDIT_CUT:
        OnEditCut();
        break;
    case ID_EDIT_COPY:
        OnEditCopy();
        break;
    case ID_EDIT_PASTE:
        OnEditPaste();
        break;
    case ID_DELETE:
        OnDelete();
        break;
    case ID_MOVE_UP:
        OnMoveUp();
        break;
    case ID_MOVE_DOWN:
        OnMoveDown();
        break;
    case ID_VIEW_LARGE_ICONS:
    case ID_VIEW_SMALL_ICONS:
    case ID_VIEW_LIST:
    case ID_VIEW_DETAILS:
    case ID_VIEW_THUMBNAILS:
        OnViewMode(id);
        break;
    case ID_REFRESH:
        OnRefresh();
        break;
    case ID_VIEW_TOOLBAR:
        OnViewToolbar();
        break;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case ID_VIEW_ALBUM_EXPLORER:
        OnViewAlbumExplorer();
        break;
    case ID_VIEW_FILE_EXPLORER:
        OnViewFileExplorer();
        break;
    case ID_VIEW_PROPERTY_PANE:
        OnViewPropertyPane();
        break;
    case ID_PREVIEW_WEB_PAGES:
        OnPreviewWebPages();
        break;
    case ID_EXPORT_WEB_PAGES:
        OnExportWebPages();
        break;
    case ID_EXPORT_PHOTO_ALBUM:
        OnExportPhotoAlbum();
        break;
    case ID_PREVIEW_PHOTO_ALBUM:
        OnPreviewPhotoAlbum();
        break;
    case ID_IMPORT_FOLDER:
        OnImportFolder();
        break;
    case ID_IMPORT_FILES:
        OnImportFiles();
        break;
    case ID_WEBSITE_PROPERTIES:
        OnWebsiteProperties();
        break;
    case ID_LAYOUT_PROPERTIES:
        OnLayoutProperties();
        break;
    case ID_ENVIRONMENT:
        OnEnvironment();
        break;
    case ID_CONVERT_IMAGES:
        OnConvertImages();
        break;
    case ID_HELP_CONTENTS:
        OnHelpContents();
        break;
    case ID_HOME_PAGE:
        OnHomePage();
        break;
    case ID_TIP_OF_THE_DAY:
        OnTipOfTheDay();
        break;
    case ID_APP_ABOUT:
        OnAppAbout();
        break;
    case ID_NEXT_PANE:
        // The argument is the direction: false for the next pane, true for the previous one.
        ActivateNextPane(false);
        break;
    case ID_PREV_PANE:
        ActivateNextPane(true);
        break;
    default:
        // Recent file ids are consecutive and OpenRecentFile counts from 1: id 285 gives 285 - 283
        // + 1 = 3, the third entry.
        if (id >= ID_RECENT_FILE1 && id <= ID_RECENT_FILE4)
            OpenRecentFile(int(id - ID_RECENT_FILE1) + 1);
        break;
    }
    // The command may have changed the selection, clipboard or focus, so the rules are applied at
    // once instead of waiting for the next event.
    UpdateCommandUI();
}

// ---- edit commands: the album tree first, then the album list

void CMainFrame::OnNewFolder()
{
    // The focus plays no part here. The tree pane handles the command when it exists; otherwise
    // the album is changed directly.
    if (g_pSiteTree)
        g_pSiteTree->NewFolder();
    else
        m_album->NewFolder();
}

void CMainFrame::OnNewLink()
{
    if (g_pSiteTree)
        g_pSiteTree->NewLink();
    else
        m_album->NewLink();
}

void CMainFrame::OnEditCut()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree) {
        m_album->CutFolder();
    } else if (focus == FocusTarget::AlbumList) {
        // The list can hold folders and links together, so the selection is split into two id
        // lists. TakeListRows receives both with the album's clipboard and the CLIP_CUT mark.
        std::vector<int> folderIds, linkIds;
        g_pSiteListView->GetSelectionIds(folderIds, linkIds);
        m_album->TakeListRows(m_album->m_clipboard, CLIP_CUT, folderIds, linkIds);
    }
}

void CMainFrame::OnEditCopy()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree) {
        m_album->CopyFolder();
    } else if (focus == FocusTarget::AlbumList) {
        std::vector<int> folderIds, linkIds;
        g_pSiteListView->GetSelectionIds(folderIds, linkIds);
        // Differs from the cut only in the CLIP_COPY mark.
        m_album->TakeListRows(m_album->m_clipboard, CLIP_COPY, folderIds, linkIds);
    }
}

void CMainFrame::OnEditPaste()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree)
        m_album->PasteItems();
    else if (focus == FocusTarget::AlbumList)
        g_pSiteListView->PasteSelection();
}

void CMainFrame::OnDelete()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree) {
        m_album->DeleteFolder();
    } else if (focus == FocusTarget::AlbumList) {
        g_pSiteListView->DeleteSelection();
    }
}

// The argument of MoveLink is the direction: 0 here for up, 1 in OnMoveDown for down.
void CMainFrame::OnMoveUp()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree)
        m_album->MoveFolderUp();
    else if (focus == FocusTarget::AlbumList)
        g_pSiteListView->MoveLink(0);
}

void CMainFrame::OnMoveDown()
{
    const FocusTarget focus = FocusedTarget();
    if (focus == FocusTarget::AlbumTree)
        m_album->MoveFolderDown();
    else if (focus == FocusTarget::AlbumList)
        g_pSiteListView->MoveLink(1);
}

// The marks are one set for both lists: they show the mode chosen last for either.
void CMainFrame::OnViewMode(unsigned id)
{
    const FocusTarget focus = FocusedTarget();
    CThumbnailListView* list = nullptr;
    if (focus == FocusTarget::AlbumList)
        list = g_pSiteListView;
    else if (focus == FocusTarget::FileList)
        list = g_pFileListView;
    // With the focus outside both lists nothing changes, and the check marks stay as they were.
    if (!list)
        return;
    // SetThumbnailMode is called through each list's own class, while SetListStyle goes through
    // the shared base pointer.
    auto setThumbnails = [&](bool on) {
        if (focus == FocusTarget::AlbumList)
            g_pSiteListView->SetThumbnailMode(on);
        else
            g_pFileListView->SetThumbnailMode(on);
    };
    switch (id) {
    case ID_VIEW_LARGE_ICONS:
        list->SetListStyle(CThumbnailListView::LVS_ICON);
        setThumbnails(false);
        break;
    case ID_VIEW_SMALL_ICONS:
        list->SetListStyle(CThumbnailListView::LVS_SMALLICON);
        setThumbnails(false);
        break;
    case ID_VIEW_LIST:
        list->SetListStyle(CThumbnailListView::LVS_LIST);
        setThumbnails(false);
        break;
    case ID_VIEW_DETAILS:
        list->SetListStyle(CThumbnailListView::LVS_REPORT);
        setThumbnails(false);
        break;
    // RunCommand sends five ids here and four have cases above, so this is ID_VIEW_THUMBNAILS. The
    // list style is not touched.
    default:
        setThumbnails(true);
        break;
    }
    // Sets one mark and clears the other four: after ID_VIEW_LIST only the List item is checked.
    for (unsigned mode : {ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST, ID_VIEW_DETAILS, ID_VIEW_THUMBNAILS})
        SetChecked(mode, mode == id);
}

// Acts on the folder tree whatever pane has the focus.
void CMainFrame::OnRefresh()
{
    if (g_pFileTreeView)
        g_pFileTreeView->Refresh();
}

// Ctrl+A: the file list's rows from the file explorer, the album list's from the album panes.
void CMainFrame::OnSelectAll()
{
    // Called from eventFilter on the key press, not through RunCommand, so no update rule is
    // consulted. The key then still reaches the focused widget, so a text field or label editor,
    // which gives None here, does its own select all.
    CThumbnailListView* target = nullptr;
    switch (FocusedTarget()) {
    case FocusTarget::FolderTree:
        // The target was decided before the focus moves. Moving it from the tree to the list makes
        // the commands that follow, such as copy or delete, act on the selected rows and not on
        // the tree's folder.
        if (m_fileListFocus)
            m_fileListFocus->setFocus();
        target = g_pFileListView;
        break;
    case FocusTarget::FileList:
        target = g_pFileListView;
        break;
    case FocusTarget::AlbumTree:
        if (m_siteListFocus)
            m_siteListFocus->setFocus();
        target = g_pSiteListView;
        break;
    case FocusTarget::AlbumList:
        target = g_pSiteListView;
        break;
    case FocusTarget::None:
        break;
    }
    // Null when the focus is in none of the four panes or the list does not exist.
    if (!target)
        return;
    target->SelectAllRows();
}
