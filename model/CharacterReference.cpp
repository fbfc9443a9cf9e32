/*
 * Turns the "&..." forms of page text into characters, and keeps file names from being read as
 * such forms. Both directions rest on one recogniser, which gives a length and a character: the
 * encoder looks only at the length, to see whether an "&" must be escaped, while the decoder needs
 * both. Numeric forms are computed and named ones looked up, with the names that work without a
 * ";" kept apart from those that need it. A length above 0 with character 0 means a name that the
 * tables do not hold.
 */
#include "model/CharacterReference.h"

#include <cstdint>
#include <iterator>

namespace {

struct Named {
    const char* name;
    char32_t codePoint;
};

// The names browsers read even without the ";": Latin-1 from U+00A0 on, in order, then the rest.
const char* const kLatin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// An entry's position gives its character ("copy" at index 9 is 0xA0 + 9 = 0xA9), so adding or
// dropping one would shift all that follow. This checks the count, not the order.
static_assert(std::size(kLatin1Names) == 0x100 - 0xA0);

const Named kOtherBareNames[] = {
    {"amp", U'&'}, {"AMP", U'&'}, {"lt", U'<'}, {"LT", U'<'},      {"gt", U'>'},
    {"GT", U'>'},  {"quot", U'"'}, {"QUOT", U'"'}, {"COPY", 0xA9}, {"REG", 0xAE},
};

// Names read only with their ";" that captions often hold.
const Named kSemicolonNames[] = {
    {"apos", U'\''},   {"euro", 0x20AC},  {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"bull", 0x2022},  {"trade", 0x2122},
};

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The longest name that browsers read without ";" at the start of run; its length, 0 for none.
std::size_t LongestBareName(std::string_view run, char32_t& codePoint)
{
    std::size_t best = 0;
    const auto consider = [&](std::string_view name, char32_t value) {
        // Case counts: "Eacute" and "eacute" are different characters. codePoint changes only
        // together with best, so the two belong to the same name.
        if (name.size() > best && run.substr(0, name.size()) == name) {
            best = name.size();
            codePoint = value;
        }
    };
    for (std::size_t i = 0; i < std::size(kLatin1Names); ++i)
        consider(kLatin1Names[i], char32_t(0xA0 + i));
    for (const Named& named : kOtherBareNames)
        consider(named.name, named.codePoint);
    return best;
}

char32_t NameWithSemicolon(std::string_view name)
{
    char32_t codePoint = 0;
    // The name must match as a whole: for "copyx" the bare match covers 4 of 5 characters, so it
    // is turned down and the search goes on.
    if (LongestBareName(name, codePoint) == name.size())
        return codePoint;
    for (const Named& named : kSemicolonNames)
        if (name == named.name)
            return named.codePoint;
    return 0;
}

std::size_t NumericReferenceAt(std::string_view text, std::size_t at, char32_t& codePoint)
{
    std::size_t i = at + 2; // after "&#"
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const std::size_t digits = i;
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        // Past 0x10FFFF the value stays put while further digits are still consumed, so a long
        // number cannot wrap round to a valid one. The largest result, 0x10FFFF * 16 + 15, fits in
        // 32 bits.
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + uint32_t(digit);
    }
    // Without a digit, as in "&#;" or "&#x", the "&" is plain text.
    if (i == digits)
        return 0;
    if (i < text.size() && text[i] == ';')
        ++i;
    // Zero, surrogates and values above 0x10FFFF still count as references and give U+FFFD. A
    // numeric form thus never gives 0, which is kept for unknown names.
    const bool valid = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    codePoint = valid ? value : 0xFFFD;
    return i - at;
}

// The ranges take one to four bytes: U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::size_t CharacterReferenceAt(std::string_view text, std::size_t at, char32_t* codePoint)
{
    char32_t found = 0;
    std::size_t length = 0;
    if (at + 1 < text.size() && text[at] == '&') {
        if (text[at + 1] == '#') {
            length = NumericReferenceAt(text, at, found);
        } else {
            std::size_t end = at + 1;
            while (end < text.size() && IsAsciiAlnum(text[end]))
                ++end;
            const std::string_view run = text.substr(at + 1, end - at - 1);
            if (!run.empty() && end < text.size() && text[end] == ';') {
                // Browsers know far more names than this table: any "&name;" counts as one.
                found = NameWithSemicolon(run);
                length = run.size() + 2;
            } else if (const std::size_t bare = LongestBareName(run, found)) {
                // The "&" adds one: "&copy2" gives 5 and leaves the "2" as text.
                length = bare + 1;
            }
        }
    }
    if (codePoint)
        *codePoint = found;
    return length;
}

std::string PageTextFromName(std::string_view name)
{
    std::string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        switch (name[i]) {
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        // The test reads the raw name, not the text built so far. "R&D" stays as it is, while
        // "a&lt" becomes "a&amp;lt".
        case '&': text += CharacterReferenceAt(name, i) ? "&amp;" : "&"; break;
        default: text += name[i]; break;
        }
    }
    return text;
}

std::string DecodeCharacterReferences(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = text[i] == '&' ? CharacterReferenceAt(text, i, &codePoint) : 0;
        if (length == 0 || codePoint == 0) {
            // For an unknown name only the "&" is copied here; the rest follows as ordinary text
            // in the next rounds.
            out += text[i++];
            continue;
        }
        // The result is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
        AppendUtf8(out, codePoint);
        i += length;
    }
    return out;
}
