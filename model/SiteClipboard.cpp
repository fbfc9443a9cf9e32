/*
 * Empties the set; swapping with temporaries also releases the id lists' memory, which clear()
 * would keep.
 */
#include "model/SiteClipboard.h"

void CSiteClipboard::Clear()
{
    m_nMode = CLIP_COPY;
    m_bFromList = 0;
    m_hTreeItem = {};
    m_hListFolderItem = {};
    std::vector<int>().swap(m_folderIds);
    std::vector<std::uint64_t>().swap(m_linkIds);
}
