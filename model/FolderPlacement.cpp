#include "model/FolderPlacement.h"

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
