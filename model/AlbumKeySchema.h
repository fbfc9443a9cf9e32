// The keys of the ".www" album file, one table per section, in the order the writer puts them
// out. The writer walks these tables and the reader's setters look keys up in the same tables, so
// a key's spelling and its field live in one place. Constant data; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class CWebsiteProperty;
class CMetaVariable;
class CLayoutProperty;
class CSiteFolder;
class CSiteLink;

namespace albumfile {

enum class FieldKind { Int, Text };

template <class Record>
struct KeyField {
    std::string_view key; // lower case, as written
    FieldKind kind;
    int32_t (*getInt)(const Record&);
    void (*setInt)(Record&, int32_t);
    std::string_view (*getText)(const Record&);
    // Stores a text; a fixed field keeps what fits its width.
    void (*setText)(Record&, std::string_view);
};

template <class Record>
using KeyTable = std::span<const KeyField<Record>>;

KeyTable<CWebsiteProperty> WebsiteKeys(); // section "websiteproperty"
KeyTable<CMetaVariable> MetaKeys();       // section "meta"
KeyTable<CLayoutProperty> LayoutKeys();   // section "layoutproperty"
KeyTable<CSiteFolder> FolderKeys();       // section "folder"
KeyTable<CSiteLink> LinkKeys();           // section "page"

// The field of a lower-cased key, or null.
template <class Record>
const KeyField<Record>* FindKey(KeyTable<Record> table, std::string_view key)
{
    // Keys are a few bytes long: a plain loop beats a library compare call per entry.
    for (const KeyField<Record>& field : table) {
        if (field.key.size() != key.size())
            continue;
        std::size_t i = 0;
        while (i < key.size() && field.key[i] == key[i])
            ++i;
        if (i == key.size())
            return &field;
    }
    return nullptr;
}

} // namespace albumfile
