// A set of album items taken by Cut, Copy or an album drag: either one tree folder
// (m_hTreeItem) or rows of the album list (ids within the folder of m_hListFolderItem). It
// holds ids and tree item handles, never pointers; a paste finds the objects again and checks
// that the items are still alive. Owned by the Album. Used on the album's (user-interface) thread.
#pragma once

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
    std::vector<int> m_linkIds;
};

// Empties the target, appends the source's entries in order, then empties the source.
void MoveListContents(std::vector<int>& target, std::vector<int>& source);
