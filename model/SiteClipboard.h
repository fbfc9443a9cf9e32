// A set of album items taken by Cut, Copy or an album drag: either one tree folder
// (m_hTreeItem) or rows of the album list (folder ids and link serials within the folder of
// m_hListFolderItem). It holds ids, serials and tree item handles, never pointers; a paste
// finds the objects again and checks that they are still there. Owned by the Album. Used on the album's (user-interface) thread.
#pragma once

#include <cstdint>
#include <vector>

#include "model/SiteEnums.h"
#include "model/TreeItemHandle.h"

class CSiteClipboard {
public:
    CSiteClipboard() { Clear(); }

    // Mode, list flag and both handles back to 0; both id lists emptied.
    void Clear();

    int m_nMode = CLIP_COPY;
    int m_bFromList = 0;
    TreeItemHandle m_hTreeItem;
    TreeItemHandle m_hListFolderItem;
    std::vector<int> m_folderIds;
    // The links taken, by CSiteLink::Serial: their ids change with every delete, move and sort.
    std::vector<std::uint64_t> m_linkIds;
};

// Empties the target, appends the source's entries in order, then empties the source.
template <typename T>
void MoveListContents(std::vector<T>& target, std::vector<T>& source)
{
    if (&target == &source)
        return;
    target = std::move(source);
    source.clear();
}
