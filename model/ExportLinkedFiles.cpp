#include "model/ExportLinkedFiles.h"

#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "model/AlbumLineRules.h"
#include "model/AlbumTree.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"

namespace fs = std::filesystem;

namespace {

std::string LowerAscii(std::string text)
{
    albumfile::AsciiLowerInPlace(text);
    return text;
}

} // namespace

std::string ResolvedFilePath(const std::string& path)
{
    const fs::path p(NormalizeSeparators(path));
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(p, ec);
    if (ec || canonical.empty())
        return p.lexically_normal().generic_string();
    return canonical.generic_string();
}

bool IsWebExportOwnFile(const std::string& relative)
{
    static const std::regex own(
        R"((index|main[1-9][0-9]*|d(0|[1-9][0-9]*)[pi](0|[1-9][0-9]*))\.htm|autorun\.(inf|exe)|ie\.ico)");
    return std::regex_match(LowerAscii(relative), own);
}

void ExportLinkedFiles::Reset(const std::string& folder)
{
    m_folder = ResolvedFilePath(folder);
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
    m_files.clear();
    m_stems.clear();
    m_atOwnFiles.clear();
}

bool ExportLinkedFiles::Inside(const std::string& resolved, std::string& relative) const
{
    if (m_folder.empty() || resolved.empty() || !IsPathInside(resolved, m_folder))
        return false;
    relative = fs::path(resolved).lexically_relative(fs::path(m_folder)).generic_string();
    if (relative == ".")
        relative.clear();
    return true;
}

void ExportLinkedFiles::Add(const std::string& path)
{
    std::string relative;
    if (path.empty() || ClassifyLinkTarget(path) == LTK_URL || !Inside(ResolvedFilePath(path), relative))
        return;
    const std::string lower = LowerAscii(relative);
    if (m_files.insert(lower).second && IsWebExportOwnFile(lower))
        m_atOwnFiles.push_back(path);
    const std::size_t slash = lower.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : lower.substr(0, slash);
    const std::string name = slash == std::string::npos ? lower : lower.substr(slash + 1);
    m_stems.insert(JoinPath(folder, name.substr(0, name.find('.'))));
}

void ExportLinkedFiles::AddAlbum(const AlbumTree& tree)
{
    // Every folder of the tree, without recursion (an album may be very deep).
    std::vector<TreeItemHandle> pending = tree.GetChildren(TreeItemHandle());
    while (!pending.empty()) {
        const TreeItemHandle item = pending.back();
        pending.pop_back();
        if (const CSiteFolder* folder = tree.GetFolder(item)) {
            Add(folder->m_strUrl);
            Add(folder->m_strLinkImage);
            for (const auto& link : folder->m_links) {
                if (!link)
                    continue;
                Add(link->m_strUrl);
                Add(link->m_strLinkImage);
            }
        }
        for (TreeItemHandle child : tree.GetChildren(item))
            pending.push_back(child);
    }
}

void ExportLinkedFiles::AddRecords(const CWebsiteProperty& site, const CLayoutProperty& layout)
{
    Add(site.m_general.m_szBgSoundPath.str());
    Add(site.m_background.m_szBgImagePath.str());
    Add(layout.m_main.m_szBgImage.str());
    for (int area = AREA_HEAD; area <= AREA_IMAGE_NAVI; ++area)
        if (const CAreaProperty* a = layout.AreaByIndex(area))
            Add(a->m_szBgImage.str());
}

bool ExportLinkedFiles::Holds(const std::string& relative) const
{
    return m_files.count(LowerAscii(relative)) != 0;
}

bool ExportLinkedFiles::HoldsNumberName(const std::string& relativeFolder, const std::string& stem) const
{
    return m_stems.count(LowerAscii(JoinPath(relativeFolder, stem))) != 0;
}
