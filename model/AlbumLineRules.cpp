#include "model/AlbumLineRules.h"

#include <cstring>
#include <limits>

namespace albumfile {

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

int32_t ParseIntAtoi(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past every 32-bit value.
    constexpr int64_t kBeyond = int64_t(std::numeric_limits<int32_t>::max()) + 2;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude < kBeyond)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string EscapeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 8);
    // Blanks before first and from last on are at the ends.
    const std::string_view core = TrimBlanks(value);
    const std::size_t first = std::size_t(core.data() - value.data());
    const std::size_t last = first + core.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool atEnd = i < first || i >= last;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '=': out += "\\e"; break;
        case ' ': out += atEnd ? "\\s" : " "; break;
        case '\t': out += atEnd ? "\\t" : "\t"; break;
        case '\v': out += atEnd ? "\\v" : "\v"; break;
        case '\f': out += atEnd ? "\\f" : "\f"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string UnescapeValue(std::string_view escaped)
{
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c != '\\' || i + 1 == escaped.size()) {
            out += c;
            continue;
        }
        switch (escaped[i + 1]) {
        case '\\': out += '\\'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 'e': out += '='; break;
        case 's': out += ' '; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        default: out += c; out += escaped[i + 1]; break;
        }
        ++i;
    }
    return out;
}

PlainValueCut CutPlainValue(std::string_view key, std::string_view value)
{
    // The reader sees "key=" + value + LF (the CR that the writer puts before each LF is taken
    // away again) and cuts it into pieces of at most kPieceLimit bytes ending at LF. Pieces after
    // the first are joined back without a separator as long as none holds "=". Find the first
    // piece that holds "=": the plain line stops before it.
    PlainValueCut cut;
    const std::size_t prefix = key.size() + 1;
    const std::size_t total = prefix + value.size() + 1;
    auto at = [&](std::size_t pos) -> char { return pos < prefix ? '\0' : (pos - prefix < value.size() ? value[pos - prefix] : '\n'); };

    std::size_t pieceStart = 0;
    bool lost = false;
    // Fast path: one short line is always given back whole (but for blanks at its ends).
    if (total <= kPieceLimit && value.find('\n') == std::string_view::npos) {
        cut.plainLength = value.size();
        return cut;
    }
    while (pieceStart < total) {
        std::size_t pieceEnd = pieceStart;
        bool hasEquals = false;
        while (pieceEnd < total && pieceEnd - pieceStart < kPieceLimit) {
            const char c = at(pieceEnd++);
            if (c == '=' && pieceStart >= prefix)
                hasEquals = true;
            if (c == '\n')
                break;
        }
        if (hasEquals) {
            lost = true;
            break;
        }
        pieceStart = pieceEnd;
    }
    if (lost) {
        std::size_t length = pieceStart - prefix;
        // End the plain line at the line end before the offending line, not with an empty line.
        if (length > 0 && value[length - 1] == '\n')
            --length;
        cut.plainLength = length;
        cut.needsExtension = true;
        return cut;
    }
    cut.plainLength = value.size();
    // Without a new key line the reader joins the pieces, so it loses only the LF bytes.
    if (value.find('\n') != std::string_view::npos) {
        std::string joined;
        joined.reserve(value.size());
        for (char c : value)
            if (c != '\n')
                joined += c;
        cut.needsExtension = TrimBlanks(joined) != TrimBlanks(value);
    }
    return cut;
}

} // namespace albumfile
