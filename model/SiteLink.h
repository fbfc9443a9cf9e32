// One link of an album folder: its text, picture, placement and target. Owned by its
// CSiteFolder. Used on the album's (user-interface) thread.
#pragma once

#include <cstdint>
#include <string>

#include "model/SiteEnums.h"

// Which link object this is, for the rest of the run: every link made or copied draws a new
// serial, never handed out twice. The id is a position and changes with every edit; a cut or
// copied row is found again by this.
class LinkSerial {
public:
    LinkSerial();
    LinkSerial(const LinkSerial&) : LinkSerial() {}
    LinkSerial& operator=(const LinkSerial&) { return *this; } // an object keeps its own
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value;
};

class CSiteLink {
public:
    CSiteLink() = default;
    CSiteLink(const CSiteLink& other) = default; // all seven fields, the id included; a new serial
    CSiteLink& operator=(const CSiteLink& other) = default;
    virtual ~CSiteLink() = default;

    std::uint64_t Serial() const { return m_serial.value(); }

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

private:
    LinkSerial m_serial;
};
