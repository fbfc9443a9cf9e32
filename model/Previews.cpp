// The previews: export when the album changed since the last export, then open the result
// (the site's first page, one folder's first page, or the photo album's viewer); after a failed
// opening, one more export and one more try at what that export wrote, wherever the user put it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "model/Album.h"
#include "model/ViewerProgram.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace fs = std::filesystem;

namespace {

std::string AbsolutePath(const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// The desktop's opener reports success for a missing file, so a missing page counts as a
// failed opening here.
bool OpenExportedPage(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    return uiServices().shellOpen(AbsolutePath(path));
}

bool SameBytes(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    std::ifstream fa(a, std::ios::binary);
    std::ifstream fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Starts the viewer of an exported album. Only the viewer this program ships is started: a
// program of the same name left in the folder by anyone else counts as a failed opening.
bool StartExportedViewer(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return false;
    if (!SameBytes(path, JoinPath(ProgramFolder(), kViewerProgramName)))
        return false;
    return uiServices().startProgram(AbsolutePath(path), {});
}

// The second try failed as well: the user learns which file did not open.
void ReportNotOpened(const std::string& path)
{
    AppMessageBox(LoadResString(IDS_CANNOT_OPEN_FILE) + "\n" + path, MB_OK);
}

} // namespace

// Each try opens the file in the folder of the export that ran last: a retry export may have
// gone into another folder than the one the first try looked in.
std::string Album::PreviewWebPages()
{
    std::string folder;
    if (m_bWebPagesOutdated && !ExportWebPages(folder, true))
        return std::string();
    const auto page = [this] {
        return m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, "index.htm");
    };
    if (!OpenExportedPage(page())) {
        if (!ExportWebPages(folder, true))
            return std::string();
        if (!OpenExportedPage(page()))
            ReportNotOpened(page());
    }
    return m_strExportFolder;
}

std::string Album::PreviewPhotoAlbum()
{
    std::string folder;
    if (m_bAlbumOutdated && !ExportPhotoAlbum(folder))
        return std::string();
    const auto viewer = [this] {
        return m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, kViewerProgramName);
    };
    if (!StartExportedViewer(viewer())) {
        if (!ExportPhotoAlbum(folder))
            return std::string();
        if (!StartExportedViewer(viewer()))
            ReportNotOpened(viewer());
    }
    return m_strExportFolder;
}

void Album::OnPreviewSelectedFolder()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    const CSiteFolder* selected = m_tree.GetFolder(item);
    if (!selected)
        return;
    const std::string name = "d" + std::to_string(selected->m_nId) + "p0.htm";
    const auto page = [this, &name] {
        return m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, name);
    };
    std::string folder;
    // An export from one folder leaves the pages outdated, so each preview exports again.
    if (m_bWebPagesOutdated && !ExportWebPages(folder, false))
        return;
    if (!OpenExportedPage(page()) && ExportWebPages(folder, false) && !OpenExportedPage(page()))
        ReportNotOpened(page());
}
