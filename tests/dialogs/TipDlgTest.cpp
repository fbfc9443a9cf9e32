/*
 * Checks the tip dialog against small tips files written by the tests, and then the file that
 * ships with the program. The first line of such a file is the number of tips, and each further
 * line is one tip. The constructor opens the file in the program folder and shows a tip of its own
 * choice, so tests that need a certain tip open a file again and pick the number themselves. Next
 * Tip reads on in the open file and starts again after the last counted tip.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <QLabel>

#include <gtest/gtest.h>

#include "DialogsTestSupport.h"
#include "controls/ImageButton.h"
#include "editor/frame/EditorSettings.h"
#include "editor/dialogs/TipDlg.h"

namespace {

// The count is a text, so a test can write a count line that is no number or does not match the
// tips.
std::string Tips(const std::string& count, std::initializer_list<const char*> lines)
{
    std::string text = count + "\n";
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// The shown text keeps the line break read from the file, so expected tips end in one.
QString Shown(const CTipDlg& dialog)
{
    return dialog.TipText()->text();
}

}  // namespace

TEST(TipDlg, ShowsTheChosenTipAndStepsRoundTheCount)
{
    TempProgramFolder folder;
    // Four lines with a count of 3: the last lies beyond the count and must not turn up.
    const std::string path = folder.Write("doc/english.stp", Tips("3", {"one", "two", "three", "never shown"}));
    {
        CTipDlg opened;
        ASSERT_EQ(opened.m_nTipCount, 3);
        EXPECT_GE(opened.m_nCurrentTip, 1);
        EXPECT_LE(opened.m_nCurrentTip, 3);
        // The constructor's choice is not fixed, so any of the three counted tips is right.
        EXPECT_TRUE(Shown(opened) == "one\n" || Shown(opened) == "two\n" || Shown(opened) == "three\n");
    }

    // Draw 4 picks tip 2 (4 mod 3 + 1).
    CTipDlg dialog;
    ASSERT_TRUE(dialog.OpenTipsFile(path));
    EXPECT_EQ(dialog.ShowTipNumber(4), 2);
    // Sets the number to the tip on screen, so the steps below go from 2 to 3 and then round to 1.
    dialog.m_nCurrentTip = 2;
    EXPECT_EQ(Shown(dialog), "two\n");
    dialog.OnNextTip();
    EXPECT_EQ(Shown(dialog), "three\n");
    dialog.OnNextTip();
    EXPECT_EQ(Shown(dialog), "one\n") << "after the count-th tip it starts again";
    EXPECT_EQ(dialog.m_nCurrentTip, 1);
}

TEST(TipDlg, CountOutsideItsRangeOrMissingFileShowsNoTip)
{
    TempProgramFolder folder;
    // One above the upper limit, one below zero, a word and an empty line; each is treated as no
    // tips. The file is rewritten before the dialog is made because the constructor reads it.
    for (const char* count : {"101", "-1", "none", ""}) {
        folder.Write("doc/english.stp", Tips(count, {"one", "two"}));
        CTipDlg dialog;
        EXPECT_EQ(dialog.m_nTipCount, 0) << count;
        EXPECT_EQ(Shown(dialog), "Tips lost") << count;
        dialog.OnNextTip();
        EXPECT_EQ(Shown(dialog), "Tips lost") << count;
    }
    CTipDlg missing;
    missing.OpenTipsFile(folder.Path() + "/doc/absent.stp");
    EXPECT_EQ(missing.m_pTipFile, nullptr);
    EXPECT_EQ(Shown(missing), "Tips lost");
}

TEST(TipDlg, BlankOrMissingLinesChangeNothingOnScreen)
{
    TempProgramFolder folder;
    const std::string path = folder.Write("doc/english.stp", Tips("3", {"one", "", "three"}));
    CTipDlg dialog;
    // The constructor has already shown a tip of this file. A known text in its place makes it
    // visible whether the blank tip changes anything.
    dialog.TipText()->setText("Tips lost");
    ASSERT_TRUE(dialog.OpenTipsFile(path));
    // Draw 1 picks tip 1 mod 3 + 1 = 2, the blank line, and the result 0 says that nothing was
    // shown.
    EXPECT_EQ(dialog.ShowTipNumber(1), 0) << "the blank second tip";
    EXPECT_EQ(Shown(dialog), "Tips lost");
    // By this number tip 1 would follow, yet "three" appears: the next tip comes from the place
    // where reading stopped in the file, not from the number.
    dialog.m_nCurrentTip = 0;
    dialog.OnNextTip();
    EXPECT_EQ(Shown(dialog), "three\n") << "Next Tip goes on after the blank line";

    // Fewer lines than the count: reads past the end change nothing.
    const std::string shortFile = folder.Write("doc/short.stp", Tips("5", {"only"}));
    CTipDlg shortDialog;
    shortDialog.TipText()->setText("Tips lost");
    ASSERT_TRUE(shortDialog.OpenTipsFile(shortFile));
    // Picks tip 3 mod 5 + 1 = 4, which lies behind the single line in the file.
    EXPECT_EQ(shortDialog.ShowTipNumber(3), 0);
    EXPECT_EQ(Shown(shortDialog), "Tips lost");
}

TEST(TipDlg, OpensTheTipsFileBesideTheProgramAndOkStoresTheCheckBox)
{
    TempSettingsStore store;
    TempProgramFolder folder;
    folder.Write("doc/english.stp", Tips("1", {"the only tip"}));
    EXPECT_EQ(CTipDlg::TipsFilePath(), folder.Path() + "/doc/english.stp");
    // Stores the opposite of what is expected after OK, so the later check can pass only if OK
    // writes the state of the box.
    ASSERT_TRUE(SaveShowTipsAtStartup(false));

    CTipDlg dialog;
    EXPECT_EQ(Shown(dialog), "the only tip\n");
    EXPECT_EQ(dialog.m_nCurrentTip, 1);
    EXPECT_EQ(dialog.StartupBox()->GetCheck(), 1) << "checked whatever is stored";
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_TRUE(LoadShowTipsAtStartup());

    CTipDlg again;
    again.StartupBox()->click();
    EXPECT_EQ(again.StartupBox()->GetCheck(), 0);
    ASSERT_TRUE(again.OnOK());
    EXPECT_FALSE(LoadShowTipsAtStartup());
}

TEST(TipDlg, ShippedTipsFileHoldsAsManyTipsAsItsCountLineSays)
{
    std::ifstream file(TESSAVO_SOURCE_DIR "/resources/doc/english.stp");
    ASSERT_TRUE(file);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // std::stoi throws when the line does not start with a number, which fails the test.
    const int count = std::stoi(line);
    EXPECT_GT(count, 0);
    EXPECT_LE(count, 100);
    int tips = 0;
    while (std::getline(file, line)) {
        EXPECT_FALSE(line.empty()) << "tip " << tips + 1;
        EXPECT_LT(line.size(), 511u) << "tip " << tips + 1;
        ++tips;
    }
    // With more lines than the count the last tips would never be shown, and with fewer some draws
    // would find no tip.
    EXPECT_EQ(tips, count);

    // And the dialog reads it from the build's program folder.
    TempProgramFolder folder;
    // Replaces the temporary folder that the line above has just set. The object is still needed,
    // as its destructor removes the override at the end.
    SetProgramFolderOverride(TESSAVO_BIN_DIR);
    CTipDlg dialog;
    EXPECT_EQ(dialog.m_nTipCount, count);
    EXPECT_GE(dialog.m_nCurrentTip, 1);
}
