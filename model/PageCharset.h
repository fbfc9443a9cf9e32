// The bytes of an exported page in the character set it declares. Page text is held in the
// locale's encoding, UTF-8 here; a page that declares another set gets its text converted, and a
// character that set cannot hold becomes a numeric character reference. Pure function; any thread.
#pragma once

#include <string>
#include <string_view>

// text converted from UTF-8 to charset (a name of the Language page). An empty or unknown name,
// or UTF-8, leaves the bytes as they are; so do bytes that are not UTF-8 (an old album's text
// already in the page's set).
std::string ConvertPageCharset(std::string_view text, const std::string& charset);
