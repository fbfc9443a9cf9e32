// Where each folder of a loaded album goes in the tree, from the depths ("col") in file order,
// and the ids it keeps. Shared by the text and the binary reader and by the album's id counter.
// Plain functions and values; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The parent index of every folder: -1 for the first (the top-level folder), otherwise the index
// of an earlier folder. A depth above the previous one goes under the folder placed last, a lower
// one climbs as many levels as it drops, an equal one keeps the parent. A climb stops at the
// top-level folder and a folder that finds no parent goes under it, so there is always one root.
// Depths are taken as 64-bit differences: no overflow, and no more climbs than the tree is deep.
std::vector<int> PlaceFoldersByDepth(const std::vector<int32_t>& depths);

// The number of levels of the tree these parents make (the top-level folder alone is one level;
// none for no folder).
std::size_t CountFolderLevels(const std::vector<int>& parents);

// The deepest album a load accepts: every page of an export repeats its folder's whole ancestry,
// so the output grows with the square of the depth.
constexpr std::size_t kMaxFolderLevels = 1000;

// Every folder id of an album lies below this, whether read from a file or handed out by the
// editor, so a load keeps every id the editor gave. Each id is one folder made in the album's
// life: an album far above a billion folders was never made by editing.
constexpr int32_t kFolderIdLimit = 1 << 30;

// The ids below a start that no folder held when the album was loaded, lowest first. The editor
// hands them out once its upward count reaches kFolderIdLimit (an album file with ids just below
// the limit); each is handed out once.
class FolderIdGaps {
public:
    FolderIdGaps() = default;
    // held: ids below end that folders hold, sorted and without repeats.
    FolderIdGaps(std::vector<int32_t> held, int32_t end);

    int32_t Take(); // -1 when none is left
    std::size_t Count() const;

private:
    std::vector<int32_t> m_held;
    std::size_t m_nextHeld = 0; // the first held id not below m_next
    int32_t m_next = 0;
    int32_t m_end = 0;
};

struct LoadedFolderIds {
    int32_t next = 0;   // one above the largest id (at most kFolderIdLimit)
    FolderIdGaps gaps;  // the free ids below next
};

// Makes the folder ids (in file order) unique, as the list commands find folders by id: an id
// that is negative, at or above kFolderIdLimit, or met before gets a new one (the next above the
// largest id kept, or a free one below it once that reaches the limit); every other id stays, so
// the pages of a sound album keep their names. Returns where the counter goes on.
LoadedFolderIds MakeFolderIdsUnique(std::vector<int32_t>& ids);
