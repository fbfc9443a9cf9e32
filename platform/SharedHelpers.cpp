/*
 * Turns link targets, colours, font sizes and text into the forms a web export and fixed-size
 * fields need. The functions keep no state between calls and can be called in any order. Link
 * classification works on an upper-cased copy of the target and tests address prefixes before
 * extensions, and the kind it returns can then be mapped to a sub-folder name.
 */
#include "platform/SharedHelpers.h"

#include <algorithm>
#include <cstring>

#include <QString>

namespace {

// Works on its own copy and changes only the bytes a to z, whatever the locale, so the length and
// the bytes of multibyte characters stay as they were.
std::string AsciiUpper(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// An exact, case-sensitive match: the caller passes ext already in upper case and without its dot.
bool InList(const std::string& ext, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

}  // namespace

const char* LinkTargetSubFolder(LinkTargetKind kind)
{
    switch (kind) {
    case LTK_IMAGE: return "image";
    case LTK_DOCUMENT: return "doc";
    case LTK_AUDIO: return "audio";
    case LTK_VIDEO: return "video";
    case LTK_ARCHIVE: return "zip";
    case LTK_OTHER: return "others";
    // An address has no sub-folder, so it shares the empty result with values outside the enum.
    case LTK_URL: break;
    }
    return "";
}

std::string ColorToHtml(COLORREF color)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    // Red comes first in the text although it is the low byte of the value: 0x6A240A gives
    // "#0A246A".
    for (unsigned component : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        out += digits[(component >> 4) & 0xF];
        out += digits[component & 0xF];
    }
    return out;
}

int HtmlFontSize(int tenths)
{
    // Whole points decide the step: 119 tenths become 11 and give 2, while 120 become 12 and give
    // 3. Zero and negative sizes give 1.
    int p = tenths / 10;  // truncates toward zero
    if (p <= 9)
        return 1;
    if (p <= 11)
        return 2;
    if (p <= 13)
        return 3;
    if (p <= 16)
        return 4;
    if (p <= 21)
        return 5;
    if (p <= 30)
        return 6;
    return 7;
}

void CopyStringToBuffer(char* destination, std::size_t width, std::string_view text)
{
    if (!destination || width == 0)
        return;
    // One byte is kept back for the terminating zero.
    std::size_t n = std::min(text.size(), width - 1);
    if (n < text.size()) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. While the first byte left out is
        // one, the cut would split a character, so it moves back. With width 5 and "abc" plus a
        // two-byte character, n goes from 4 to 3 and only "abc" is copied.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(destination, text.data(), n);
    destination[n] = '\0';
}

namespace {

// "scheme://" at the start: a letter, then letters, digits, "+", "-" or ".", then "://".
bool StartsWithSchemeAndSlashes(const std::string& text)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.empty() || !isLetter(text[0]))
        return false;
    std::size_t i = 1;
    while (i < text.size() && (isLetter(text[i]) || (text[i] >= '0' && text[i] <= '9') || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.'))
        ++i;
    // When the scan reaches the end of the text, i equals its size; compare then sees an empty
    // piece and the result is false.
    return text.compare(i, 3, "://") == 0;
}

} // namespace

LinkTargetKind ClassifyLinkTarget(const std::string& target)
{
    const std::string upper = AsciiUpper(target);
    // Script and inline-data addresses never go into a page as addresses: such a text is a name.
    const bool script = upper.rfind("JAVASCRIPT:", 0) == 0 || upper.rfind("VBSCRIPT:", 0) == 0 ||
                        upper.rfind("DATA:", 0) == 0;
    for (const char* scheme : {"HTTP:", "HTTPS:", "FTP:", "MAILTO:"})
        if (upper.rfind(scheme, 0) == 0)
            return LTK_URL;
    if (!script && StartsWithSchemeAndSlashes(target))
        return LTK_URL;
    std::size_t dot = upper.rfind('.');
    // A target without a dot is compared whole. After a dot in a folder name the rest holds a
    // separator and matches no list.
    const std::string ext = dot == std::string::npos ? upper : upper.substr(dot + 1);
    if (InList(ext, {"GIF", "JPG", "JPEG", "BMP", "DIB", "WMF", "EMF", "PCX", "PIC", "TIF", "ICO",
                     "PNG", "TGA", "TIFF"}))
        return LTK_IMAGE;
    if (InList(ext, {"TXT", "WRI", "DOC", "DOT", "XLS", "PPT", "MDB", "PDF", "HTM", "HTML", "XML",
                     "CHM", "EML"}))
        return LTK_DOCUMENT;
    if (InList(ext, {"WAV", "MID", "MIDI", "MP3", "M3U", "AIF", "AIFC", "AIFF", "AU", "CDA"}))
        return LTK_AUDIO;
    if (InList(ext, {"RM", "RAM", "AVI", "MPG", "MPEG", "WMV", "DAT"}))
        return LTK_VIDEO;
    if (InList(ext, {"ZIP", "Z", "GZ", "TZ", "TAZ", "TGZ", "LZH", "ARJ", "ARC", "TAR", "CAB"}))
        return LTK_ARCHIVE;
    return LTK_OTHER;
}

std::string GetFileExtension(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    // Lowering as Unicode text also matches letters beyond ASCII, which AsciiUpper would leave
    // alone.
    const QString t = QString::fromLocal8Bit(text).toLower();
    const QString p = QString::fromLocal8Bit(prefix).toLower();
    return p.size() < t.size() && t.startsWith(p);
}
