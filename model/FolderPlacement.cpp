/*
 * Turns a flat list of folder depths into parent indexes, counts the levels of the resulting tree,
 * and repairs folder ids so that no two are equal. The parent list puts every parent before its
 * children, which the level count relies on. The id repair hands out numbers above the largest
 * kept id first, then falls back on the unused ones below it.
 */
#include "model/FolderPlacement.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Depths 0, 1, 2, 2, 1 give parents -1, 0, 1, 1, 0. The first depth is never read, and a jump of
// several levels still descends only one.
std::vector<int> PlaceFoldersByDepth(const std::vector<int32_t>& depths)
{
    std::vector<int> parents(depths.size(), -1);
    int parent = -1; // none yet
    // 64 bits, so the difference of two extreme 32-bit depths cannot overflow.
    int64_t previousDepth = 0;
    for (std::size_t i = 1; i < depths.size(); ++i) {
        const int64_t depth = depths[i];
        if (depth < previousDepth) {
            for (int64_t climbs = previousDepth - depth; climbs > 0 && parent > 0; --climbs)
                parent = parents[static_cast<std::size_t>(parent)];
        } else if (depth > previousDepth) {
            parent = static_cast<int>(i) - 1;
        }
        if (parent < 0)
            parent = 0; // no parent found: under the top-level folder
        parents[i] = parent;
        previousDepth = depth;
    }
    return parents;
}

std::size_t CountFolderLevels(const std::vector<int>& parents)
{
    // Every parent comes before its children, so one pass gives each folder its level.
    std::vector<std::size_t> levels(parents.size(), 1);
    std::size_t deepest = 0;
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i] >= 0)
            levels[i] = levels[static_cast<std::size_t>(parents[i])] + 1;
        deepest = std::max(deepest, levels[i]);
    }
    return deepest;
}

FolderIdGaps::FolderIdGaps(std::vector<int32_t> held, int32_t end) : m_held(std::move(held)), m_end(end) {}

// Needs the held ids ascending and without duplicates, since one cursor moves through them
// alongside the candidates; -1 means none is left.
int32_t FolderIdGaps::Take()
{
    while (m_next < m_end) {
        const int32_t id = m_next++;
        if (m_nextHeld < m_held.size() && m_held[m_nextHeld] == id) {
            ++m_nextHeld;
            continue;
        }
        return id;
    }
    return -1;
}

std::size_t FolderIdGaps::Count() const
{
    if (m_next >= m_end)
        return 0;
    // With m_next 3, m_end 6 and only 5 still held ahead, 3 - 1 = 2 ids remain: 3 and 4.
    return std::size_t(m_end - m_next) - (m_held.size() - m_nextHeld);
}

// Ids 5, 5, -1 become 5, 6, 7. When ids run out it throws, leaving earlier entries already
// changed.
LoadedFolderIds MakeFolderIdsUnique(std::vector<int32_t>& ids)
{
    std::vector<int32_t> kept;
    kept.reserve(ids.size());
    for (const int32_t id : ids)
        if (id >= 0 && id < kFolderIdLimit)
            kept.push_back(id);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    const int32_t largest = kept.empty() ? -1 : kept.back();

    LoadedFolderIds result{largest + 1, FolderIdGaps(kept, largest + 1)};
    // The first folder with a kept id keeps it; the rest get new ones.
    std::vector<bool> taken(kept.size(), false);
    for (int32_t& id : ids) {
        if (id >= 0 && id < kFolderIdLimit) {
            const std::size_t at = std::size_t(std::lower_bound(kept.begin(), kept.end(), id) - kept.begin());
            if (!taken[at]) {
                taken[at] = true;
                continue;
            }
        }
        id = result.next < kFolderIdLimit ? result.next++ : result.gaps.Take();
        if (id < 0)
            throw std::length_error("more folders than ids"); // the load fails
    }
    return result;
}
