// The edit commands of the album: new folder and link, cut, copy, paste, delete and the moves,
// in their album-tree and album-list forms.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Album.h"
#include "model/FolderPlacement.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// A copied item's label keeps this many characters.
constexpr std::size_t kCopiedLabelChars = 48;

// The label cut after its first kCopiedLabelChars characters (UTF-8: a character starts at
// every byte that is no continuation byte), never inside a character.
std::string CopiedLabel(const std::string& label)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if ((static_cast<unsigned char>(label[i]) & 0xC0) != 0x80 && chars++ == kCopiedLabelChars)
            return label.substr(0, i);
    }
    return label;
}

// An edit that would make the album deeper than an album file may be is refused, and says so.
void TellTooDeep()
{
    AppMessageBox(LoadResMessage(IDS_ALBUM_TOO_DEEP,
                                 "The folder cannot go there: the album would be more than %s folders deep.",
                                 {std::to_string(kMaxFolderLevels)}),
                  MB_OK);
}

bool LevelsFitOrTell(const AlbumTree& tree, TreeItemHandle parent, std::size_t levels)
{
    if (FolderLevelsFit(tree, parent, levels))
        return true;
    TellTooDeep();
    return false;
}

template <typename T>
bool Contains(const std::vector<T>& values, const T& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

CSiteLink* FindLink(CSiteFolder& folder, int id)
{
    for (const auto& link : folder.m_links)
        if (link->m_nId == id)
            return link.get();
    return nullptr;
}

// Moves item with its sub-tree into `to`, a new item made where it goes: every folder keeps its
// object, id and place among its siblings, every item its label and images. The old items are
// deleted once they own nothing.
void MoveItemInto(AlbumTree& tree, TreeItemHandle item, TreeItemHandle to)
{
    tree.SetFolder(to, tree.TakeFolder(item));
    // Its own stack: an album may be deeper than the call stack allows.
    std::vector<std::pair<TreeItemHandle, TreeItemHandle>> pending{{item, to}};
    while (!pending.empty()) {
        const auto [from, into] = pending.back();
        pending.pop_back();
        for (const TreeItemHandle child : tree.GetChildren(from)) {
            const TreeItemHandle moved = tree.InsertLast(into, tree.GetItemText(child), nullptr,
                                                         tree.GetItemImage(child), tree.GetItemSelectedImage(child));
            tree.SetFolder(moved, tree.TakeFolder(child));
            pending.push_back({child, moved});
        }
    }
    tree.DeleteItem(item);
}

// A cut folder pasted under target goes to its sorted place there, as a copy would, but moves
// rather than being copied; 0 when target is the folder or lies inside it.
int MoveFolderInto(AlbumTree& tree, TreeItemHandle target, TreeItemHandle source)
{
    if (!tree.IsAlive(target) || !tree.IsAlive(source) || target == source || tree.IsInSubtree(target, source))
        return 0;
    if (!FolderLevelsFit(tree, target, tree.SubtreeLevels(source)))
        return 0; // the album could not be opened again
    const TreeItemHandle moved = tree.InsertSorted(target, tree.GetItemText(source), nullptr,
                                                   tree.GetItemImage(source), tree.GetItemSelectedImage(source));
    if (moved.isNull())
        return 0;
    MoveItemInto(tree, source, moved);
    return 1;
}

} // namespace

void RemoveLinkById(CSiteFolder& folder, int id)
{
    auto& links = folder.m_links;
    const auto found = std::find_if(links.begin(), links.end(), [id](const auto& link) { return link->m_nId == id; });
    if (found == links.end())
        return;
    links.erase(found);
    for (const auto& link : links)
        if (link->m_nId > id)
            --link->m_nId;
    folder.m_nLinkCount = static_cast<int>(links.size());
}

TreeItemHandle Album::NewFolder()
{
    const TreeItemHandle parent = m_tree.GetSelectedItem();
    if (!m_tree.IsAlive(parent) || !LevelsFitOrTell(m_tree, parent, 1))
        return {};
    const int id = TakeFolderId();
    if (id < 0)
        return {};
    const std::string caption = LoadResString(IDS_NEW_FOLDER) + std::to_string(m_nNewFolderCount);
    auto folder = std::make_unique<CSiteFolder>();
    folder->m_nId = id;
    folder->m_strCaption = caption;
    const TreeItemHandle item = m_tree.InsertLast(parent, caption, std::move(folder));
    if (item.isNull())
        return {};
    ++m_nNewFolderCount;
    m_tree.SelectItem(item);
    SetModified(true);
    return item;
}

CSiteLink* Album::NewLink()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    CSiteFolder* folder = m_tree.GetFolder(item);
    if (!folder)
        return nullptr;
    auto link = std::make_unique<CSiteLink>();
    link->m_nId = static_cast<int>(folder->m_links.size());
    link->m_strCaption = LoadResString(IDS_NEW_LINK) + std::to_string(m_nNewLinkCount++);
    link->m_nLinkStyle = LNK_TEXT;
    CSiteLink* added = link.get();
    folder->m_links.push_back(std::move(link));
    folder->m_nLinkCount = static_cast<int>(folder->m_links.size());
    m_pListSink->LinkAdded(item, added);
    SetModified(true);
    return added;
}

void Album::CutFolder()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    if (!m_tree.IsAlive(item))
        return;
    m_clipboard.Clear();
    m_clipboard.m_nMode = CLIP_CUT;
    m_clipboard.m_hTreeItem = item;
}

void Album::CopyFolder()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    if (!m_tree.IsAlive(item))
        return;
    m_clipboard.Clear();
    m_clipboard.m_nMode = CLIP_COPY;
    m_clipboard.m_hTreeItem = item;
}

void Album::TakeListRows(CSiteClipboard& set, int mode, const std::vector<int>& folderIds,
                         const std::vector<int>& linkIds)
{
    set.Clear();
    set.m_bFromList = 1;
    set.m_nMode = mode;
    set.m_hListFolderItem = m_tree.GetSelectedItem();
    set.m_folderIds = folderIds;
    // Ids are positions that the next edit changes; the links themselves are remembered.
    if (CSiteFolder* folder = m_tree.GetFolder(set.m_hListFolderItem)) {
        for (const int id : linkIds) {
            const CSiteLink* link = FindLink(*folder, id);
            if (link && !Contains(set.m_linkIds, link->Serial()))
                set.m_linkIds.push_back(link->Serial());
        }
    }
}

bool Album::PasteItems()
{
    const ListRefillHold hold(*this); // the list is filled once, at the end
    CSiteClipboard& clip = *m_pActiveClipboard;
    const TreeItemHandle target = m_tree.GetSelectedItem();
    if (!m_tree.IsAlive(target))
        return false;

    if (clip.m_hTreeItem) {
        // The handle tells whether the item still exists; a folder with an empty caption is
        // pasted like any other.
        if (!m_tree.IsAlive(clip.m_hTreeItem)) {
            clip.Clear();
            return false;
        }
        const bool cut = clip.m_nMode == CLIP_CUT;
        const TreeItemHandle source = clip.m_hTreeItem;
        if (!m_tree.IsInSubtree(target, source) && !LevelsFitOrTell(m_tree, target, m_tree.SubtreeLevels(source)))
            return false;
        if (!(cut ? MoveFolderInto(m_tree, target, source) : CopyFolderInto(target, source)))
            return false;
        if (cut)
            clip.Clear();
    } else if (clip.m_bFromList) {
        const TreeItemHandle source = clip.m_hListFolderItem;
        if (!m_tree.IsAlive(source)) {
            clip.Clear();
            return false;
        }
        const bool cut = clip.m_nMode == CLIP_CUT;
        bool pasted = false;

        // Folders: the children are taken before any copy lands, so that a paste into the
        // source folder itself does not meet its own copies. A folder too deep for the target
        // stays where it is; the others go.
        std::vector<int> foundFolders;
        std::size_t remaining = clip.m_folderIds.size();
        bool tooDeep = false;
        for (const TreeItemHandle child : m_tree.GetChildren(source)) {
            if (remaining == 0)
                break;
            const CSiteFolder* folder = m_tree.GetFolder(child);
            if (!folder || !Contains(clip.m_folderIds, folder->m_nId))
                continue;
            --remaining;
            const int id = folder->m_nId;
            if (!m_tree.IsInSubtree(target, child) && !FolderLevelsFit(m_tree, target, m_tree.SubtreeLevels(child)))
                tooDeep = true;
            else if (cut ? MoveFolderInto(m_tree, target, child) : CopyFolderInto(target, child))
                pasted = true;
            foundFolders.push_back(id);
        }
        if (tooDeep)
            TellTooDeep();
        MoveListContents(clip.m_folderIds, foundFolders);

        // Links: only the source's links as they were before the paste are walked, so that
        // a paste into the source folder does not walk its own new copies.
        CSiteFolder* to = m_tree.GetFolder(target);
        CSiteFolder* from = m_tree.GetFolder(source);
        if (to && from) {
            std::vector<CSiteLink*> originals;
            for (const auto& link : from->m_links)
                originals.push_back(link.get());
            int next = static_cast<int>(to->m_links.size());
            std::vector<std::uint64_t> foundLinks;
            std::vector<CSiteLink*> taken;
            for (CSiteLink* link : originals) {
                if (!Contains(clip.m_linkIds, link->Serial()))
                    continue;
                auto copy = std::make_unique<CSiteLink>(*link);
                copy->m_nId = next++;
                to->m_links.push_back(std::move(copy));
                if (cut)
                    taken.push_back(link);
                foundLinks.push_back(link->Serial());
            }
            pasted = pasted || !foundLinks.empty();
            MoveListContents(clip.m_linkIds, foundLinks);
            to->RenumberLinks();
            auto& links = from->m_links;
            links.erase(std::remove_if(links.begin(), links.end(),
                                       [&taken](const auto& link) { return Contains<CSiteLink*>(taken, link.get()); }),
                        links.end());
            from->RenumberLinks();
        }
        if (!pasted)
            return false; // the clipboard keeps what nothing took
        if (cut)
            clip.Clear();
    } else {
        return false; // nothing on the clipboard
    }

    m_tree.Expand(target);
    ShowFolderInList(target);
    SetModified(true);
    return true;
}

bool Album::DeleteFolder()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    if (!m_tree.IsAlive(item) || item == m_tree.GetRootItem())
        return false;
    if (AppMessageBox(LoadResString(IDS_DELETE_ITEM), MB_YESNO) != IDYES)
        return false;
    m_tree.DeleteItem(item);
    SetModified(true);
    return true;
}

void Album::MoveFolderUp()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    const TreeItemHandle previous = m_tree.GetPrevSiblingItem(item);
    if (previous.isNull())
        return;
    if (MoveFolder(previous, item, true, true))
        SetModified(true);
}

void Album::MoveFolderDown()
{
    const TreeItemHandle item = m_tree.GetSelectedItem();
    const TreeItemHandle next = m_tree.GetNextSiblingItem(item);
    if (next.isNull())
        return;
    if (MoveFolder(item, next, false, true))
        SetModified(true);
}

int Album::CopyFolderInto(TreeItemHandle target, TreeItemHandle source)
{
    if (!m_tree.IsAlive(target) || !m_tree.IsAlive(source))
        return 0;
    if (target == source || m_tree.IsInSubtree(target, source) ||
        !FolderLevelsFit(m_tree, target, m_tree.SubtreeLevels(source)))
        return 0;
    return CopySubtree(source, target).isNull() ? 0 : 1;
}

bool Album::IsInSubtree(TreeItemHandle item, TreeItemHandle ancestor) const
{
    return m_tree.IsInSubtree(item, ancestor);
}

TreeItemHandle Album::CopySubtree(TreeItemHandle source, TreeItemHandle newParent)
{
    // Depth first in tree order with a stack of its own: an album may be deeper than the
    // call stack allows.
    struct Job {
        TreeItemHandle source;
        TreeItemHandle parent;
    };
    if (!FolderIdsLeft(m_tree.CountSubtree(source)))
        return {}; // no ids for the whole copy: nothing is copied
    std::vector<Job> jobs{{source, newParent}};
    TreeItemHandle top;
    while (!jobs.empty()) {
        const Job job = jobs.back();
        jobs.pop_back();
        if (!m_tree.IsAlive(job.source))
            continue;
        const std::string label = CopiedLabel(m_tree.GetItemText(job.source));
        std::unique_ptr<CSiteFolder> folder;
        if (const CSiteFolder* original = m_tree.GetFolder(job.source)) {
            folder = std::make_unique<CSiteFolder>(*original);
            folder->m_nId = TakeFolderId();
        }
        // The copy lands at its sorted place; inside it the sub-folders keep their order.
        const int image = m_tree.GetItemImage(job.source);
        const int selectedImage = m_tree.GetItemSelectedImage(job.source);
        const TreeItemHandle copy = top.isNull()
                                        ? m_tree.InsertSorted(job.parent, label, std::move(folder), image, selectedImage)
                                        : m_tree.InsertLast(job.parent, label, std::move(folder), image, selectedImage);
        if (copy.isNull())
            continue;
        if (top.isNull())
            top = copy;
        const std::vector<TreeItemHandle> children = m_tree.GetChildren(job.source);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            jobs.push_back({*child, copy});
    }
    return top;
}

int Album::MoveFolder(TreeItemHandle item, TreeItemHandle after, bool selectAfter, bool select)
{
    if (!m_tree.IsAlive(item) || !m_tree.IsAlive(after) || item == after || m_tree.IsInSubtree(after, item))
        return 0;
    const TreeItemHandle moved = m_tree.InsertAfter(after, m_tree.GetItemText(item), nullptr,
                                                    AlbumTree::IMAGE_FOLDER, AlbumTree::IMAGE_FOLDER_OPEN);
    if (moved.isNull())
        return 0;
    MoveItemInto(m_tree, item, moved);
    if (select)
        m_tree.SelectItem(selectAfter ? after : moved);
    return 1;
}

int Album::MoveChildFolder(int direction, int folderId)
{
    const ListRefillHold hold(*this); // the list is filled once, at the end
    const TreeItemHandle selected = m_tree.GetSelectedItem();
    const TreeItemHandle child = m_tree.FindChildByFolderId(selected, folderId);
    if (child.isNull())
        return 0;
    if (direction == 0) {
        const TreeItemHandle previous = m_tree.GetPrevSiblingItem(child);
        if (previous.isNull() || !MoveFolder(previous, child, true, false))
            return 0;
    } else if (direction == 1) {
        const TreeItemHandle next = m_tree.GetNextSiblingItem(child);
        if (next.isNull() || !MoveFolder(child, next, false, false))
            return 0;
    } else {
        return 0;
    }
    SetModified(true);
    ShowFolderInList(selected);
    return 1;
}

bool Album::MoveLink(int direction, int linkId)
{
    const TreeItemHandle selected = m_tree.GetSelectedItem();
    CSiteFolder* folder = m_tree.GetFolder(selected);
    if (!folder || (direction != 0 && direction != 1))
        return false;
    auto& links = folder->m_links;
    const auto found =
        std::find_if(links.begin(), links.end(), [linkId](const auto& link) { return link->m_nId == linkId; });
    if (found == links.end())
        return false;
    const auto other = direction == 0 ? found - (found == links.begin() ? 0 : 1) : found + 1;
    if (other == found || other == links.end())
        return false;
    std::swap((*found)->m_nId, (*other)->m_nId);
    std::iter_swap(found, other);
    // The new order is what the next save writes: an unsaved move must not be lost silently.
    SetModified(true);
    ShowFolderInList(selected);
    return true;
}

void Album::DeleteChildFolder(int folderId)
{
    const TreeItemHandle child = m_tree.FindChildByFolderId(m_tree.GetSelectedItem(), folderId);
    if (!child.isNull())
        m_tree.DeleteItem(child);
}

bool Album::DeleteListItems(const std::vector<int>& folderIds, const std::vector<int>& linkIds)
{
    const TreeItemHandle selected = m_tree.GetSelectedItem();
    const std::size_t count = folderIds.size() + linkIds.size();
    if (!m_tree.IsAlive(selected) || count == 0)
        return false;
    const unsigned text = count == 1 ? IDS_DELETE_ITEM : IDS_DELETE_ITEMS;
    if (AppMessageBox(LoadResString(text), MB_YESNO) != IDYES)
        return false;
    const ListRefillHold hold(*this); // the list is filled once, at the end
    for (const int id : folderIds)
        DeleteChildFolder(id);
    if (CSiteFolder* folder = m_tree.GetFolder(selected)) {
        // Each removal renumbers the later links, so the links are found before any goes; two
        // rows of one link (or of one id) free it once.
        std::vector<const CSiteLink*> doomed;
        for (const int id : linkIds) {
            const CSiteLink* link = FindLink(*folder, id);
            if (link && !Contains(doomed, link))
                doomed.push_back(link);
        }
        for (const CSiteLink* link : doomed)
            RemoveLinkById(*folder, link->m_nId);
    }
    SetModified(true);
    ShowFolderInList(selected);
    return true;
}

void Album::OpenChildFolder(int folderId)
{
    const TreeItemHandle child = m_tree.FindChildByFolderId(m_tree.GetSelectedItem(), folderId);
    if (child.isNull())
        return;
    m_tree.SelectItem(child);
    m_tree.Expand(child);
}

void Album::RefreshSelectedLabel()
{
    const TreeItemHandle selected = m_tree.GetSelectedItem();
    if (const CSiteFolder* folder = m_tree.GetFolder(selected))
        m_tree.SetItemText(selected, folder->m_strCaption);
}

void Album::RefreshChildLabel(int folderId)
{
    const TreeItemHandle child = m_tree.FindChildByFolderId(m_tree.GetSelectedItem(), folderId);
    if (const CSiteFolder* folder = m_tree.GetFolder(child))
        m_tree.SetItemText(child, folder->m_strCaption);
}

bool Album::ItemHasText(TreeItemHandle item) const
{
    return m_tree.IsAlive(item) && !m_tree.GetItemText(item).empty();
}

bool Album::IsNotRoot(TreeItemHandle item) const
{
    return m_tree.IsAlive(item) && item != m_tree.GetRootItem();
}

bool Album::CanPasteInto(TreeItemHandle item) const
{
    if (!m_tree.GetFolder(item))
        return false;
    const CSiteClipboard& clip = m_clipboard;
    if (clip.m_hTreeItem.isNull() && !clip.m_bFromList)
        return false;
    if (clip.m_hTreeItem == item)
        return false;
    if (clip.m_bFromList && clip.m_folderIds.empty() && clip.m_linkIds.empty())
        return false;
    return true;
}

bool Album::CanPasteIntoSelected() const
{
    return CanPasteInto(m_tree.GetSelectedItem());
}
