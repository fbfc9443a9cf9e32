/*
 * Opens the export folder dialog, works it with keys and clicks, and reads its result and
 * m_strFolder afterwards. A run object sets up the scripted services and shows the dialog, so a
 * test begins with a window that can take input. The proposed folder is cleaned before it is
 * shown, whereas text typed by the user is returned as it stands.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/BrowseButton.h"
#include "controls/ExportFolderDlg.h"
#include "controls/ImageButton.h"
#include "platform/ScriptedUiServices.h"

namespace {

// Member order matters: the services are in place before the dialog is made, and the dialog is
// destroyed before they go.
struct DialogRun {
    ScriptedUiServices ui;
    ScopedUiServices scope{ui};
    CExportFolderDlg dialog;
    explicit DialogRun(const std::string& folder) : dialog(folder)
    {
        dialog.open();  // window-modal, without a nested event loop
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST(ExportFolderDlgTest, OkReturnsTheFolderAsTyped)
{
    DialogRun run("/albums/out");
    EXPECT_EQ(run.dialog.FolderEdit()->text(), "/albums/out");
    run.dialog.FolderEdit()->clear();
    QTest::keyClicks(run.dialog.FolderEdit(), "relative/dir");
    QTest::mouseClick(run.dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.dialog.m_strFolder, "relative/dir");
}

TEST(ExportFolderDlgTest, EmptyFolderIsAcceptedAsIs)
{
    DialogRun run("");
    // Return in the edit field accepts the dialog just as the OK button does, even with no folder
    // given.
    QTest::keyClick(run.dialog.FolderEdit(), Qt::Key_Return);
    EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.dialog.m_strFolder, "");
}

TEST(ExportFolderDlgTest, ProposalIsShownCleaned)
{
    // The three ".." steps cancel home, user and albums, which leaves /etc.
    DialogRun run("/home/user/albums/../../../etc");
    EXPECT_EQ(run.dialog.FolderEdit()->text(), "/etc");
}

TEST(ExportFolderDlgTest, BrowseReplacesOnlyWithAFolder)
{
    DialogRun run("/albums/out");
    // An empty answer stands for a chooser closed without a folder, and the edit field must keep
    // its text.
    run.ui.answerFolder("");
    QTest::mouseClick(run.dialog.BrowseButtonCtrl(), Qt::LeftButton);
    EXPECT_EQ(run.dialog.FolderEdit()->text(), "/albums/out");
    run.ui.answerFolder("/tmp/out");
    QTest::mouseClick(run.dialog.BrowseButtonCtrl(), Qt::LeftButton);
    EXPECT_EQ(run.dialog.FolderEdit()->text(), "/tmp/out");
    const auto asked = run.ui.requestsOf(ScriptedUiServices::Kind::BrowseForFolder);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Please select a folder");
    // Zero means that both clicks used a scripted answer.
    EXPECT_EQ(run.ui.unscriptedCount(), 0);
}

TEST(ExportFolderDlgTest, CancelAndEscapeDecline)
{
    {
        // A closed dialog keeps its result, so Escape gets a new run and cannot pass on the result
        // of the Cancel click.
        DialogRun run("/albums/out");
        QTest::mouseClick(run.dialog.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
    }
    {
        DialogRun run("/albums/out");
        QTest::keyClick(&run.dialog, Qt::Key_Escape);
        EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
    }
}

TEST(ExportFolderDlgTest, ButtonsCarryTheirTexts)
{
    DialogRun run("x");
    EXPECT_EQ(run.dialog.OkButton()->text(), "OK");
    EXPECT_EQ(run.dialog.CancelButton()->text(), "CANCEL");
    EXPECT_EQ(run.dialog.windowTitle(), "Export folder");
    EXPECT_TRUE(run.dialog.OkButton()->isDefault());
}

TEST(ExportFolderDlgTest, ButtonsGrowToALongerTranslation)
{
    DialogRun run("x");
    CImageButton* cancel = run.dialog.CancelButton();
    cancel->setText(QStringLiteral("ABBRECHENUNDSCHLIESSEN"));
    run.dialog.adjustSize();
    // The icon at the left, then the whole word.
    const int needed =
        CImageButton::kImageOriginX + 32 + cancel->fontMetrics().horizontalAdvance(cancel->text());
    EXPECT_GE(cancel->width(), needed);
    EXPECT_GE(run.dialog.OkButton()->width(), 110);
    EXPECT_EQ(run.dialog.OkButton()->height(), 40);
}

}  // namespace
