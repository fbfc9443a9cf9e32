// The export folder: proposal, confirmation, the checks that end an export with nothing
// written, the sub-folders, and the export-needed flag.
#include "ExportSandbox.h"

#include "model/ExportFiles.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"
#include "platform/WinConstants.h"

namespace {

// Paths relative to the export folder, each one expected to exist as a directory after an export
// that succeeds.
const char* const kSubFolders[] = {"files",       "files/image", "files/doc",    "files/audio",
                                   "files/video", "files/zip",   "files/others", "files/thumbnail"};

// Compared with the box text byte for byte, so wording and spacing, the double space included,
// have to match what the export shows.
const std::string kNotEmptyText = "This folder contains files or subfolders, they may be overwrited during the "
                                  "output process. Do you really want to export files to  this folder?";

using Kind = ScriptedUiServices::Kind;

// Adds nothing to the sandbox; the separate type gives these tests a suite name of their own, and
// GoogleTest builds a fresh fixture object for each test.
class ExportFolderTest : public ExportSandbox {};

TEST_F(ExportFolderTest, DeclinedFolderEndsWithNothingWrittenAndTheProposalKept)
{
    theWebsiteProperty.m_general.m_szLocation = root + "/Proposed";
    ui.declineExportFolder();
    // Filled beforehand to show that the call replaces the caller's string with the proposal even
    // when it returns false.
    std::string folder = "ignored";
    EXPECT_FALSE(album->ExportWebPages(folder, true));
    EXPECT_EQ(folder, root + "/Proposed");
    EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation.str(), root + "/Proposed");
    EXPECT_FALSE(fs::exists(root + "/Proposed"));
    ASSERT_EQ(ui.requestsOf(Kind::ExportFolder).size(), 1u);
    EXPECT_EQ(ui.requestsOf(Kind::ExportFolder)[0].folder, root + "/Proposed");
    // A declined export leaves the album marked as still needing one.
    EXPECT_TRUE(album->m_bWebPagesOutdated);
}

TEST_F(ExportFolderTest, EmptyLocationProposesExportInPicturesNeverBesideTheProgram)
{
    // The sandbox's program folder is writable, as a program installed into the home is.
    ui.declineExportFolder();
    std::string folder;
    EXPECT_FALSE(album->ExportWebPages(folder, true));
    EXPECT_EQ(folder, JoinPath(UserPicturesFolder(), "Export"));
}

TEST_F(ExportFolderTest, FolderThatCannotBeCreatedIsReportedAndNothingIsWritten)
{
    // Two levels are absent, "missing" and "Site" below it. The export does not create the parent,
    // so making "Site" fails, whereas a folder directly under the root can be made.
    const std::string folder = root + "/missing/Site";
    ui.answerExportFolder(folder);
    std::string chosen;
    EXPECT_FALSE(album->ExportWebPages(chosen, true));
    EXPECT_EQ(chosen, folder);
    // The chosen folder is stored as the new location although the export then fails.
    EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation.str(), folder);
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot create directory: " + folder);
    // The mask drops the icon and default-button bits, leaving the button set alone to be
    // compared.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_FALSE(fs::exists(root + "/missing"));
}

TEST_F(ExportFolderTest, AVeryLongFolderIsNamedWithItsMiddleLeftOut)
{
    // One path component of 1,048,576 bytes, far beyond what a file system accepts as a name.
    const std::string folder = root + "/missing/" + std::string(1 << 20, 'n') + "/Site";
    ui.answerExportFolder(folder);
    std::string chosen;
    EXPECT_FALSE(album->ExportWebPages(chosen, true));
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The path part of the text is 2 * kMessagePathEndBytes + 3 bytes long, however long the
    // folder: the first bytes, three dots, the last bytes.
    EXPECT_EQ(boxes[0].text, "Cannot create directory: " + folder.substr(0, kMessagePathEndBytes) + "..." +
                                 folder.substr(folder.size() - kMessagePathEndBytes));
    EXPECT_FALSE(fs::exists(root + "/missing"));
}

TEST_F(ExportFolderTest, DeclinedNonEmptyFolderKeepsItsContentAndTheNewLocation)
{
    const std::string folder = root + "/Busy";
    fs::create_directories(folder);
    WriteFile(folder + "/keep.txt", "mine");
    ui.answerExportFolder(folder);
    ui.answerMessageBox(IDCANCEL);
    std::string chosen;
    EXPECT_FALSE(album->ExportWebPages(chosen, true));
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNotEmptyText);
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(FilesBelow(folder), std::set<std::string>{"keep.txt"});
    // Looks at the directory itself, where a sub-folder made before the question was answered
    // could turn up.
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "keep.txt");
    EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation.str(), folder);
}

TEST_F(ExportFolderTest, AcceptedNonEmptyFolderIsFilled)
{
    const std::string folder = root + "/Busy";
    // The only entry is a hidden, empty sub-folder. Hidden entries count as content, hence the
    // scripted IDOK below.
    fs::create_directories(folder + "/.hidden");
    ui.answerExportFolder(folder);
    ui.answerMessageBox(IDOK);
    std::string chosen;
    EXPECT_TRUE(album->ExportWebPages(chosen, true));
    EXPECT_TRUE(fs::exists(folder + "/index.htm"));
}

TEST_F(ExportFolderTest, MissingOrEmptyFolderIsFilledWithoutAskingAndGetsItsSubFolders)
{
    for (const std::string& folder : {root + "/New", root + "/Empty"}) {
        // "/New" is left for the export to create; "/Empty" exists beforehand with nothing in it.
        if (folder.ends_with("Empty"))
            fs::create_directories(folder);
        // Drops the requests recorded in the previous pass, so the message box check covers this
        // folder alone.
        ui.clear();
        ASSERT_TRUE(ExportTo(folder)) << folder;
        EXPECT_TRUE(ui.requestsOf(Kind::MessageBox).empty()) << folder;
        for (const char* sub : kSubFolders)
            EXPECT_TRUE(fs::is_directory(folder + "/" + sub)) << folder << " " << sub;
        EXPECT_EQ(album->m_strExportFolder, folder);
        // Depth 0 with a count of at least 1 means the wait cursor was shown and released again.
        EXPECT_EQ(ui.waitCursorDepth(), 0);
        EXPECT_GE(ui.waitCursorCount(), 1);
    }
}

TEST_F(ExportFolderTest, OnlyAWholeSiteExportClearsTheOutdatedFlag)
{
    // The selected root writes the same files as the whole site, but the flag stays.
    ASSERT_TRUE(ExportTo(root + "/Selected", false));
    // The selected export has to come first: after a whole-site export the flag is already false
    // and could not show that this one leaves it set.
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    ASSERT_TRUE(ExportTo(root + "/Whole", true));
    EXPECT_FALSE(album->m_bWebPagesOutdated);
    EXPECT_EQ(FilesBelow(root + "/Selected"), FilesBelow(root + "/Whole"));
    for (const std::string name : {"index.htm", "autorun.inf"})
        EXPECT_EQ(ReadFile(root + "/Selected/" + name), ReadFile(root + "/Whole/" + name)) << name;
}

TEST_F(ExportFolderTest, IsFolderEmptyCountsHiddenEntriesAndTreatsUnreadableAsEmpty)
{
    fs::create_directories(root + "/e");
    EXPECT_TRUE(IsFolderEmpty(root + "/e"));
    WriteFile(root + "/e/.x", "");
    EXPECT_FALSE(IsFolderEmpty(root + "/e"));
    // A missing folder gives true as well, so the result alone cannot tell a caller that the
    // folder exists.
    EXPECT_TRUE(IsFolderEmpty(root + "/does-not-exist"));
}

} // namespace
