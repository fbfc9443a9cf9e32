/*
 * Turns album records into key=value lines and hands each finished line to the sink in one call. A
 * section is an "object" line with its name, then one line per entry of a key table, so the table
 * decides which fields are written and in what order; no line closes a section. Field texts go
 * through WriteKeyValue, which may add a second, escaped line, and numbers through WriteKeyInt.
 */
#include "model/AlbumFileWriter.h"

#include <charconv>
#include <string>

#include "model/AlbumKeySchema.h"
#include "model/AlbumLineRules.h"
#include "model/CrlfSink.h"
#include "model/LayoutProperty.h"
#include "model/SiteFolder.h"
#include "model/WebsiteProperty.h"

namespace albumfile {

namespace {

void WriteLine(std::string_view key, std::string_view value, CrlfSink& out)
{
    std::string line;
    line.reserve(key.size() + value.size() + 2);
    line.append(key);
    line += '=';
    line.append(value);
    line += '\n';
    out.Write(line);
}

template <class Record>
void WriteSection(std::string_view name, const Record& record, KeyTable<Record> table, CrlfSink& out,
                  bool keepEndBlanks = false)
{
    WriteLine("object", name, out);
    for (const KeyField<Record>& field : table) {
        if (field.kind == FieldKind::Int)
            WriteKeyInt(field.key, field.getInt(record), out);
        else
            WriteKeyValue(field.key, field.getText(record), out, keepEndBlanks);
    }
}

} // namespace

void WriteKeyValue(std::string_view key, std::string_view value, CrlfSink& out, bool keepEndBlanks)
{
    PlainValueCut cut = CutPlainValue(key, value);
    // Forces the extra key even if the plain line would do: "docs " trims from 5 characters to 4,
    // so it gets one.
    if (keepEndBlanks && TrimBlanks(value).size() != value.size())
        cut.needsExtension = true;
    WriteLine(key, value.substr(0, cut.plainLength), out);
    if (cut.needsExtension) {
        std::string extendedKey(key);
        extendedKey.append(kExtensionSuffix);
        // Without keepEndBlanks the escaped text loses its end blanks too.
        WriteLine(extendedKey, EscapeValue(keepEndBlanks ? value : TrimBlanks(value)), out);
    }
}

void WriteKeyInt(std::string_view key, int32_t value, CrlfSink& out)
{
    // The longest int32_t, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room; to_chars adds no terminator, hence the explicit length.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    WriteLine(key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), out);
}

void WriteKeyColor(std::string_view key, int32_t value, CrlfSink& out)
{
    WriteKeyInt(key, value, out);
}

void WriteAlbumProperties(const CWebsiteProperty& website, const CLayoutProperty& layout, CrlfSink& out)
{
    WriteKeyInt("version", 3, out);
    WriteSection("websiteproperty", website, WebsiteKeys(), out);
    for (const auto& meta : website.m_metas)
        WriteSection("meta", *meta, MetaKeys(), out);
    WriteSection("layoutproperty", layout, LayoutKeys(), out);
}

void WriteFolder(const CSiteFolder& folder, CrlfSink& out)
{
    WriteSection("folder", folder, FolderKeys(), out, true);
    // Pages follow their folder in m_links order; sub-folders are not visited here.
    for (const auto& link : folder.m_links)
        WriteSection("page", *link, LinkKeys(), out, true);
}

} // namespace albumfile
