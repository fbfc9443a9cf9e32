/*
 * Checks how help and the home page are opened: first the plain functions that build a path or
 * judge an address, then the menu, key and toolbar button of a real frame. Scripted services take
 * the place of the desktop opener, so nothing is launched and each request can be read back. The
 * function tests use an empty temporary program folder or none, while the frame tests point the
 * program folder at the build output and need the help guide there.
 */
#include <filesystem>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../frame/FrameFixture.h"
#include "DialogsTestSupport.h"
#include "controls/MenuXP.h"
#include "editor/frame/HelpCommands.h"
#include "editor/frame/MainFrameCommands.h"
#include "platform/Paths.h"
#include "platform/ScriptedUiServices.h"

TEST(HelpCommands, HelpFileBesideTheProgramOpensWithTheDesktopHandler)
{
    TempProgramFolder folder;
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    // The opener is set to fail. OpenHelpContents must pass that result on, and the request is
    // recorded all the same.
    ui.answerShellOpen(false);
    // The temporary folder is empty, so the path is put together without asking whether the file
    // exists.
    EXPECT_EQ(HelpFilePath(), folder.Path() + "/help/helpen.htm");
    EXPECT_FALSE(OpenHelpContents());
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, folder.Path() + "/help/helpen.htm");
}

TEST(HelpCommands, HomePageAddressIsTrimmedAndABlankOneOpensNothing)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    // The opener would say yes, so the refusal of the blank address must come from OpenWebAddress
    // itself.
    ui.answerShellOpen(true);
    EXPECT_FALSE(OpenWebAddress(" \t "));
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).empty());
    EXPECT_TRUE(OpenWebAddress("  https://example.org/album/ \n"));
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, "https://example.org/album/");
}

// A home page from a language module or the build opens web pages only: no mail, no file
// transfer, no local file or program.
TEST(HelpCommands, HomePageOpensOnlyWebAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/", true},      {"HTTPS://example.org/a?b=c", true}, {"ftp://example.org/pub/", false},
        {"mailto:someone@example.org", false}, {"file:///etc/passwd", false},   {"/etc/passwd", false},
        {"javascript:alert(1)", false},     {"http:///no-host", false},          {"example.org", false},
    };
    for (const auto& [address, opens] : cases) {
        ScriptedUiServices ui;
        ScopedUiServices scoped(ui);
        ui.answerShellOpen(true);
        // The result and the number of requests are checked separately, as a refused address must
        // also never reach the opener.
        EXPECT_EQ(OpenWebAddress(address), opens) << address;
        EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).size(), opens ? 1u : 0u) << address;
    }
}

TEST(HelpCommands, ResourceFileNamesCannotLeaveTheirFolder)
{
    // Only what follows the last slash or backslash is kept, so "../../etc/passwd" gives "passwd".
    // A text ending in a slash leaves nothing, and ".." also gives an empty name because it would
    // lead to the parent folder.
    const std::pair<const char*, const char*> cases[] = {
        {"helpen.htm", "helpen.htm"},        {"../../etc/passwd", "passwd"}, {"sub\\dir\\help.htm", "help.htm"},
        {"/abs/olute/name.htm", "name.htm"}, {"..", ""},                     {"folder/", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(FileNamePart(text), name) << text;
}

// The program as built: its help guide in help/ beside it.
class HelpFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Set before the frame is created, so the frame sees the build's folder from its start.
        SetProgramFolderOverride(TESSAVO_BIN_DIR);
        Create();
        frame->show();
        QApplication::setActiveWindow(frame);
        // The F1 test sends its key to the focus widget, and without an active window there is
        // none.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetProgramFolderOverride(std::string());
    }

    // The one path handed to the opener since the last call.
    std::string OpenedOnce()
    {
        const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
        // Cleared after each look, so the next call counts only the requests made since.
        ui.clear();
        // Any other count gives a text that no path equals, so the failed comparison also tells
        // how many requests there were.
        return opened.size() == 1 ? opened[0].text : "(" + std::to_string(opened.size()) + " requests)";
    }

    // Goes through the real popup, so the mnemonic and the command behind it are tested together.
    // A failed assertion leaves only this helper; the caller then finds no request.
    void ChooseHelpItem(char mnemonic)
    {
        CMenuXP* help = frame->Popup(5);
        help->popup(frame->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        QTest::keyClick(help, mnemonic);
        // Leaves no open popup that could take the next key or click.
        help->hide();
    }
};

TEST_F(HelpFrameTest, ContentsF1AndTheQuestionButtonOpenTheShippedGuide)
{
    const std::string guide = std::string(TESSAVO_BIN_DIR) + "/help/helpen.htm";
    // A build without the guide stops here with its path, before the checks of the three ways to
    // open it.
    ASSERT_TRUE(std::filesystem::is_regular_file(guide)) << guide;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(OpenedOnce(), guide);

    ChooseHelpItem('c');
    EXPECT_EQ(OpenedOnce(), guide);

    QToolBar* bar = frame->ToolBar(1);
    QAction* question = nullptr;
    // The button is found by its command id and not by position, so reordering the toolbar does
    // not break the test.
    for (QAction* action : bar->actions()) {
        if (action->data().toUInt() == cmd::ID_HELP_CONTENTS)
            question = action;
    }
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(bar->widgetForAction(question), Qt::LeftButton);
    EXPECT_EQ(OpenedOnce(), guide);
}

TEST_F(HelpFrameTest, HomePageItemOpensTheGuideWhenTheBuildSetNoAddress)
{
    const CMenuXPItemData* item = frame->Popup(5)->FindItem(cmd::ID_HOME_PAGE);
    ASSERT_NE(item, nullptr);
    // The letter after the ampersand is the mnemonic that the key press below relies on.
    EXPECT_EQ(item->m_strText, QStringLiteral("!Zentavi &Home Page"));
    ChooseHelpItem('h');
    EXPECT_EQ(OpenedOnce(), std::string(TESSAVO_BIN_DIR) + "/help/helpen.htm");
}
