#include "model/PageCharset.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <strings.h>
#include <iconv.h>

namespace {

// Names of the Language page that the converter knows by another name.
const char* ConverterName(const std::string& charset)
{
    struct Alias {
        const char* page;
        const char* converter;
    };
    static const Alias kAliases[] = {
        {"x-euc", "EUC-JP"},          {"shift-jis", "SHIFT_JIS"},    {"ks_c_5601-1987", "CP949"},
        {"unicode", "UTF-16LE"},      {"unicodeFEFF", "UTF-16BE"},
    };
    for (const Alias& alias : kAliases)
        if (strcasecmp(charset.c_str(), alias.page) == 0)
            return alias.converter;
    return charset.c_str();
}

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

std::string ConvertPageCharset(std::string_view text, const std::string& charset)
{
    if (charset.empty() || strcasecmp(charset.c_str(), "utf-8") == 0)
        return std::string(text);
    const char* name = ConverterName(charset);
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
