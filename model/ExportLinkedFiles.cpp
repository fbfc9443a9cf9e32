/*
 * Gathers the files an album links that lie inside the export folder, so that an export can avoid
 * overwriting them. Reset must come first, because every path is judged against the folder it
 * sets; the album's links and backgrounds are then added, and the queries follow. A linked path
 * counts under two names, where it stands and where it leads, since either could be written over.
 * Names are compared with their case folded, while the original spelling is kept for messages and
 * disk tests.
 */
#include "model/ExportLinkedFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "model/AlbumTree.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"

namespace fs = std::filesystem;

namespace {

// The path as the disk resolves it; as written (made whole) when that cannot be found out.
std::string Resolved(const fs::path& p)
{
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and accepts a missing
    // rest, so a linked file that is gone still gets a path.
    const fs::path canonical = fs::weakly_canonical(p, ec);
    if (ec || canonical.empty())
        return p.lexically_normal().generic_string();
    return canonical.generic_string();
}

bool Stands(const std::string& path)
{
    // lstat does not follow links, so a link whose target is missing still counts as standing
    // there.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The place of the file at path (ExportLinkedFiles::File::place).
std::string FilePlacePath(const std::string& path)
{
    const fs::path p(NormalizeSeparators(path));
    const fs::path name = p.filename();
    // "x/.." and "x/." name a folder through its parent: no name of their own stands there.
    if (name.empty() || name == "." || name == "..")
        return Resolved(p);
    // Only the parent is resolved and the last name is kept. If /a/l leads to /b, then
    // /a/l/pic.jpg has its place at /b/pic.jpg, even when pic.jpg is itself a link.
    const fs::path parent = p.parent_path();
    return JoinPath(Resolved(parent.empty() ? fs::path(".") : parent), name.string());
}

} // namespace

std::string ResolvedFilePath(const std::string& path)
{
    return Resolved(fs::path(NormalizeSeparators(path)));
}

void ExportLinkedFiles::Reset(const std::string& folder)
{
    m_folder = ResolvedFilePath(folder);
    // The size test keeps the root folder "/" from becoming empty, which Inside would take as no
    // folder set.
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
    // The remembered files hold paths relative to the former folder, so they must go too.
    m_files.clear();
    m_places.clear();
    m_held.clear();
    m_stems.clear();
}

bool ExportLinkedFiles::Inside(const std::string& resolved, std::string& relative) const
{
    if (m_folder.empty() || resolved.empty() || !IsPathInside(resolved, m_folder))
        return false;
    relative = fs::path(resolved).lexically_relative(fs::path(m_folder)).generic_string();
    // The export folder itself does not count as a file inside it.
    return !relative.empty() && relative != ".";
}

const ExportLinkedFiles::File& ExportLinkedFiles::Of(const std::string& path) const
{
    // Each path is resolved on disk once; later changes there go unseen until Reset.
    auto known = m_files.find(path);
    if (known != m_files.end())
        return known->second;
    File file;
    file.resolved = ResolvedFilePath(path);
    file.place = FilePlacePath(path);
    // The place is tried first, so it decides the inside path when both names lie in the folder.
    if (!Inside(file.place, file.inside) && !Inside(file.resolved, file.inside))
        file.inside.clear();
    return m_files.emplace(path, std::move(file)).first->second;
}

void ExportLinkedFiles::Hold(const std::string& relative, const std::string& onDisk)
{
    const std::string key = FoldCase(relative);
    if (!m_held.insert(key).second)
        return;
    m_places.emplace_back(relative, onDisk);
    const std::size_t slash = key.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    // The name is cut at its first dot, after the folder is split off so that dots in folder names
    // do no harm: "sub/12.a.jpg" is held as "sub/12".
    m_stems.insert(JoinPath(folder, name.substr(0, name.find('.'))));
}

void ExportLinkedFiles::Add(const std::string& path)
{
    if (path.empty() || ClassifyLinkTarget(path) == LTK_URL)
        return;
    const File& file = Of(path);
    // Both names count: the link where it stands, and the file it leads to.
    std::string relative;
    if (Inside(file.place, relative))
        Hold(relative, file.place);
    // For a file reached through no link both names are the same, and Hold ignores the second.
    if (Inside(file.resolved, relative))
        Hold(relative, file.resolved);
}

void ExportLinkedFiles::AddAlbum(const AlbumTree& tree)
{
    // Every folder of the tree in pre-order, without recursion (an album may be very deep).
    std::vector<TreeItemHandle> pending = tree.GetChildren(TreeItemHandle());
    // Items are taken from the back, so siblings go in reversed to come out in album order. That
    // order decides which file FirstStandingAt reports.
    std::reverse(pending.begin(), pending.end());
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
        const std::vector<TreeItemHandle> children = tree.GetChildren(item);
        pending.insert(pending.end(), children.rbegin(), children.rend());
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
    return m_held.count(FoldCase(relative)) != 0;
}

bool ExportLinkedFiles::HoldsNumberName(const std::string& relativeFolder, const std::string& stem) const
{
    // Matches whatever the extension: a held "sub/12.jpg" also blocks the stem "12" in "sub". A
    // stem with a dot in it finds nothing, as stored stems end before the first dot.
    return m_stems.count(FoldCase(JoinPath(relativeFolder, stem))) != 0;
}

std::string ExportLinkedFiles::FirstStandingAt(const std::function<bool(const std::string&)>& writesOwn) const
{
    // Only a file that is there can be lost; a linked name with nothing at it is written freely.
    for (const auto& [relative, onDisk] : m_places)
        if (writesOwn(FoldCase(relative)) && Stands(onDisk))
            return relative;
    return std::string();
}

std::string LinkedOwnFileMessage(const std::string& path)
{
    return "The album links " + PathForMessage(path) +
           ", where the export writes a file of its own. Choose another folder.";
}
