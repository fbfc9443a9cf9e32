#include "model/FolderPlacement.h"

#include <algorithm>
#include <unordered_set>

std::vector<int> PlaceFoldersByDepth(const std::vector<int32_t>& depths)
{
    std::vector<int> parents(depths.size(), -1);
    int parent = -1; // none yet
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

int32_t MakeFolderIdsUnique(std::vector<int32_t>& ids)
{
    std::unordered_set<int32_t> kept;
    std::vector<bool> renumber(ids.size(), false);
    int32_t next = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] >= 0 && ids[i] < kLoadedFolderIdLimit && kept.insert(ids[i]).second)
            next = std::max(next, ids[i] + 1);
        else
            renumber[i] = true;
    }
    // New ids stay below the limit plus the number of folders, far below the largest int (no
    // album holds a billion folders).
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (renumber[i])
            ids[i] = next++;
    return next;
}
