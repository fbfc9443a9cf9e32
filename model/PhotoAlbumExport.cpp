// The photo-album export: every picture of the album in pre-order, numbered with eight digits,
// each folder's pictures preceded by a title picture, and the viewer with its language files
// beside them, so that the folder can be burnt to a disc and shown by the viewer.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/EnvSetting.h"
#include "model/ImageHelpers.h"
#include "model/ViewerProgram.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"
#include "platform/ShellHelpers.h"
#include "platform/UiServices.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNumberWidth = 8;

bool FileHasContent(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// The copied viewer must run from the album folder whatever the copy kept.
void MakeExecutable(const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec)))
        fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
}

} // namespace

bool Album::ExportPhotoAlbum(std::string& folder)
{
    if (!ConfirmExportFolder(folder))
        return false;

    m_strExportFolder = folder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';

    std::error_code ec;
    fs::create_directory(folder + "lang", ec); // failures show up as skipped files
    fs::create_directory(folder + "image", ec);
    const std::string imageFolder = folder + "image";

    CopyProgramFile(folder, kViewerProgramName);
    MakeExecutable(folder + kViewerProgramName);
    CopyProgramFile(folder, "lang/lumeno.sch");
    CopyProgramFile(folder, "lang/lumeno.tch");

    const TreeItemHandle root = m_tree.GetRootItem();
    if (!root || !m_tree.GetFolder(root))
        return false;
    {
        WaitCursor wait;
        int number = 0;
        ExportAlbumFolder(root, imageFolder, &number);
        WriteAutorun(1);
    }
    m_bAlbumOutdated = false;
    return true;
}

void Album::ExportAlbumFolder(TreeItemHandle item, const std::string& imageFolder, int* number)
{
    // Pre-order with an explicit stack, so a very deep album cannot exhaust the call stack.
    std::vector<TreeItemHandle> pending{item};
    while (!pending.empty()) {
        const TreeItemHandle current = pending.back();
        pending.pop_back();
        const CSiteFolder* folder = m_tree.GetFolder(current);
        if (!folder)
            continue;

        const std::string title = JoinPath(imageFolder, PadNumber((*number)++, kNumberWidth, "") + ".jpg");
        RenderTextImage(folder->m_strCaption, folder->m_strDesc, title);

        for (const auto& link : folder->m_links) {
            int format = -1;
            if (!ImageFormatFromExtension(link->m_strUrl, &format))
                continue;
            const std::string stem = JoinPath(imageFolder, PadNumber((*number)++, kNumberWidth, "") + ".");
            // A web address keeps its number but is not fetched: the number stays a gap.
            if (ClassifyLinkTarget(link->m_strUrl) != LTK_URL)
                ExportAlbumImage(stem, link->m_strUrl);
        }

        const std::vector<TreeItemHandle> children = m_tree.GetChildren(current);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

void Album::ExportAlbumImage(const std::string& destinationStem, const std::string& source)
{
    const std::string from = NormalizeSeparators(source);
    // The extension as the link writes it, its case kept.
    const std::string name = fs::path(from).filename().string();
    const std::size_t dot = name.rfind('.');
    const std::string destination = destinationStem + (dot == std::string::npos ? std::string() : name.substr(dot + 1));

    const int maxX = theEnvSetting.m_nExportMaxX;
    const int maxY = theEnvSetting.m_nExportMaxY;
    int format = -1;
    if (!theEnvSetting.HasExportLimit() || !ImageFormatFromExtension(from, &format)) {
        CopyFileOverwrite(from, destination);
        return;
    }
    try {
        KitImage picture;
        if (!picture.Load(from, format) || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) {
            CopyFileOverwrite(from, destination);
            return;
        }
        const int w = picture.GetWidth();
        const int h = picture.GetHeight();
        if (w <= maxX && h <= maxY) {
            CopyFileOverwrite(from, destination);
            return;
        }
        const double s = std::min(static_cast<double>(maxX) / w, static_cast<double>(maxY) / h);
        // A very long, thin picture keeps at least one pixel on its short side.
        const int nw = std::max(1, static_cast<int>(w * s));
        const int nh = std::max(1, static_cast<int>(h * s));
        if (picture.Resample(nw, nh, 1) && picture.Save(destination, format) && FileHasContent(destination))
            return;
    } catch (const std::exception&) {
        // Out of memory on a huge picture: the picture goes over as it is.
    }
    // A format the kit cannot write keeps the picture in the album, unshrunk.
    CopyFileOverwrite(from, destination);
}
