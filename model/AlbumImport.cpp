// Import of disk folders and files into the album.
//
// Linux rules: a folder's entries are taken in name order, case-insensitively; only regular
// files (also through a link) and real directories are taken, so a link to a directory is not
// followed (a link loop would never end) and FIFOs or devices never become links. Hidden
// entries (names that begin with ".") are taken like any other.
//
// A caption made from a file name holds it as page text, since captions go into the pages as
// HTML: only what a browser would read otherwise is escaped ("<", ">", and "&" where it would
// start a character reference), so the editor shows the name as it is. Captions the user types
// stay raw.
// A folder given as a link to "/" or to a folder above the user's home is ignored like the
// root itself: importing it would walk the whole disk. So is a pseudo file system (/proc and
// the like), which holds no user files.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "model/Album.h"
#include "model/CharacterReference.h"
#include "model/EnvSetting.h"
#include "platform/Paths.h"
#include "platform/PseudoFileSystem.h"
#include "platform/SharedHelpers.h"
#include "platform/UiServices.h"

namespace fs = std::filesystem;

namespace {

enum class EntryKind { None, File, Folder };

std::string CaptionFromName(const std::string& name)
{
    return PageTextFromName(name);
}

// A link to "/" or to one of the folders that hold the user's home.
bool IsLinkToRootOrAboveHome(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(fs::path(path), ec)))
        return false;
    const fs::path target = fs::canonical(fs::path(path), ec);
    if (ec)
        return false;
    if (target == target.root_path())
        return true;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return false;
    const fs::path homePath = fs::weakly_canonical(fs::path(home), ec);
    if (ec)
        return false;
    // Component-wise: the home lies inside the target.
    auto h = homePath.begin();
    for (auto t = target.begin(); t != target.end(); ++t, ++h)
        if (h == homePath.end() || *h != *t)
            return false;
    return h != homePath.end();
}

struct FoundEntry {
    EntryKind kind = EntryKind::None;
    std::string name; // the last component
};

// The search for one named path: it must name an entry of its own (a path ending in "/", such
// as "/", names none) that is a regular file or a directory.
FoundEntry SearchPath(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return {};
    const fs::path p(path);
    std::string name = p.filename().string();
    if (name.empty())
        return {};
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec)
        return {};
    if (fs::is_directory(st))
        return {EntryKind::Folder, std::move(name)};
    if (fs::is_regular_file(st))
        return {EntryKind::File, std::move(name)};
    return {};
}

// Kind of an entry met inside an imported folder; links to directories are not followed.
EntryKind KindOfFolderEntry(const std::string& path)
{
    std::error_code ec;
    const fs::file_status lst = fs::symlink_status(path, ec);
    if (ec)
        return EntryKind::None;
    if (fs::is_directory(lst))
        return EntryKind::Folder;
    if (fs::is_symlink(lst)) {
        const fs::file_status st = fs::status(path, ec);
        return !ec && fs::is_regular_file(st) ? EntryKind::File : EntryKind::None;
    }
    return fs::is_regular_file(lst) ? EntryKind::File : EntryKind::None;
}

} // namespace

CSiteLink* Album::AppendFileLink(CSiteFolder& folder, const std::string& path, const std::string& name)
{
    auto link = std::make_unique<CSiteLink>();
    if (theEnvSetting.m_bFileNameAsLinkText)
        link->m_strCaption = CaptionFromName(name);
    link->m_nId = static_cast<int>(folder.m_links.size());
    link->m_strUrl = path;
    if (ClassifyLinkTarget(path) == LTK_IMAGE) {
        link->m_nLinkStyle = LNK_IMAGE;
    } else {
        link->m_nLinkStyle = LNK_TEXT;
        link->m_strCaption = CaptionFromName(name);
    }
    CSiteLink* added = link.get();
    folder.m_links.push_back(std::move(link));
    ++folder.m_nLinkCount;
    return added;
}

TreeItemHandle Album::AddImportedFolder(TreeItemHandle parent, const std::string& name)
{
    if (!FolderLevelsFit(m_tree, parent, 1))
        return {}; // deeper folders of the disk are left out
    const int id = TakeFolderId();
    if (id < 0)
        return {};
    auto folder = std::make_unique<CSiteFolder>();
    folder->m_nId = id;
    folder->m_strCaption = CaptionFromName(name);
    // The label is the caption, as it is when the album is read back.
    const std::string label = folder->m_strCaption;
    return m_tree.InsertLast(parent, label, std::move(folder), AlbumTree::IMAGE_FOLDER, AlbumTree::IMAGE_FOLDER_OPEN);
}

void Album::ImportPath(const std::string& path)
{
    WaitCursor wait;
    const TreeItemHandle target = m_tree.GetSelectedItem();
    if (!m_tree.GetFolder(target))
        return;
    const FoundEntry entry = SearchPath(path);
    if (entry.kind == EntryKind::None || IsLinkToRootOrAboveHome(path))
        return;
    if (entry.kind == EntryKind::Folder)
        AddFolderTree(path, target);
    else
        AddPathToFolder(path, target);

    m_tree.Expand(target);
    m_pListSink->FocusTree();
    m_tree.SelectItem(target);
    ShowFolderInList(target);
}

void Album::ImportFiles(const std::vector<std::string>& paths)
{
    const TreeItemHandle target = m_tree.GetSelectedItem();
    for (const std::string& path : paths) {
        if (!path.empty())
            AddPathToFolder(path, target);
    }
}

void Album::ImportDroppedFile(const std::string& path)
{
    if (!m_tree.IsAlive(m_hDropTarget) || path.empty())
        return;
    m_tree.SelectItem(m_hDropTarget);
    AddPathToFolder(path, m_hDropTarget);
}

void Album::ImportDroppedFolder(const std::string& path)
{
    if (!m_tree.IsAlive(m_hDropTarget))
        return;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A folder that can give nothing leaves the album as it was, as the root does.
    if (name.empty() || IsLinkToRootOrAboveHome(path) || IsPseudoFileSystemFolder(path))
        return;
    const TreeItemHandle item = AddImportedFolder(m_hDropTarget, name);
    if (item.isNull())
        return;
    m_tree.SelectItem(item);
    ImportPath(path);
    SetModified(true);
}

void Album::AddPathToFolder(const std::string& path, TreeItemHandle item)
{
    CSiteFolder* folder = m_tree.GetFolder(item);
    if (!folder)
        return;
    const FoundEntry entry = SearchPath(path);
    if (entry.kind != EntryKind::File)
        return;
    CSiteLink* link = AppendFileLink(*folder, path, entry.name);
    m_pListSink->LinkAdded(item, link);
    SetModified(true);
}

void Album::AddFolderTree(const std::string& folder, TreeItemHandle item)
{
    ListDrawingLock lock(*m_pListSink);
    AddFolderTreeLevel(folder, item);
}

void Album::AddFolderTreeLevel(const std::string& folderPath, TreeItemHandle item)
{
    // Pseudo file systems hold no user files and never end.
    if (!m_tree.GetFolder(item) || IsPseudoFileSystemFolder(folderPath))
        return;
    for (const std::string& name : ListFolderSorted(folderPath, ListKind::All)) {
        if (name.empty() || name == "." || name == "..")
            continue;
        const std::string full = JoinPath(folderPath, name);
        switch (KindOfFolderEntry(full)) {
        case EntryKind::Folder:
            AddFolderTreeLevel(full, AddImportedFolder(item, name));
            break;
        case EntryKind::File: {
            CSiteFolder* folder = m_tree.GetFolder(item);
            m_pListSink->LinkAdded(item, AppendFileLink(*folder, full, name));
            break;
        }
        case EntryKind::None:
            continue;
        }
        SetModified(true);
    }
}
