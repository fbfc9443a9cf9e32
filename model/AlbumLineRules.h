// Small text rules of the ".www" album file, shared by its writer and reader: the white space that
// values lose, case folding of keys, the atoi-like number reading, and the ".x" form that carries
// a text the plain line rules cannot give back whole. Plain functions, usable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace albumfile {

// Longest piece the reader takes from the file in one go (the line buffer of the format).
inline constexpr std::size_t kPieceLimit = 1023;
// Suffix of the added key that carries an escaped text ("desc.x").
inline constexpr std::string_view kExtensionSuffix = ".x";

inline bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r'); // space, tab, LF, VT, FF, CR
}

inline std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

inline char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline void AsciiLowerInPlace(std::string& text)
{
    for (char& c : text)
        c = AsciiLower(c);
}

bool EqualsNoCase(std::string_view a, std::string_view b);

// Optional sign and digits, stopping at the first other byte; no digits give 0. Values outside
// the 32-bit range saturate.
int32_t ParseIntAtoi(std::string_view text);

// "\" "\\", CR "\r", LF "\n", "=" "\e", and blanks at either end space "\s", tab "\t", VT "\v",
// FF "\f": the result holds no CR, LF or "=", and no blank at its ends that reading would trim.
std::string EscapeValue(std::string_view value);
// Inverse of EscapeValue; an unknown or unfinished escape is kept as it stands.
std::string UnescapeValue(std::string_view escaped);

// How a text value goes into the file. `plainLength` bytes of the value follow "key=" on the plain
// line; when `needsExtension` is set the plain line does not give the value back and "key.x"
// must follow with the whole value.
struct PlainValueCut {
    std::size_t plainLength = 0;
    bool needsExtension = false;
};
PlainValueCut CutPlainValue(std::string_view key, std::string_view value);

} // namespace albumfile
