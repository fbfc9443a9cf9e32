#include "model/AlbumTextParser.h"

#include <algorithm>
#include <limits>

#include "model/AlbumLineRules.h"
#include "model/AlbumLineSource.h"
#include "model/AlbumStaging.h"

using namespace albumfile;

namespace {

// Splits a logical line at its first "=", the key lower-cased, both sides trimmed.
bool SplitKeyValue(std::string_view line, std::string& key, std::string_view& value)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key.assign(TrimBlanks(line.substr(0, eq)));
    AsciiLowerInPlace(key);
    value = TrimBlanks(line.substr(eq + 1));
    return true;
}

} // namespace

int albumfile::ReadVersionLine(AlbumLineSource& source)
{
    std::string_view line;
    if (!source.NextPiece(line))
        return -1;
    std::string key;
    std::string_view value;
    if (!SplitKeyValue(line, key, value) || key != "version")
        return -1;
    return ParseIntAtoi(value);
}

bool AlbumTextParser::ParseAlbumText(AlbumLineSource& source)
{
    std::string pending;
    std::string_view piece;
    while (source.NextPiece(piece)) {
        if (piece.find('=') == std::string_view::npos) {
            pending.append(piece); // a continuation, joined without a separator
            continue;
        }
        ParseAlbumLine(pending);
        if (m_malformed)
            return false;
        pending.assign(piece);
    }
    ParseAlbumLine(pending);
    return !m_malformed;
}

void AlbumTextParser::ParseAlbumLine(std::string_view line)
{
    std::string key;
    std::string_view value;
    if (!SplitKeyValue(line, key, value))
        return;
    if (key == "object") {
        m_section.assign(value);
        AsciiLowerInPlace(m_section);
        if (m_section == "meta") {
            auto meta = std::make_unique<CMetaVariable>();
            m_meta = meta.get();
            m_staging.website.m_metas.push_back(std::move(meta));
        } else if (m_section == "folder") {
            auto folder = std::make_unique<CSiteFolder>();
            m_folder = folder.get();
            m_staging.folders.push_back(std::move(folder));
        } else if (m_section == "page") {
            if (!m_folder) {
                m_malformed = true;
                return;
            }
            auto link = std::make_unique<CSiteLink>();
            m_link = link.get();
            m_folder->m_links.push_back(std::move(link));
        }
        return;
    }
    if (m_section == "websiteproperty")
        SetWebsiteProperty(key, value);
    else if (m_section == "layoutproperty")
        SetLayoutProperty(key, value);
    else if (m_section == "meta")
        SetMetaField(key, value);
    else if (m_section == "folder")
        SetFolderField(key, value);
    else if (m_section == "page")
        SetLinkField(key, value);
}

template <class Record>
void AlbumTextParser::SetField(Record* record, KeyTable<Record> table, std::string_view key,
                               std::string_view value)
{
    if (!record)
        return;
    if (key.size() > kExtensionSuffix.size() && key.ends_with(kExtensionSuffix)) {
        const KeyField<Record>* plain = FindKey(table, key.substr(0, key.size() - kExtensionSuffix.size()));
        if (plain && plain->kind == FieldKind::Text) {
            plain->setText(*record, UnescapeValue(value));
            m_extended.emplace(record, plain);
            return;
        }
    }
    const KeyField<Record>* field = FindKey(table, key);
    if (!field)
        return;
    if (field->kind == FieldKind::Int) {
        field->setInt(*record, ParseIntAtoi(value));
        return;
    }
    if (!m_extended.empty() && m_extended.count({record, field}))
        return;
    field->setText(*record, value);
}

void AlbumTextParser::SetWebsiteProperty(std::string_view key, std::string_view value)
{
    SetField(&m_staging.website, WebsiteKeys(), key, value);
}

void AlbumTextParser::SetLayoutProperty(std::string_view key, std::string_view value)
{
    SetField(&m_staging.layout, LayoutKeys(), key, value);
}

void AlbumTextParser::SetMetaField(std::string_view key, std::string_view value)
{
    SetField(m_meta, MetaKeys(), key, value);
}

void AlbumTextParser::SetFolderField(std::string_view key, std::string_view value)
{
    SetField(m_folder, FolderKeys(), key, value);
    if (m_folder && key == "id") {
        // One above the largest id read; saturates instead of overflowing.
        const int64_t next = int64_t(m_folder->m_nId) + 1;
        if (m_folder->m_nId >= m_staging.nextFolderId)
            m_staging.nextFolderId = static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
    }
}

void AlbumTextParser::SetLinkField(std::string_view key, std::string_view value)
{
    SetField(m_link, LinkKeys(), key, value);
}
