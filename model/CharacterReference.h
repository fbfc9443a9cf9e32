// Character references in page text ("&amp;", "&#233;", "&eacute;"): where a browser reads one,
// the text made from a file name, and captions drawn outside a page. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the character reference that a browser reads at text[at] when it is an "&" in page
// text, 0 when it reads a plain "&" there. *codePoint (when given) gets the character it stands
// for, or 0 for a name with ";" that this table does not hold (such a name is left as it stands).
std::size_t CharacterReferenceAt(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

// Page text that shows name as it is: "<" and ">" always as references, "&" only where a browser
// would read a reference; everything else unchanged, so the editor shows the name too.
std::string PageTextFromName(std::string_view name);

// text (UTF-8) with the references this table knows turned into their characters; tags and
// everything else stay as they stand.
std::string DecodeCharacterReferences(std::string_view text);
