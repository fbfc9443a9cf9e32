// Parses the lines of a version-3 ".www" album file into an AlbumStaging: joins continuation
// lines, splits key and value at the first "=", opens sections on "object" lines and hands every
// other key to the setter of the current section. An added key ("desc.x") carries a text the
// plain line could not give back whole and is taken over its plain key. Owned by one load; UI
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/AlbumKeySchema.h"

class AlbumLineSource;
struct AlbumStaging;
class CMetaVariable;
class CSiteFolder;
class CSiteLink;

namespace albumfile {
// The version that the first line names, or -1 (no line, no "=", another key).
int ReadVersionLine(AlbumLineSource& source);
}

class AlbumTextParser {
public:
    explicit AlbumTextParser(AlbumStaging& staging) : m_staging(staging) {}

    // Reads every line after the version line. False when the file is malformed (a "page"
    // section before any "folder" section); the staging is then of no use.
    bool ParseAlbumText(AlbumLineSource& source);
    // Applies one logical line.
    void ParseAlbumLine(std::string_view line);

    void SetWebsiteProperty(std::string_view key, std::string_view value);
    void SetLayoutProperty(std::string_view key, std::string_view value);
    void SetMetaField(std::string_view key, std::string_view value);
    void SetFolderField(std::string_view key, std::string_view value);
    void SetLinkField(std::string_view key, std::string_view value);

private:
    enum class Section { None, Website, Layout, Meta, Folder, Page, Other };

    // ParseAlbumLine with the position of the line's first "=" already known.
    void ApplyLine(std::string_view line, std::size_t equals);
    void ForgetExtendedSectionRecord();
    template <class Record>
    void SetField(Record* record, albumfile::KeyTable<Record> table, std::string_view key,
                  std::string_view value);

    AlbumStaging& m_staging;
    Section m_section = Section::None;
    std::string m_key; // reused for every line
    CMetaVariable* m_meta = nullptr;
    CSiteFolder* m_folder = nullptr;
    CSiteLink* m_link = nullptr;
    bool m_malformed = false;
    // Fields already set from an added ".x" key; their plain key no longer applies.
    std::vector<std::pair<const void*, const void*>> m_extended;
};
