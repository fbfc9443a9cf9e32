/*
 * Checks how editor settings are written to the store and read back: the environment record, the
 * tip switch, the recent files and the visible panes. Apart from the last test, each works on a
 * store file in a temporary folder. Saving is checked against the raw key, with names, order and
 * types, because a round trip alone would not notice a renamed value. Loading is checked with
 * values placed in the store directly, to show how missing, odd or overlong ones are treated. The
 * last test uses a store that cannot be written.
 */
#include <cstdint>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "DialogsTestSupport.h"
#include "editor/frame/EditorSettings.h"
#include "model/EnvSetting.h"
#include "platform/Settings.h"

namespace {

// Gives the names in the order the store lists them. A missing key gives an empty list, the same
// as a key without values.
std::vector<std::string> ValueNames(const char* key)
{
    auto settings = Settings::Open(key);
    return settings ? settings->valueNames() : std::vector<std::string>{};
}

}  // namespace

TEST(EditorSettings, EnvironmentRoundTripUsesTheExactNamesTypesAndOrder)
{
    TempSettingsStore store;
    CEnvSetting saved;
    saved.m_bFileNameAsLinkText = 0;
    saved.m_nThumbMaxX = 120;
    saved.m_nThumbMaxY = 90;
    saved.m_nExportMaxX = 800;
    saved.m_nExportMaxY = 600;
    ASSERT_TRUE(SaveEnvSettings(saved));

    // The path is written out instead of using kEnvSettingKey, so a change of that constant, which
    // would cut users off from their stored settings, fails here.
    EXPECT_EQ(ValueNames("SOFTWARE\\Tessavo\\EnvSetting"),
              (std::vector<std::string>{"UseFilenameAsDefCaption", "ThumbnailMaxSizeX", "ThumbnailMaxSizeY",
                                        "ExportImgMaxSizeX", "ExportImgMaxSizeY"}));
    auto key = Settings::Open("SOFTWARE\\Tessavo\\EnvSetting");
    ASSERT_TRUE(key);
    for (const std::string& name : key->valueNames())
        EXPECT_EQ(key->valueType(name), Settings::ValueType::Dword) << name;
    std::uint32_t thumbX = 0;
    ASSERT_TRUE(key->readDword("ThumbnailMaxSizeX", thumbX));
    EXPECT_EQ(thumbX, 120u);

    // Starts with the defaults, such as 150 for the thumbnail width, so it can equal the saved
    // record only if the values are really read.
    CEnvSetting loaded;
    LoadEnvSettings(loaded);
    EXPECT_EQ(loaded, saved);
}

TEST(EditorSettings, MissingKeyOrValueKeepsTheRecordDefaults)
{
    TempSettingsStore store;
    CEnvSetting loaded;
    LoadEnvSettings(loaded);
    EXPECT_EQ(loaded, CEnvSetting());
    EXPECT_FALSE(Settings::Open(kEnvSettingKey)) << "reading must not create the key";

    auto key = Settings::Create(kEnvSettingKey);
    ASSERT_TRUE(key);
    // With just one value in the key, the other fields must keep what the record held before the
    // call.
    ASSERT_TRUE(key->writeDword("ThumbnailMaxSizeY", 77));
    LoadEnvSettings(loaded);
    CEnvSetting expected;
    expected.m_nThumbMaxY = 77;
    EXPECT_EQ(loaded, expected);
}

TEST(EditorSettings, HandEditedValuesAreClampedWhenRead)
{
    struct Case {
        const char* name;
        std::uint32_t stored;
        // A pointer to member lets one loop check whichever field the stored name belongs to.
        int CEnvSetting::*field;
        int expected;
    };
    // The stored number is read as signed, then clamped. A flag becomes 0 or 1. A thumbnail size
    // is kept within 1 to 10240, so 0xFFFFFFFF is -1 and gives 1. An export size of zero or less
    // gives 0; a positive one is kept within 10 to 10240, so 5 gives 10 and 99999 gives 10240.
    const Case cases[] = {
        {"UseFilenameAsDefCaption", 7, &CEnvSetting::m_bFileNameAsLinkText, 1},
        {"UseFilenameAsDefCaption", 0, &CEnvSetting::m_bFileNameAsLinkText, 0},
        {"ThumbnailMaxSizeX", 0, &CEnvSetting::m_nThumbMaxX, 1},
        {"ThumbnailMaxSizeX", 0xFFFFFFFFu, &CEnvSetting::m_nThumbMaxX, 1},
        {"ThumbnailMaxSizeY", 0x7FFFFFFFu, &CEnvSetting::m_nThumbMaxY, 10240},
        {"ThumbnailMaxSizeY", 2000, &CEnvSetting::m_nThumbMaxY, 2000},
        {"ExportImgMaxSizeX", 0xFFFFFF9Cu, &CEnvSetting::m_nExportMaxX, 0},  // -100
        {"ExportImgMaxSizeX", 5, &CEnvSetting::m_nExportMaxX, 10},
        {"ExportImgMaxSizeY", 0x80000000u, &CEnvSetting::m_nExportMaxY, 0},
        {"ExportImgMaxSizeY", 99999, &CEnvSetting::m_nExportMaxY, 10240},
        {"ExportImgMaxSizeY", 640, &CEnvSetting::m_nExportMaxY, 640},
    };
    for (const Case& c : cases) {
        // A new store for each case, so no value of an earlier case is left in the key.
        TempSettingsStore store;
        auto key = Settings::Create(kEnvSettingKey);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeDword(c.name, c.stored));
        CEnvSetting loaded;
        LoadEnvSettings(loaded);
        EXPECT_EQ(loaded.*c.field, c.expected) << c.name << " = " << c.stored;
    }
}

TEST(EditorSettings, ValueOfAnotherTypeIsReadAsItsBytes)
{
    TempSettingsStore store;
    auto key = Settings::Create(kEnvSettingKey);
    ASSERT_TRUE(key);
    // A text of more than four bytes is not taken; the default stays.
    ASSERT_TRUE(key->writeString("ThumbnailMaxSizeX", "a long text"));
    CEnvSetting loaded;
    LoadEnvSettings(loaded);
    EXPECT_EQ(loaded.m_nThumbMaxX, 150);
}

TEST(EditorSettings, ShowTipsAtStartup)
{
    TempSettingsStore store;
    EXPECT_FALSE(LoadShowTipsAtStartup()) << "no product key: no tip";
    ASSERT_TRUE(Settings::Create(kEnvSettingKey));  // makes the product key, without the value
    EXPECT_TRUE(LoadShowTipsAtStartup()) << "no value: tip";

    ASSERT_TRUE(SaveShowTipsAtStartup(false));
    // The switch is a value of the product key itself and is stored as text, unlike the numbers of
    // the environment record.
    auto key = Settings::Open("SOFTWARE\\Tessavo");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->valueType("ShowTipsAtStartup"), Settings::ValueType::String);
    std::string text;
    ASSERT_TRUE(key->readString("ShowTipsAtStartup", text));
    EXPECT_EQ(text, "0");
    EXPECT_FALSE(LoadShowTipsAtStartup());
    ASSERT_TRUE(SaveShowTipsAtStartup(true));
    EXPECT_TRUE(LoadShowTipsAtStartup());

    // The text is read as a leading decimal number, and anything but 0 means yes. "12" gives 12
    // and " 3" gives 3 after the blank; "0x1" stops at the x and gives 0, and "junk" has no digits
    // and gives 0 too.
    for (const auto& [stored, expected] : {std::pair{"12", true}, {"0x1", false}, {"junk", false}, {" 3", true}}) {
        ASSERT_TRUE(key->writeString("ShowTipsAtStartup", stored));
        EXPECT_EQ(LoadShowTipsAtStartup(), expected) << stored;
    }
}

TEST(EditorSettings, RecentFilesAndPanes)
{
    TempSettingsStore store;
    EXPECT_EQ(LoadRecentFiles(), RecentFileList{});
    // Differs from the environment record, where reading leaves a missing key missing.
    EXPECT_TRUE(Settings::Open(kRecentFileListKey)) << "reading creates the recent-file key";

    // One entry is empty and one is too long to be read back. All four names are still written, so
    // the overlong entry is dropped on reading, not on saving.
    const RecentFileList files{"/a/one.www", "/b/two.www", "", std::string(300, 'x')};
    ASSERT_TRUE(SaveRecentFiles(files));
    EXPECT_EQ(ValueNames("SOFTWARE\\Tessavo\\RecentFileList"),
              (std::vector<std::string>{"RecentFile1", "RecentFile2", "RecentFile3", "RecentFile4"}));
    // An entry longer than the 255-byte buffer is not taken.
    EXPECT_EQ(LoadRecentFiles(), (RecentFileList{"/a/one.www", "/b/two.www", "", ""}));
    // Entries that are not read leave no gap: the later ones move up.
    ASSERT_TRUE(SaveRecentFiles({std::string(300, 'x'), "/b/two.www", "", "/d/four.www"}));
    EXPECT_EQ(LoadRecentFiles(), (RecentFileList{"/b/two.www", "/d/four.www", "", ""}));

    // Nothing has been stored yet, so this shows the default: all three panes visible.
    PaneVisibility shown = LoadPaneVisibility();
    EXPECT_TRUE(shown.albumExplorer && shown.fileExplorer && shown.propertyWnd);
    // The values stand for album explorer, file explorer and property window, in that order.
    // Hiding the middle one shows up a mix-up with either neighbour.
    ASSERT_TRUE(SavePaneVisibility({true, false, true}));
    EXPECT_EQ(ValueNames("SOFTWARE\\Tessavo\\ViewWnd"),
              (std::vector<std::string>{"AlbumExplorer", "FileExplorer", "PropertyWnd"}));
    shown = LoadPaneVisibility();
    EXPECT_TRUE(shown.albumExplorer);
    EXPECT_FALSE(shown.fileExplorer);
    EXPECT_TRUE(shown.propertyWnd);
}

// A store that cannot be written reads the defaults; values equal to them are not lost, any
// other value is.
TEST(EditorSettings, UnwritableStoreReportsFailureAndReadsDefaults)
{
    QTemporaryDir dir;
    // The store's folder is a file: nothing can be created below it.
    const std::string blocker = dir.filePath("blocker").toStdString();
    std::ofstream(blocker) << "x";
    // Set by hand, since TempSettingsStore would point at a file that can be written.
    Settings::SetStoreFileOverride(blocker + "/settings.reg");
    CEnvSetting changed;
    // Differs from the default of 150, so a later read would not give it back and the save has to
    // report failure.
    changed.m_nThumbMaxX = 90;
    EXPECT_FALSE(SaveEnvSettings(changed));
    EXPECT_TRUE(SaveEnvSettings(CEnvSetting()));
    EXPECT_FALSE(SaveRecentFiles({"/a/one.www", "", "", ""}));
    EXPECT_TRUE(SaveRecentFiles({}));
    EXPECT_FALSE(SavePaneVisibility({true, false, true}));
    EXPECT_TRUE(SavePaneVisibility({}));
    // The tip dialog stays open on a failed write, whatever the store holds.
    EXPECT_FALSE(SaveShowTipsAtStartup(true));
    EXPECT_FALSE(SaveShowTipsAtStartup(false));
    CEnvSetting loaded;
    LoadEnvSettings(loaded);
    EXPECT_EQ(loaded, CEnvSetting());
    // Must be reached, or later tests would use the unwritable store. For that reason the checks
    // above are EXPECT, which go on after a failure, and not ASSERT, which would return early.
    Settings::SetStoreFileOverride(std::string());
}
