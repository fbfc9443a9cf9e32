#include <gtest/gtest.h>

#include "DialogsTestSupport.h"
#include "editor/frame/HelpCommands.h"
#include "platform/ScriptedUiServices.h"

TEST(HelpCommands, HelpFileBesideTheProgramOpensWithTheDesktopHandler)
{
    TempProgramFolder folder;
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    ui.answerShellOpen(false);
    EXPECT_EQ(HelpFilePath(), folder.Path() + "/help/helpen.chm");
    EXPECT_FALSE(OpenHelpContents());
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, folder.Path() + "/help/helpen.chm");
}

TEST(HelpCommands, HomePageAddressIsTrimmedAndABlankOneOpensNothing)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    ui.answerShellOpen(true);
    EXPECT_FALSE(OpenTrimmedAddress(" \t "));
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).empty());
    EXPECT_TRUE(OpenTrimmedAddress("  https://example.org/album/ \n"));
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, "https://example.org/album/");
}
