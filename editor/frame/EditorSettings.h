// The editor's settings in the settings store: the keys and value names under the product key,
// their readers and writers with the defaults of a missing key or value. Every reader also
// brings values from a hand-edited store back into the range the program works with.
// Free functions; user-interface thread.
#pragma once

#include <array>
#include <string>

class CEnvSetting;

inline constexpr const char* kRecentFileListKey = "SOFTWARE\\Tessavo\\RecentFileList";
inline constexpr const char* kEnvSettingKey = "SOFTWARE\\Tessavo\\EnvSetting";
inline constexpr const char* kViewWndKey = "SOFTWARE\\Tessavo\\ViewWnd";

inline constexpr const char* kUseFilenameAsDefCaption = "UseFilenameAsDefCaption";
inline constexpr const char* kThumbnailMaxSizeX = "ThumbnailMaxSizeX";
inline constexpr const char* kThumbnailMaxSizeY = "ThumbnailMaxSizeY";
inline constexpr const char* kExportImgMaxSizeX = "ExportImgMaxSizeX";
inline constexpr const char* kExportImgMaxSizeY = "ExportImgMaxSizeY";
inline constexpr const char* kShowTipsAtStartup = "ShowTipsAtStartup";
inline constexpr const char* kAlbumExplorer = "AlbumExplorer";
inline constexpr const char* kFileExplorer = "FileExplorer";
inline constexpr const char* kPropertyWnd = "PropertyWnd";

// Bounds of the picture sizes: an export maximum is 0 (no limit) or within these, as the
// Environment dialog keeps it; a thumbnail bound is at least 1.
inline constexpr int kExportSizeMin = 10;
inline constexpr int kExportSizeMax = 10240;
inline constexpr int kThumbSizeMin = 1;
inline constexpr int kThumbSizeMax = 10240;

inline constexpr int kRecentFileCount = 4;
using RecentFileList = std::array<std::string, kRecentFileCount>;

// The writers below create their key when needed. Each is false when the values are not what
// the next start reads: the store could not be written and gives back something else. A store
// that cannot be written but already holds the values (or their defaults) loses nothing.

// Environment values ("EnvSetting"): each value read replaces the record's field; a missing key
// or value leaves the field as it is (the record's default). Values out of range are clamped.
void LoadEnvSettings(CEnvSetting& setting);
// Writes the five values.
bool SaveEnvSettings(const CEnvSetting& setting);
// The rules LoadEnvSettings applies, on their own.
CEnvSetting ClampEnvSetting(const CEnvSetting& setting);

// Recent files ("RecentFileList", "RecentFile1".."RecentFile4"); the key is created when
// missing; a missing or too long entry is left out, and the entries read come first.
RecentFileList LoadRecentFiles();
bool SaveRecentFiles(const RecentFileList& files);

// Pane visibility ("ViewWnd"); a missing key or value means shown.
struct PaneVisibility {
    bool albumExplorer = true;
    bool fileExplorer = true;
    bool propertyWnd = true;
    bool operator==(const PaneVisibility&) const = default;
};
PaneVisibility LoadPaneVisibility();
bool SavePaneVisibility(const PaneVisibility& panes);

// "ShowTipsAtStartup" on the product key: no key means no tip, a missing value means a tip,
// otherwise the stored decimal number (not 0: tip).
bool LoadShowTipsAtStartup();
// Writes "1" or "0", creating the product key when needed; false when that fails, whatever the
// store holds (the tip dialog then stays open).
bool SaveShowTipsAtStartup(bool show);
