// One album folder with its ordered links. The folder owns its links; the album tree item that
// shows the folder owns the folder (AlbumTree). Used on the album's (user-interface) thread.
//
// Invariants every edit keeps: m_nLinkCount equals m_links.size(), and the link ids run
// 0..n-1 in list order. A folder read from a file keeps the count and ids the file gave, so
// nothing may index m_links by an id without a range check.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/SiteEnums.h"
#include "model/SiteLink.h"

class CSiteFolder {
public:
    CSiteFolder() = default;
    // Deep copy: new copies of all links with their ids; the depth is not copied and the link
    // count is the number of links actually held.
    CSiteFolder(const CSiteFolder& other);
    CSiteFolder& operator=(const CSiteFolder&) = delete;
    virtual ~CSiteFolder() = default;

    // Link count = number of links; ids 0, 1, 2 ... in list order.
    void RenumberLinks();

    // Always 0: a sort keeps folders in their present order.
    int Compare(const CSiteFolder* other, int column) const { return 0; }

    int m_nDepth = 0;                  // "col": written by the saver, read by the loader
    int m_nId = -1;                    // "id": unique in the album, never negative there (a load renumbers)
    std::string m_strCaption;          // "caption"
    std::string m_strDesc;             // "desc"
    std::string m_strUrl;              // "url": a folder with an address stands for it
    int m_nRows = -1;                  // "rows": -1 = the main canvas value
    int m_nCols = -1;                  // "cols": -1 = the main canvas value
    std::string m_strLinkImage;        // "lnkimg"
    int m_nPosStyle = POS_IMAGE_TOP;   // "posstyle"
    int m_nLinkStyle = LNK_TEXT;       // "lnkstyle"
    int m_nLinkCount = 0;              // "pagecount"
    std::vector<std::unique_ptr<CSiteLink>> m_links;
};
