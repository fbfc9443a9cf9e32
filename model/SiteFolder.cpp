/*
 * Copies a folder together with its links, and brings the link count and ids back in step with the
 * list.
 */
#include "model/SiteFolder.h"

CSiteFolder::CSiteFolder(const CSiteFolder& other)
    : m_nId(other.m_nId),
      m_strCaption(other.m_strCaption),
      m_strDesc(other.m_strDesc),
      m_strUrl(other.m_strUrl),
      m_nRows(other.m_nRows),
      m_nCols(other.m_nCols),
      m_strLinkImage(other.m_strLinkImage),
      m_nPosStyle(other.m_nPosStyle),
      m_nLinkStyle(other.m_nLinkStyle),
      m_nLinkCount(static_cast<int>(other.m_links.size()))
{
    m_links.reserve(other.m_links.size());
    // The list holds unique_ptrs, so each link is cloned; a clone keeps its id but draws a new
    // serial.
    for (const auto& link : other.m_links)
        m_links.push_back(std::make_unique<CSiteLink>(*link));
}

void CSiteFolder::RenumberLinks()
{
    m_nLinkCount = static_cast<int>(m_links.size());
    int id = 0;
    for (auto& link : m_links)
        link->m_nId = id++;
}
