// Album files, recent files and the close of the frame.
#include <QCloseEvent>
#include <QString>

#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/frame/TessavoDoc.h"
#include "model/Album.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {
// An album file opened but could not be read.
void ReportCannotReadAlbum(const std::string& path)
{
    AppMessageBox(LoadResMessage(IDS_CANNOT_READ_ALBUM, "Cannot read the album file %s.", {PathForMessage(path)}),
                  MB_OK);
}
}  // namespace

void CMainFrame::UpdateFrameTitle()
{
    const std::string title = m_pDocument ? m_pDocument->GetTitle() : LoadResString(IDS_UNTITLED);
    setWindowTitle(QString::fromLocal8Bit(FrameTitle(title, CTessavoDoc::TemplateField(0))));
}

void CMainFrame::EndLabelEdits()
{
    if (g_pSiteTree)
        g_pSiteTree->EndLabelEdit();
    if (g_pSiteListView)
        g_pSiteListView->EndLabelEdit();
}

void CMainFrame::ResetAlbum()
{
    m_album->NewAlbum();
    m_strAlbumPath.clear();
    theWebsiteProperty.Reset(true);
    theLayoutProperty.Reset();
}

// A reader that has told the user why the file is no album is not contradicted by a second
// message.
void CMainFrame::ReportUnreadAlbum(const std::string& path)
{
    if (!m_album->LoadWasReported())
        ReportCannotReadAlbum(path);
}

// The reader replaces both property records when it reads the file and resets them when it
// rejects it; a file that does not open leaves the whole album as it was.
bool CMainFrame::OpenAlbum(const std::string& path)
{
    m_strAlbumPath = path;
    if (m_album->LoadAlbum(path)) {
        AddRecentFile(path);
        return true;
    }
    m_strAlbumPath.clear();
    ReportUnreadAlbum(path);
    return false;
}

// A failed save leaves the album where it was: a later save goes there, not to the failed path.
bool CMainFrame::SaveAlbum(const std::string& path)
{
    if (!m_album->SaveAlbum(path))
        return false;
    m_strAlbumPath = path;
    return true;
}

// A modified album is offered for saving first; Cancel, or a save that fails, keeps it.
void CMainFrame::OnFileClose()
{
    EndLabelEdits();
    if (m_pDocument && !m_pDocument->SaveModified())
        return;
    ResetAlbum();
    if (m_pDocument)
        m_pDocument->SetPathName(std::string());
}

int CMainFrame::QuerySaveChanges()
{
    if (!m_album->IsModified())
        return 1;
    switch (AppMessageBox(LoadResString(IDS_SAVE_CHANGES), MB_YESNOCANCEL)) {
    case IDYES:
        return 0;
    case IDNO:
        return 1;
    default:
        return 2;
    }
}

bool CMainFrame::SaveBeforeOpening()
{
    const int answer = QuerySaveChanges();
    if (answer == 2)
        return false;
    if (answer == 1)
        return true;
    // Saved where the title says; an album without a file is given a name first. A save that
    // fails keeps the album.
    return m_pDocument ? m_pDocument->DoSave(m_pDocument->GetPathName()) : SaveAlbum(m_strAlbumPath);
}

void CMainFrame::OpenAlbumFromFileList(const std::string& path)
{
    EndLabelEdits();
    if (path.empty() || path == m_strAlbumPath)
        return;
    if (!SaveBeforeOpening())
        return;
    // The question has been asked: the document opens without asking its own. The load gives
    // both property records the file's values (or resets them when the file is no album); a
    // file that does not open changes nothing.
    if (m_pDocument)
        m_pDocument->OpenDocumentFile(path, false);
    else
        OpenAlbum(path);
}

void CMainFrame::OpenRecentFile(int i)
{
    if (i < 1 || i > kRecentFileCount || m_recentFiles[i - 1].empty())
        return;
    EndLabelEdits();
    const std::string path = m_recentFiles[i - 1];
    // A file that cannot be read leaves the list before anything of the open album changes.
    if (!CTessavoDoc::CanOpenFile(path)) {
        RemoveRecentFile(i - 1);
        ReportCannotReadAlbum(path);
        return;
    }
    if (!SaveBeforeOpening())
        return;
    m_strAlbumPath = path;
    if (m_album->LoadAlbum(path)) {
        if (m_pDocument)
            m_pDocument->SetPathName(path);
        AddRecentFile(path);
        return;
    }
    // A file that is no album: the reader has left a new album, which is untitled.
    m_strAlbumPath.clear();
    if (m_pDocument)
        m_pDocument->SetPathName(std::string());
    RemoveRecentFile(i - 1);
    ReportUnreadAlbum(path);
}

// File names differ by letter case here, so paths compare exactly.
void CMainFrame::AddRecentFile(const std::string& path)
{
    RecentFileArray& r = m_recentFiles;
    if (path == r[0])
        return;
    if (path == r[1]) {
        r[1] = r[0];
    } else if (path == r[2]) {
        r[2] = r[1];
        r[1] = r[0];
    } else {
        r[3] = r[2];
        r[2] = r[1];
        r[1] = r[0];
    }
    r[0] = path;
    BuildFileMenu(false);
}

void CMainFrame::RemoveRecentFile(int i)
{
    if (i < 0 || i >= kRecentFileCount)
        return;
    RecentFileArray& r = m_recentFiles;
    r[i].clear();
    if (r[0].empty()) {
        r[0] = r[1];
        r[1] = r[2];
        r[2] = r[3];
        r[3].clear();
    }
    if (r[1].empty()) {
        r[1] = r[2];
        r[2] = r[3];
        r[3].clear();
    }
    if (r[2].empty()) {
        r[2] = r[3];
        r[3].clear();
    }
    BuildFileMenu(false);
}

bool CMainFrame::SaveRecentFiles()
{
    RecentFileList files;
    for (int i = 0; i < kRecentFileCount; ++i)
        files[i] = m_recentFiles[i];
    return ::SaveRecentFiles(files);
}

// The settings stay in effect for this run; the user learns once that the next start will not
// have them, not at every later write that fails the same way.
void CMainFrame::ReportIfSettingsNotStored(bool stored)
{
    if (stored || m_bSettingsNotStoredReported)
        return;
    m_bSettingsNotStoredReported = true;
    AppMessageBox(LoadResMessage(IDS_SETTINGS_NOT_STORED,
                                 "The settings could not be stored in %s.\nChanges made in this run will not be there "
                                 "at the next start.",
                                 {PathForMessage(Settings::StoreFile())}),
                  MB_OK);
}

// Recent files and the pane layout are stored first, so they stay stored when the user then
// cancels the save question.
void CMainFrame::OnClose(QCloseEvent* event)
{
    EndLabelEdits();
    m_bClosing = true;
    bool stored = SaveRecentFiles();
    int album = 1, file = 1, prop = 1;
    if (GetPaneVisibility(album, file, prop)) {
        PaneVisibility panes;
        panes.albumExplorer = album != 0;
        panes.fileExplorer = file != 0;
        panes.propertyWnd = prop != 0;
        stored = SavePaneVisibility(panes) && stored;
    }
    ReportIfSettingsNotStored(stored);
    if (m_pDocument && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    if (m_pDocument)
        m_pDocument->OnCloseDocument();
    event->accept();
}
