// The previews: export when the album changed since the last export, then open the result
// (the site's first page, one folder's first page, or the photo album's viewer); after a failed
// opening, one more export and one more try.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "model/Album.h"
#include "model/ViewerProgram.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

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

} // namespace

std::string Album::PreviewWebPages()
{
    std::string folder;
    if (m_bWebPagesOutdated && !ExportWebPages(folder, true))
        return std::string();
    const std::string path = m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, "index.htm");
    if (!OpenExportedPage(path)) {
        if (!ExportWebPages(folder, true))
            return std::string();
        OpenExportedPage(path);
    }
    return m_strExportFolder;
}

std::string Album::PreviewPhotoAlbum()
{
    std::string folder;
    if (m_bAlbumOutdated && !ExportPhotoAlbum(folder))
        return std::string();
    const std::string path = m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, kViewerProgramName);
    if (!StartExportedViewer(path)) {
        if (!ExportPhotoAlbum(folder))
            return std::string();
        StartExportedViewer(path);
    }
    return m_strExportFolder;
}

void Album::OnPreviewSelectedFolder()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    const CSiteFolder* selected = m_tree.GetFolder(item);
    if (!selected)
        return;
    const int id = selected->m_nId;
    std::string folder;
    // An export from one folder leaves the pages outdated, so each preview exports again.
    if (m_bWebPagesOutdated && !ExportWebPages(folder, false))
        return;
    const std::string page = "d" + std::to_string(id) + "p0.htm";
    const std::string path = m_strExportFolder.empty() ? std::string() : JoinPath(m_strExportFolder, page);
    if (!OpenExportedPage(path) && ExportWebPages(folder, false))
        OpenExportedPage(path);
}
