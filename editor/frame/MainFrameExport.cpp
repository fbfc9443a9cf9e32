// Exports, previews, imports, the property sheets, the environment dialog and the Help menu:
// thin handlers around the album's operations and the dialogs.
#include <QDir>
#include <QString>

#include "controls/DragFolderTreeCtrl.h"

#include "editor/dialogs/EditorDialogs.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileRecord.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/HelpCommands.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrame.h"
#include "model/Album.h"
#include "model/ConvertImages.h"
#include "model/EnvSetting.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"

namespace {
constexpr unsigned IDS_SELECT_IMPORT_FOLDER = 170;
constexpr const char* kImportFilesFilter =
    "All Files (*.*)|*.*|Html Files (*.htm)|*.htm|Html Files (*.html)|*.html|Gif Files (*.gif)|*.gif|"
    "JPEG Files (*.jpg)|*.jpg|MP3 Files (*.mp3)|*.mp3|Zip files (*.zip)|*.zip||";
}  // namespace

// After an export into the folder that the file explorer shows, the file list is filled again.
void CMainFrame::RefreshFileListIfShowing(const std::string& folder)
{
    if (folder.empty() || !g_pFileTreeView || !g_pFileListView)
        return;
    // The folder selected in the folder tree is the one the list shows.
    std::string shown;
    if (!g_pFileTreeView->FolderTree()->GetSelectedFolderPath(shown))
        return;
    // A typed "/x/" is the folder "/x"; names compare exactly, as the file system does.
    if (QDir::cleanPath(QString::fromLocal8Bit(shown)) == QDir::cleanPath(QString::fromLocal8Bit(folder)))
        g_pFileListView->Refresh();
}

void CMainFrame::OnPreviewWebPages()
{
    RefreshFileListIfShowing(m_album->PreviewWebPages());
}

void CMainFrame::OnExportWebPages()
{
    std::string folder;
    if (m_album->ExportWebPages(folder, false))
        RefreshFileListIfShowing(folder);
}

void CMainFrame::OnExportPhotoAlbum()
{
    std::string folder;
    m_album->ExportPhotoAlbum(folder);
}

void CMainFrame::OnPreviewPhotoAlbum()
{
    RefreshFileListIfShowing(m_album->PreviewPhotoAlbum());
}

void CMainFrame::OnImportFolder()
{
    WaitCursor wait;
    const std::string folder = BrowseForFolder(LoadResString(IDS_SELECT_IMPORT_FOLDER));
    if (!folder.empty())
        m_album->ImportPath(folder);
}

// The file dialog has no name buffer to overflow, so any number of files can be chosen.
void CMainFrame::OnImportFiles()
{
    WaitCursor wait;
    const std::vector<std::string> files =
        uiServices().openFileNames(std::string(), std::string(), kImportFilesFilter, true);
    if (files.empty())
        return;
    m_album->ListSink().LockListDrawing(true);
    m_album->ImportFiles(files);
    m_album->ListSink().LockListDrawing(false);
}

void CMainFrame::OnConvertImages()
{
    if (!g_pFileListView)
        return;
    std::vector<std::string> paths;
    for (int row : g_pFileListView->GetSelectedRows()) {
        if (const CFileRecord* record = g_pFileListView->Record(row))
            paths.push_back(record->m_strPath);
    }
    RunConvertImages(
        paths,
        [this](const std::string& sourceFolder, ConvertTarget& target) {
            return RunConvertImagesDialog(this, sourceFolder, target);
        },
        [] { g_pFileListView->Refresh(); });
}

void CMainFrame::OnHelpContents()
{
    OpenHelpContents();
}

void CMainFrame::OnHomePage()
{
    OpenHomePage();
}

void CMainFrame::OnWebsiteProperties()
{
    if (RunWebsitePropertiesSheet(this))
        m_album->SetModified(true);
}

void CMainFrame::OnLayoutProperties()
{
    if (RunLayoutPropertiesSheet(this))
        m_album->SetModified(true);
}

// OK stores the values and marks both exports outdated, also when nothing changed.
void CMainFrame::OnEnvironment()
{
    CEnvSetting setting = theEnvSetting;
    if (!RunEnvironmentDialog(this, setting))
        return;
    theEnvSetting = setting;
    if (SaveEnvSettings(theEnvSetting))
        m_album->SetExportNeeded(true);
}

void CMainFrame::OnTipOfTheDay()
{
    ShowTipOfTheDay(nullptr);
}

void CMainFrame::OnAppAbout()
{
    ShowAboutBox(this);
}
