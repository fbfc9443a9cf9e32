// One link of an album folder: its text, picture, placement and target. Owned by its
// CSiteFolder. Used on the album's (user-interface) thread.
#pragma once

#include <string>

#include "model/SiteEnums.h"

class CSiteLink {
public:
    CSiteLink() = default;
    CSiteLink(const CSiteLink& other) = default; // all seven fields, the id included
    CSiteLink& operator=(const CSiteLink& other) = default;
    virtual ~CSiteLink() = default;

    // Sort order against another link for the album list's columns: 0 caption, 1 address,
    // both case-insensitive; any other column gives 0.
    int Compare(const CSiteLink* other, int column) const;

    int m_nId = -1;                    // "id": position in the folder's list, from 0
    std::string m_strCaption;          // "caption"
    std::string m_strLinkImage;        // "lnkimg"
    int m_nPosStyle = POS_IMAGE_TOP;   // "posstyle"
    int m_nLinkStyle = LNK_BOTH;       // "lnkstyle"
    std::string m_strUrl;              // "url": a file path or a web address
    std::string m_strDesc;             // "desc"
};
