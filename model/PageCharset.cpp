#include "model/PageCharset.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <strings.h>
#include <iconv.h>

namespace {

// The character sets a page is written in: the name an album holds (any case), the converter's
// name and the label declared, when they are not that name. Every label here is one that browsers
// know for the bytes the converter writes; a name not here is written as UTF-8.
struct KnownSet {
    const char* name;
    const char* converter;
    const char* label;
};
const KnownSet kKnownSets[] = {
    {"utf-8", "", nullptr},
    {"x-euc", "EUC-JP", "EUC-JP"}, // the Language page's "Japanese (EUC)"
    {"euc-jp", nullptr, nullptr},
    {"shift-jis", "SHIFT_JIS", nullptr},
    {"shift_jis", nullptr, nullptr},
    {"iso-2022-jp", nullptr, nullptr},
    {"csISO2022JP", "ISO-2022-JP", nullptr},
    {"ks_c_5601-1987", "CP949", nullptr},
    {"ks_c_5601", "CP949", "EUC-KR"},
    {"euc-kr", nullptr, nullptr},
    {"gb2312", nullptr, nullptr},
    {"gbk", nullptr, nullptr},
    {"gb18030", nullptr, nullptr},
    {"big5", nullptr, nullptr},
    {"unicode", "UTF-16LE", nullptr},
    {"utf-16le", "UTF-16LE", nullptr},
    {"unicodeFEFF", "UTF-16BE", "UTF-16BE"}, // browsers read that label as little-endian
    {"utf-16be", "UTF-16BE", nullptr},
    {"koi8-r", nullptr, nullptr},
    {"koi8-u", nullptr, nullptr},
    {"ibm866", nullptr, nullptr},
    {"macintosh", nullptr, nullptr},
    {"x-mac-cyrillic", "MAC-CYRILLIC", nullptr},
    {"windows-874", nullptr, nullptr},
    {"windows-1250", nullptr, nullptr},
    {"windows-1251", nullptr, nullptr},
    {"windows-1252", nullptr, nullptr},
    {"windows-1253", nullptr, nullptr},
    {"windows-1254", nullptr, nullptr},
    {"windows-1255", nullptr, nullptr},
    {"windows-1256", nullptr, nullptr},
    {"windows-1257", nullptr, nullptr},
    {"windows-1258", nullptr, nullptr},
    {"iso-8859-1", nullptr, nullptr},
    {"iso-8859-2", nullptr, nullptr},
    {"iso-8859-3", nullptr, nullptr},
    {"iso-8859-4", nullptr, nullptr},
    {"iso-8859-5", nullptr, nullptr},
    {"iso-8859-6", nullptr, nullptr},
    {"iso-8859-7", nullptr, nullptr},
    {"iso-8859-8", nullptr, nullptr},
    {"iso-8859-10", nullptr, nullptr},
    {"iso-8859-13", nullptr, nullptr},
    {"iso-8859-14", nullptr, nullptr},
    {"iso-8859-15", nullptr, nullptr},
    {"iso-8859-16", nullptr, nullptr},
};

// Length and code point of the UTF-8 sequence at text; 0 when it is not one.
std::size_t DecodeUtf8(const unsigned char* text, std::size_t size, uint32_t& codePoint)
{
    const unsigned char lead = text[0];
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || length > size)
        return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

class Converter {
public:
    explicit Converter(const char* to) : m_cd(iconv_open(to, "UTF-8")) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts what it can of [in, in + size); returns the bytes taken. Stops at a character the
    // target cannot hold (or bytes that are not UTF-8), having returned to the initial shift state.
    std::size_t Convert(const char* in, std::size_t size, std::string& out)
    {
        char* input = const_cast<char*>(in);
        std::size_t left = size;
        for (;;) {
            char buffer[4096];
            char* output = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(m_cd, left ? &input : nullptr, left ? &left : nullptr, &output, &room);
            out.append(buffer, std::size_t(output - buffer));
            if (result != std::size_t(-1) && left == 0) {
                Reset(out);
                return size;
            }
            if (result == std::size_t(-1) && errno != E2BIG) {
                Reset(out);
                return size - left;
            }
        }
    }

private:
    void Reset(std::string& out)
    {
        char buffer[64];
        char* output = buffer;
        std::size_t room = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &output, &room);
        out.append(buffer, std::size_t(output - buffer));
    }

    iconv_t m_cd;
};

} // namespace

bool IsUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    uint32_t codePoint = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = DecodeUtf8(bytes + at, text.size() - at, codePoint);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

PageEncoding PageEncodingFor(const std::string& charset)
{
    const PageEncoding utf8{std::string(), "UTF-8"};
    for (const KnownSet& set : kKnownSets) {
        if (strcasecmp(charset.c_str(), set.name) != 0)
            continue;
        PageEncoding encoding{set.converter ? set.converter : charset, set.label ? set.label : charset};
        if (encoding.converter.empty())
            return {std::string(), encoding.label};
        // A system without this converter writes UTF-8, and says so.
        return Converter(encoding.converter.c_str()).ok() ? encoding : utf8;
    }
    return utf8;
}

std::string ConvertPageCharset(std::string_view text, const std::string& charset)
{
    const std::string converterName = PageEncodingFor(charset).converter;
    if (converterName.empty())
        return std::string(text);
    const char* name = converterName.c_str();
    Converter converter(name);
    if (!converter.ok())
        return std::string(text);

    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // The two-byte forms of Unicode start with the byte-order mark, so a browser reads them.
    if (std::strcmp(name, "UTF-16LE") == 0)
        out += "\xFF\xFE";
    else if (std::strcmp(name, "UTF-16BE") == 0)
        out += "\xFE\xFF";
    const bool wide = std::strncmp(name, "UTF-16", 6) == 0;
    std::size_t at = 0;
    while (at < text.size()) {
        at += converter.Convert(text.data() + at, text.size() - at, out);
        if (at >= text.size())
            break;
        uint32_t codePoint = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + at);
        const std::size_t length = DecodeUtf8(bytes, text.size() - at, codePoint);
        // Bytes that are not UTF-8 are kept as they stand; a two-byte form cannot hold them.
        if (length == 0 && !wide) {
            out += text[at++];
            continue;
        }
        const std::string reference = "&#" + std::to_string(length == 0 ? 0xFFFD : codePoint) + ";";
        converter.Convert(reference.data(), reference.size(), out);
        at += length == 0 ? 1 : length;
    }
    return out;
}
