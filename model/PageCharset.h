// The bytes of an exported page in the character set it declares. Page text is held in the
// locale's encoding, UTF-8 here; a page that declares another set gets its text converted, and a
// character that set cannot hold becomes a numeric character reference. Pure function; any thread.
#pragma once

#include <string>
#include <string_view>

// How a page is written whose album names the character set charset (a name of the Language
// page, or any other an album holds): the converter from UTF-8 (empty: the text stays UTF-8) and
// the label the page declares, one that browsers know for those bytes. A set that no browser
// decodes, or that the converter does not know, is written and declared as UTF-8.
struct PageEncoding {
    std::string converter;
    std::string label;
};
PageEncoding PageEncodingFor(const std::string& charset);

// True when text is UTF-8 throughout (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

// text converted from UTF-8 as PageEncodingFor(charset) says. Bytes that are not UTF-8 (an old
// album's text already in the page's set) are kept as they are.
std::string ConvertPageCharset(std::string_view text, const std::string& charset);
