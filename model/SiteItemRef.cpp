/*
 * Orders album list rows, as a pair or as a whole list, by passing links on to CSiteLink::Compare.
 */
#include "model/SiteItemRef.h"

#include <algorithm>

#include "model/SiteFolder.h"
#include "model/SiteLink.h"

int CSiteItemRef::Compare(const CSiteItemRef* other, int column) const
{
    if (!other || m_nKind != other->m_nKind)
        return 0;
    if (m_nKind == SIK_LINK) {
        const CSiteLink* a = Link();
        const CSiteLink* b = other->Link();
        return a && b ? a->Compare(b, column) : 0;
    }
    if (m_nKind == SIK_FOLDER) {
        const CSiteFolder* a = Folder();
        return a ? a->Compare(other->Folder(), column) : 0;
    }
    return 0;
}

void SortItemRefs(std::vector<CSiteItemRef>& rows, int column, bool descending)
{
    // Link rows with a null object stay in the front part too, so the comparator below can
    // dereference both Link() results. Rows link "b", folder, link "a" become folder, "b", "a"
    // here, and folder, "a", "b" after an ascending sort by caption.
    auto firstLink = std::stable_partition(rows.begin(), rows.end(),
                                           [](const CSiteItemRef& r) { return !(r.m_nKind == SIK_LINK && r.m_pObject); });
    std::stable_sort(firstLink, rows.end(), [column, descending](const CSiteItemRef& a, const CSiteItemRef& b) {
        return descending ? b.Link()->Compare(a.Link(), column) < 0 : a.Link()->Compare(b.Link(), column) < 0;
    });
}
