/*
 * Numbers link objects and compares two links by a list column.
 */
#include "model/SiteLink.h"

#include <atomic>

#include "model/TextCompare.h"

LinkSerial::LinkSerial()
{
    // Incremented before it is read, so the first serial is 1 and no link gets 0.
    static std::atomic<std::uint64_t> last{0};
    m_value = ++last;
}

int CSiteLink::Compare(const CSiteLink* other, int column) const
{
    if (!other)
        return 0;
    switch (column) {
    case 0:
        return CompareNoCase(m_strCaption, other->m_strCaption);
    case 1:
        return CompareNoCase(m_strUrl, other->m_strUrl);
    default:
        return 0;
    }
}
