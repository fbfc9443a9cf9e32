// The data of an album tree item or an album list row: which kind of record it stands for and
// a pointer to it. It owns nothing: the tree item owns the folder (AlbumTree), the folder owns
// its links. Used on the album's (user-interface) thread.
#pragma once

#include <vector>

#include "model/SiteEnums.h"

class CSiteFolder;
class CSiteLink;

class CSiteItemRef {
public:
    CSiteItemRef() = default;
    explicit CSiteItemRef(CSiteFolder* folder) : m_nKind(SIK_FOLDER), m_pObject(folder) {}
    explicit CSiteItemRef(CSiteLink* link) : m_nKind(SIK_LINK), m_pObject(link) {}

    // Typed access; null when the record is of the other kind or unset.
    CSiteFolder* Folder() const { return m_nKind == SIK_FOLDER ? static_cast<CSiteFolder*>(m_pObject) : nullptr; }
    CSiteLink* Link() const { return m_nKind == SIK_LINK ? static_cast<CSiteLink*>(m_pObject) : nullptr; }

    // Different kinds give 0, two links compare as links, two folders give 0. This is not a
    // strict weak order (a folder equals every link), so never hand it to std::sort: sort rows
    // with SortItemRefs.
    int Compare(const CSiteItemRef* other, int column) const;

    int m_nKind = SIK_NONE;
    void* m_pObject = nullptr;
};

// Sorts album list rows by a column: rows that are not links keep their present order and come
// first, then the links, ordered by CSiteLink::Compare with a stable sort (descending swaps the
// arguments, so equal links keep their order both ways).
void SortItemRefs(std::vector<CSiteItemRef>& rows, int column, bool descending);
