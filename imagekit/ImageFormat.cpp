/*
 * Tells picture formats apart in two ways: by file extension, through one constant table with a
 * column for each numbering, and by the first bytes of the data, through a chain of tests. Both
 * extension lookups run the same search and differ in the column they return. The two converters
 * scan the same table by code, so a new row changes their answers too. Detection returns at the
 * first test that passes and ends with the weakest ones, so the order of the tests is part of its
 * result.
 */
#include "imagekit/ImageFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/SharedHelpers.h"

namespace {

// Rows may share codes, as jpg and jpeg do. The converters stop at the first match, so such rows
// must agree in both codes.
struct ExtensionEntry {
    const char* extension;
    int editorCode;
    int viewerCode;
};

// One table for both builds, in the editor's order of comparison.
constexpr ExtensionEntry kExtensions[] = {
    {"bmp", IMGFMT_BMP, 0},  {"dib", IMGFMT_BMP, 0},  {"jpg", IMGFMT_JPG, 2},
    {"jpeg", IMGFMT_JPG, 2}, {"gif", IMGFMT_GIF, 1},  {"png", IMGFMT_PNG, 3},
    {"ico", IMGFMT_ICO, 4},  {"tiff", IMGFMT_TIF, 5}, {"tif", IMGFMT_TIF, 5},
    {"tga", IMGFMT_TGA, 6},  {"pcx", IMGFMT_PCX, 7},  {"emf", IMGFMT_EMF, 99},
    {"wmf", IMGFMT_WMF, 9},
};

bool lookUpExtension(const std::string& path, int* format, bool viewer)
{
    std::string ext = GetFileExtension(path);
    if (ext.empty())
        return false;
    // The table is in lower case. The lambda takes unsigned char because std::tolower is undefined
    // for negative values other than EOF, which a plain char above 127 can become.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    *format = -1;
    for (const ExtensionEntry& entry : kExtensions) {
        if (ext == entry.extension) {
            *format = viewer ? entry.viewerCode : entry.editorCode;
            return true;
        }
    }
    return false;
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The bytes are widened before shifting, since p[3] << 24 as an int could reach the sign bit. The
// caller must have checked that four bytes are there.
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool looksLikeTga(const uint8_t* d, size_t size)
{
    if (size < 18)
        return false;
    const uint8_t colorMapType = d[1];
    const uint8_t type = d[2];
    const uint8_t depth = d[16];
    if (colorMapType > 1)
        return false;
    const bool mapped = type == 1 || type == 9;
    const bool truecolor = type == 2 || type == 10;
    const bool gray = type == 3 || type == 11;
    if (!mapped && !truecolor && !gray)
        return false;
    // Type and map flag must agree: types 1 and 9 need a colour map, and the other accepted types
    // are refused if they state one.
    if (mapped != (colorMapType == 1))
        return false;
    if (le16(d + 12) == 0 || le16(d + 14) == 0)
        return false;
    // Here depth is the size of a pixel's index, while d[7] is the size of a colour map entry.
    if (mapped)
        return depth == 8 && (d[7] == 15 || d[7] == 16 || d[7] == 24 || d[7] == 32);
    if (gray)
        return depth == 8;
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

bool looksLikeWbmp(const uint8_t* d, size_t size)
{
    // Type 0, fixed header 0, then two multi-byte integers; the rest must be the exact bitmap.
    if (size < 4 || d[0] != 0 || d[1] != 0)
        return false;
    size_t pos = 2;
    uint32_t dims[2] = {0, 0};
    for (uint32_t& v : dims) {
        int bytes = 0;
        // Seven bits per byte, with the high bit announcing another: 0x81 0x00 gives (1 << 7) | 0
        // = 128. The limit of 4 bytes keeps v within 28 bits, so neither the shift nor the + 7
        // below can overflow.
        for (;;) {
            if (pos >= size || ++bytes > 4)
                return false;
            const uint8_t b = d[pos++];
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        if (v == 0)
            return false;
    }
    // Rows fill whole bytes: 10 x 3 needs 2 * 3 = 6. The product is taken in 64 bits because it
    // can exceed 32.
    const uint64_t expected = static_cast<uint64_t>((dims[0] + 7) / 8) * dims[1];
    return size - pos == expected;
}

} // namespace

bool ImageFormatFromExtension(const std::string& path, int* format)
{
    return lookUpExtension(path, format, false);
}

bool ViewerImageFormatFromExtension(const std::string& path, int* format)
{
    return lookUpExtension(path, format, true);
}

int EditorFormatFromViewerFormat(int viewerFormat)
{
    // Viewer code 0 is a real format, bmp, and gives 1. Viewer code 8 has no row and gives -1.
    for (const ExtensionEntry& entry : kExtensions)
        if (entry.viewerCode == viewerFormat)
            return entry.editorCode;
    return -1;
}

int ViewerFormatFromEditorFormat(int editorFormat)
{
    for (const ExtensionEntry& entry : kExtensions)
        if (entry.editorCode == editorFormat)
            return entry.viewerCode;
    return -1;
}

int DetectImageFormat(const uint8_t* d, size_t size)
{
    if (!d)
        return IMGFMT_UNKNOWN;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const uint8_t kJp2[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};
    if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return IMGFMT_JPG;
    if (size >= 8 && std::memcmp(d, kPng, 8) == 0)
        return IMGFMT_PNG;
    if (size >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
        return IMGFMT_GIF;
    if (size >= 14 && d[0] == 'B' && d[1] == 'M')
        return IMGFMT_BMP;
    if (size >= 4 && ((d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0) ||
                      (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42)))
        return IMGFMT_TIF;
    if (size >= 12 && std::memcmp(d, kJp2, 12) == 0)
        return IMGFMT_JP2;
    if (size >= 4 && d[0] == 0xFF && d[1] == 0x4F && d[2] == 0xFF && d[3] == 0x51)
        return IMGFMT_J2K;
    if (size >= 22 && le32(d) == 0x9AC6CDD7u)
        return IMGFMT_WMF;
    // A leading 1 is too common to decide alone, so the mark at byte 40 must match as well, hence
    // the 44 bytes.
    if (size >= 44 && le32(d) == 1 && std::memcmp(d + 40, " EMF", 4) == 0)
        return IMGFMT_EMF;
    // A standard (non-placeable) metafile header: type 1 or 2, header size 9 words, version.
    if (size >= 18 && (le16(d) == 1 || le16(d) == 2) && le16(d + 2) == 9 &&
        (le16(d + 4) == 0x0300 || le16(d + 4) == 0x0100))
        return IMGFMT_WMF;
    // A true-colour TGA without an ID field also starts 0, 0, 2, 0. It gets past this test to
    // looksLikeTga when bytes 4 and 5 are 0, because the count must be above 0.
    if (size >= 6 && le16(d) == 0 && (le16(d + 2) == 1 || le16(d + 2) == 2) && le16(d + 4) > 0)
        return IMGFMT_ICO;
    // The signature is a single byte, so the version, encoding and bit depth must be plausible too
    // and the full 128-byte header present.
    if (size >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] <= 1 &&
        (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8))
        return IMGFMT_PCX;
    if (looksLikeTga(d, size))
        return IMGFMT_TGA;
    if (looksLikeWbmp(d, size))
        return IMGFMT_WBMP;
    return IMGFMT_UNKNOWN;
}

// Returns string literals: the pointer stays valid and must not be freed.
const char* ImageFormatName(int format)
{
    switch (format) {
    case IMGFMT_BMP: return "bmp";
    case IMGFMT_GIF: return "gif";
    case IMGFMT_JPG: return "jpg";
    case IMGFMT_PNG: return "png";
    case IMGFMT_ICO: return "ico";
    case IMGFMT_TIF: return "tif";
    case IMGFMT_TGA: return "tga";
    case IMGFMT_PCX: return "pcx";
    case IMGFMT_WMF: return "wmf";
    case IMGFMT_JP2: return "jp2";
    case IMGFMT_J2K: return "j2k";
    case IMGFMT_WBMP: return "wbmp";
    case IMGFMT_EMF: return "emf";
    default: return "";
    }
}
