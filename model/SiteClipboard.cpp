#include "model/SiteClipboard.h"

void CSiteClipboard::Clear()
{
    m_nMode = CLIP_COPY;
    m_bFromList = 0;
    m_hTreeItem = {};
    m_hListFolderItem = {};
    std::vector<int>().swap(m_folderIds);
    std::vector<int>().swap(m_linkIds);
}

void MoveListContents(std::vector<int>& target, std::vector<int>& source)
{
    if (&target == &source)
        return;
    target = std::move(source);
    source.clear();
}
