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
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {
constexpr const char* kImportFilesFilter =
    "All Files (*.*)|*.*|Html Files (*.htm)|*.htm|Html Files (*.html)|*.html|Gif Files (*.gif)|*.gif|"
    "JPEG Files (*.jpg)|*.jpg|MP3 Files (*.mp3)|*.mp3|Zip files (*.zip)|*.zip||";
constexpr const char* kImportDefaultExtension = "www";
// Bytes of the file-name buffer of Import files.
constexpr std::size_t kImportNameBufferSize = 102400;

// Whether the chosen names fit the buffer as the open dialog fills it: one file as its path;
// several as their folder (no closing "/" but for the root), then each name, each with its
// zero byte, and a closing zero byte.
bool ImportNamesFit(const std::vector<std::string>& files)
{
    std::size_t needed = 1;
    if (files.size() == 1) {
        needed += files.front().size() + 1;
    } else {
        const std::string& first = files.front();
        const std::size_t slash = first.find_last_of('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        needed += (nameStart > 1 ? nameStart - 1 : nameStart) + 1;
        for (const std::string& file : files) {
            const bool inFolder = file.compare(0, nameStart, first, 0, nameStart) == 0;
            needed += (inFolder ? file.size() - nameStart : file.size()) + 1;
        }
    }
    return needed <= kImportNameBufferSize;
}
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

// A failure inside the import ends the command without a message; the guards unlock the list
// and restore the cursor on every way out.
void CMainFrame::OnImportFiles()
{
    WaitCursor wait;
    try {
        const std::vector<std::string> files = uiServices().openFileNames(
            std::string(), std::string(), kImportFilesFilter, true, kImportDefaultExtension);
        if (files.empty())
            return;
        if (!ImportNamesFit(files)) {
            AppMessageBox(LoadResString(IDS_TOO_MANY_FILES), MB_OK);
            return;
        }
        ListDrawingLock lock(m_album->ListSink());
        m_album->ImportFiles(files);
    } catch (...) {
    }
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

// OK marks both exports outdated, also when nothing changed, and also when the values cannot
// be stored: they are in effect for this run all the same.
void CMainFrame::OnEnvironment()
{
    CEnvSetting setting = theEnvSetting;
    if (!RunEnvironmentDialog(this, setting))
        return;
    theEnvSetting = setting;
    ReportIfSettingsNotStored(SaveEnvSettings(theEnvSetting));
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
