// Small shared text helpers: HTML colour and font size, bounded copy into a fixed field, the
// kind of a link target, file extension and a case-insensitive prefix test. Pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FixedText.h"
#include "platform/WinConstants.h"

// Kind of a link target; each file kind has its sub-folder under "files" in the web export.
enum LinkTargetKind {
    LTK_IMAGE = 0,
    LTK_DOCUMENT = 1,
    LTK_AUDIO = 2,
    LTK_VIDEO = 3,
    LTK_ARCHIVE = 4,
    LTK_OTHER = 5,
    LTK_URL = 6,
};

// "image", "doc", "audio", "video", "zip", "others"; empty for LTK_URL.
const char* LinkTargetSubFolder(LinkTargetKind kind);

// "#RRGGBB" (upper case) of a COLORREF (red in the low byte).
std::string ColorToHtml(COLORREF color);

// HTML font size 1..7 of a size in tenths of a point.
int HtmlFontSize(int tenths);

// Stores text into a fixed field: at most the field's width less one byte, never cutting a
// multibyte character.
template <std::size_t N>
void CopyStringToBuffer(FixedText<N>& destination, std::string_view text)
{
    destination.assign(text);
}
// The same for a raw array of width bytes (width >= 1); always zero-terminated.
void CopyStringToBuffer(char* destination, std::size_t width, std::string_view text);

// Kind of a target: a web address when it starts with http:, https:, ftp: or mailto: (any case)
// or with any "scheme://" but javascript:, vbscript: and data:; otherwise by its extension.
LinkTargetKind ClassifyLinkTarget(const std::string& target);

// What follows the last "." of the path (may hold a separator); empty without a ".".
std::string GetFileExtension(const std::string& path);

// True when prefix is shorter than text and text begins with it, compared in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
