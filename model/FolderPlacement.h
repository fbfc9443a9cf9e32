// Where each folder of a loaded album goes in the tree, from the depths ("col") in file order.
// Shared by the text and the binary reader. Plain function; any thread.
#pragma once

#include <cstdint>
#include <vector>

// The parent index of every folder: -1 for the first (the top-level folder), otherwise the index
// of an earlier folder. A depth above the previous one goes under the folder placed last, a lower
// one climbs as many levels as it drops, an equal one keeps the parent. A climb stops at the
// top-level folder and a folder that finds no parent goes under it, so there is always one root.
// Depths are taken as 64-bit differences: no overflow, and no more climbs than the tree is deep.
std::vector<int> PlaceFoldersByDepth(const std::vector<int32_t>& depths);
