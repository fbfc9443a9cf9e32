#include "model/AlbumTextParser.h"

#include <algorithm>

#include "model/AlbumLineRules.h"
#include "model/AlbumLineSource.h"
#include "model/AlbumStaging.h"

using namespace albumfile;

int albumfile::ReadVersionLine(AlbumLineSource& source)
{
    std::string_view line;
    if (!source.NextPiece(line))
        return -1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return -1;
    std::string key(TrimBlanks(line.substr(0, equals)));
    AsciiLowerInPlace(key);
    if (key != "version")
        return -1;
    // The value is the number alone: anything after it ("3\robject=..." of a file whose lines end
    // in CR alone) is no version line, so such a file is refused rather than read as empty.
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    const std::size_t digits = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    if (digits == value.size() ||
        !std::all_of(value.begin() + digits, value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return ParseIntAtoi(value);
}

bool AlbumTextParser::ParseAlbumText(AlbumLineSource& source)
{
    // The pending line stays a view into the file until a continuation has to be joined to it.
    std::string_view pending;
    std::size_t pendingEquals = std::string_view::npos;
    std::string joined;
    bool isJoined = false;
    std::string_view piece;
    while (source.NextPiece(piece)) {
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            if (piece.empty())
                continue;
            if (!isJoined) {
                joined.assign(pending);
                isJoined = true;
            }
            joined.append(piece); // a continuation, joined without a separator
            continue;
        }
        ApplyLine(isJoined ? std::string_view(joined) : pending, pendingEquals);
        if (m_malformed)
            return false;
        pending = piece;
        pendingEquals = equals;
        isJoined = false;
    }
    ApplyLine(isJoined ? std::string_view(joined) : pending, pendingEquals);
    return !m_malformed;
}

void AlbumTextParser::ParseAlbumLine(std::string_view line)
{
    ApplyLine(line, line.find('='));
}

void AlbumTextParser::ApplyLine(std::string_view line, std::size_t equals)
{
    if (equals == std::string_view::npos)
        return;
    // Split at the first "=": key lower-cased, both sides trimmed.
    std::string_view key = TrimBlanks(line.substr(0, equals));
    for (char c : key) {
        if (c >= 'A' && c <= 'Z') { // keys are nearly always written in lower case already
            m_key.assign(key);
            AsciiLowerInPlace(m_key);
            key = m_key;
            break;
        }
    }
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    if (key == "object") {
        ForgetExtendedSectionRecord();
        std::string name(value);
        AsciiLowerInPlace(name);
        if (name == "websiteproperty") {
            m_section = Section::Website;
        } else if (name == "layoutproperty") {
            m_section = Section::Layout;
        } else if (name == "meta") {
            m_section = Section::Meta;
            auto meta = std::make_unique<CMetaVariable>();
            m_meta = meta.get();
            m_staging.website.m_metas.push_back(std::move(meta));
        } else if (name == "folder") {
            m_section = Section::Folder;
            auto folder = std::make_unique<CSiteFolder>();
            m_folder = folder.get();
            m_staging.folders.push_back(std::move(folder));
        } else if (name == "page") {
            m_section = Section::Page;
            if (!m_folder) {
                m_malformed = true;
                return;
            }
            auto link = std::make_unique<CSiteLink>();
            m_link = link.get();
            m_folder->m_links.push_back(std::move(link));
        } else {
            m_section = Section::Other;
        }
        return;
    }
    switch (m_section) {
    case Section::Website: SetWebsiteProperty(key, value); break;
    case Section::Layout: SetLayoutProperty(key, value); break;
    case Section::Meta: SetMetaField(key, value); break;
    case Section::Folder: SetFolderField(key, value); break;
    case Section::Page: SetLinkField(key, value); break;
    case Section::None:
    case Section::Other: break;
    }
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
            // Taken whole: blanks at the ends are written escaped when they belong to the text.
            plain->setText(*record, UnescapeValue(value));
            m_extended.emplace_back(record, plain);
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
    const std::pair<const void*, const void*> target(record, field);
    for (const auto& taken : m_extended)
        if (taken == target)
            return;
    field->setText(*record, value);
}

void AlbumTextParser::ForgetExtendedSectionRecord()
{
    // Only the two property records can be reached again by a later section; a meta entry,
    // folder or link cannot once another section began, so the list stays short.
    const void* website = &m_staging.website;
    const void* layout = &m_staging.layout;
    std::erase_if(m_extended, [&](const auto& taken) { return taken.first != website && taken.first != layout; });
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
}

void AlbumTextParser::SetLinkField(std::string_view key, std::string_view value)
{
    SetField(m_link, LinkKeys(), key, value);
}
