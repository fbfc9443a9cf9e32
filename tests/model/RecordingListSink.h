// An album list sink for tests: records what the album reports.
#pragma once

#include <utility>
#include <vector>

#include "model/AlbumListSink.h"
#include "model/SiteLink.h"

// Takes the place of the album's list view and stores the arguments of its calls in public fields,
// in call order, for a test to compare.
class RecordingListSink : public AlbumListSink {
public:
    void ShowFolderContents(TreeItemHandle item) override { shown.push_back(item); }
    // The caption is copied at once, so the entry stays valid if the link is later changed or
    // freed.
    void LinkAdded(TreeItemHandle item, CSiteLink* link) override { added.emplace_back(item, link->m_strCaption); }
    void ShowFolderProperties(TreeItemHandle item) override { properties.push_back(item); }
    void LockListDrawing(bool locked) override
    {
        lockDepth += locked ? 1 : -1;
        maxLockDepth = std::max(maxLockDepth, lockDepth);
    }
    void FocusTree() override { ++focused; }

    std::vector<TreeItemHandle> shown;
    std::vector<std::pair<TreeItemHandle, std::string>> added;
    std::vector<TreeItemHandle> properties;
    // Returns to 0 when locks and unlocks balance; maxLockDepth keeps the deepest nesting.
    int lockDepth = 0;
    int maxLockDepth = 0;
    int focused = 0;
};
