// Where each folder of a loaded album goes in the tree, from the depths ("col") in file order,
// and the ids it keeps. Shared by the text and the binary reader. Plain functions; any thread.
#pragma once

#include <cstdint>
#include <vector>

// The parent index of every folder: -1 for the first (the top-level folder), otherwise the index
// of an earlier folder. A depth above the previous one goes under the folder placed last, a lower
// one climbs as many levels as it drops, an equal one keeps the parent. A climb stops at the
// top-level folder and a folder that finds no parent goes under it, so there is always one root.
// Depths are taken as 64-bit differences: no overflow, and no more climbs than the tree is deep.
std::vector<int> PlaceFoldersByDepth(const std::vector<int32_t>& depths);

// Ids of a loaded album at or above this are given new ones: editing never comes near it (each
// id is one folder made in the album's life), and it leaves the counter room for every folder
// a session can make.
constexpr int32_t kLoadedFolderIdLimit = 1 << 30;

// Makes the folder ids (in file order) unique, as the list commands find folders by id: an id
// that is negative, at or above kLoadedFolderIdLimit, or met before gets the next one above the
// largest id kept; every other id stays, so the pages of a sound album keep their names.
// Returns the next free id.
int32_t MakeFolderIdsUnique(std::vector<int32_t>& ids);
