/*
 * Moves the editor's settings between plain records and the settings store. Environment values go
 * through one table that pairs a value name with a record field, so loading and saving cannot
 * drift apart; pane flags are paired with their names by array position. When a write fails, the
 * environment, recent-file and pane savers load the values again and compare; the tip flag reports
 * its write alone.
 */
#include "editor/frame/EditorSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "model/EnvSetting.h"
#include "platform/Settings.h"

namespace {

// The fields in the order they are read and written.
struct EnvValue {
    const char* name;
    // Pointer to member, applied to whichever record is at hand; only int fields fit the table.
    int CEnvSetting::*field;
};
constexpr EnvValue kEnvValues[] = {
    {kUseFilenameAsDefCaption, &CEnvSetting::m_bFileNameAsLinkText},
    {kThumbnailMaxSizeX, &CEnvSetting::m_nThumbMaxX},
    {kThumbnailMaxSizeY, &CEnvSetting::m_nThumbMaxY},
    {kExportImgMaxSizeX, &CEnvSetting::m_nExportMaxX},
    {kExportImgMaxSizeY, &CEnvSetting::m_nExportMaxY},
};

// LoadPaneVisibility and SavePaneVisibility pair their own arrays with this one by index, so all
// three must keep the same order.
const char* const kPaneValues[] = {kAlbumExplorer, kFileExplorer, kPropertyWnd};

std::optional<Settings> OpenOrCreate(const char* key)
{
    if (auto settings = Settings::Open(key))
        return settings;
    return Settings::Create(key);
}

// What the next start reads: a store that cannot be written loses nothing that it gives back.
CEnvSetting StoredEnvSettings()
{
    CEnvSetting stored;
    LoadEnvSettings(stored);
    return stored;
}

int ClampExportSize(int value)
{
    // For example -5 gives 0, 3 gives 10 and 20000 gives 10240.
    return value <= 0 ? 0 : std::clamp(value, kExportSizeMin, kExportSizeMax);
}

std::string RecentFileName(int index)
{
    return "RecentFile" + std::to_string(index + 1);
}

}  // namespace

CEnvSetting ClampEnvSetting(const CEnvSetting& setting)
{
    // Starting from a copy carries over whatever has no rule below.
    CEnvSetting clamped = setting;
    clamped.m_bFileNameAsLinkText = setting.m_bFileNameAsLinkText != 0 ? 1 : 0;
    clamped.m_nThumbMaxX = std::clamp(setting.m_nThumbMaxX, kThumbSizeMin, kThumbSizeMax);
    clamped.m_nThumbMaxY = std::clamp(setting.m_nThumbMaxY, kThumbSizeMin, kThumbSizeMax);
    clamped.m_nExportMaxX = ClampExportSize(setting.m_nExportMaxX);
    clamped.m_nExportMaxY = ClampExportSize(setting.m_nExportMaxY);
    return clamped;
}

void LoadEnvSettings(CEnvSetting& setting)
{
    const std::optional<Settings> key = Settings::Open(kEnvSettingKey);
    // Without a key the record is returned as it came, not even clamped.
    if (!key)
        return;
    for (const EnvValue& value : kEnvValues) {
        std::uint32_t stored = 0;
        // The cast restores the sign: a stored 0xFFFFFFFF becomes -1, which the clamp turns into 1
        // for a thumbnail bound and 0 for an export maximum.
        if (key->readDword(value.name, stored))
            setting.*value.field = static_cast<std::int32_t>(stored);
    }
    setting = ClampEnvSetting(setting);
}

bool SaveEnvSettings(const CEnvSetting& setting)
{
    std::optional<Settings> key = OpenOrCreate(kEnvSettingKey);
    bool written = key.has_value();
    // The write stands left of &&, so one failure does not skip the values after it.
    for (std::size_t i = 0; key && i < std::size(kEnvValues); ++i)
        written = key->writeDword(kEnvValues[i].name, static_cast<std::uint32_t>(setting.*kEnvValues[i].field)) &&
                  written;
    return written || StoredEnvSettings() == setting;
}

RecentFileList LoadRecentFiles()
{
    RecentFileList files;
    const std::optional<Settings> key = OpenOrCreate(kRecentFileListKey);
    if (!key)
        return files;
    // Filled entries first: an entry that was not read leaves no gap before the later ones.
    std::size_t filled = 0;
    for (int i = 0; i < kRecentFileCount; ++i) {
        std::string path;
        // With only entries 1 and 3 filled, their paths land in files[0] and files[1].
        if (key->readString(RecentFileName(i), path, 255) && !path.empty())
            files[filled++] = path;
    }
    return files;
}

bool SaveRecentFiles(const RecentFileList& files)
{
    std::optional<Settings> key = OpenOrCreate(kRecentFileListKey);
    bool written = key.has_value();
    for (int i = 0; key && i < kRecentFileCount; ++i)
        written = key->writeString(RecentFileName(i), files[std::size_t(i)]) && written;
    // Loading closes gaps, so after a failed write a list with an empty entry before a filled one
    // does not compare equal.
    return written || LoadRecentFiles() == files;
}

PaneVisibility LoadPaneVisibility()
{
    PaneVisibility panes;
    const std::optional<Settings> key = Settings::Open(kViewWndKey);
    if (!key)
        return panes;
    bool* const shown[] = {&panes.albumExplorer, &panes.fileExplorer, &panes.propertyWnd};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t stored = 1;
        // Any nonzero number counts as shown; a failed read keeps the default.
        if (key->readDword(kPaneValues[i], stored))
            *shown[i] = stored != 0;
    }
    return panes;
}

bool SavePaneVisibility(const PaneVisibility& panes)
{
    std::optional<Settings> key = OpenOrCreate(kViewWndKey);
    const bool shown[] = {panes.albumExplorer, panes.fileExplorer, panes.propertyWnd};
    bool written = key.has_value();
    for (int i = 0; key && i < 3; ++i)
        written = key->writeDword(kPaneValues[i], shown[i] ? 1u : 0u) && written;
    // If the key can be neither opened nor created, saving three shown panes still succeeds, while
    // hiding one fails.
    return written || LoadPaneVisibility() == panes;
}

bool LoadShowTipsAtStartup()
{
    const std::optional<Settings> key = Settings::Open(kProductKey);
    if (!key)
        return false;
    std::string text;
    if (!key->readString(kShowTipsAtStartup, text, 255))
        return true;
    // Text without a leading number converts to 0 and so means no tip.
    return std::strtol(text.c_str(), nullptr, 10) != 0;
}

bool SaveShowTipsAtStartup(bool show)
{
    std::optional<Settings> key = OpenOrCreate(kProductKey);
    if (!key)
        return false;
    return key->writeString(kShowTipsAtStartup, show ? "1" : "0");
}
