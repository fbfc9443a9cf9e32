// Case-insensitive comparison of two locale-encoded texts, character by character (a multibyte
// character counts as one), as the album list's sort and the tree's sorted insertion need it.
#pragma once

#include <string_view>

// Negative, 0 or positive as a sorts before, with or after b.
int CompareNoCase(std::string_view a, std::string_view b);
