/*
 * Checks the dialog that edits the environment record through a pointer: the constructor fills the
 * fields from the record, and only a successful OnOK writes back to it. The check box for the
 * export limit stands for both export sizes, and two zeros in the record mean no limit. OK first
 * checks that the fields hold usable integers, and on a bad one it shows a message and leaves the
 * record alone. Typed values and the arrow buttons follow different ranges, so they are tested
 * apart.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "controls/ImageButton.h"
#include "editor/dialogs/EnvironmentDlg.h"
#include "editor/dialogs/SpinEdit.h"
#include "model/EnvSetting.h"
#include "platform/ScriptedUiServices.h"

namespace {

// The export sizes come before the thumbnail sizes. All four are plain integers, so swapped
// arguments would compile without a word.
CEnvSetting Setting(int fileName, int exportX, int exportY, int thumbX, int thumbY)
{
    CEnvSetting setting;
    setting.m_bFileNameAsLinkText = fileName;
    setting.m_nExportMaxX = exportX;
    setting.m_nExportMaxY = exportY;
    setting.m_nThumbMaxX = thumbX;
    setting.m_nThumbMaxY = thumbY;
    return setting;
}

}  // namespace

TEST(EnvironmentDlg, OpensWithTheRecordAndTheLimitOnlyWhenBothMaximaAreSet)
{
    CEnvSetting setting = Setting(0, 800, 600, 120, 90);
    CEnvironmentDlg dialog(&setting);
    EXPECT_EQ(dialog.ThumbMaxXEdit()->Edit()->text(), "120");
    EXPECT_EQ(dialog.ThumbMaxYEdit()->Edit()->text(), "90");
    EXPECT_EQ(dialog.ExportMaxXEdit()->Edit()->text(), "800");
    EXPECT_EQ(dialog.ExportMaxYEdit()->Edit()->text(), "600");
    EXPECT_TRUE(dialog.LimitExportSizeBox()->isChecked());
    EXPECT_FALSE(dialog.FileNameAsLinkTextBox()->isChecked());
    EXPECT_TRUE(dialog.ExportMaxXEdit()->isEnabled());

    // One maximum without the other is no limit. The box starts unchecked and both fields
    // disabled, and OK then writes zero to both, so the 640 is dropped.
    CEnvSetting half = Setting(1, 640, 0, 150, 150);
    CEnvironmentDlg halfDialog(&half);
    EXPECT_FALSE(halfDialog.LimitExportSizeBox()->isChecked());
    EXPECT_FALSE(halfDialog.ExportMaxXEdit()->isEnabled());
    EXPECT_FALSE(halfDialog.ExportMaxYEdit()->isEnabled());
    ASSERT_TRUE(halfDialog.OnOK());
    EXPECT_EQ(half.m_nExportMaxX, 0);
    EXPECT_EQ(half.m_nExportMaxY, 0);
}

TEST(EnvironmentDlg, OkClampsTheExportLimitAndKeepsThumbnailsAsTyped)
{
    // Two zeros open the dialog with the limit off; the click below turns it on and enables the
    // fields before they are filled.
    CEnvSetting setting = Setting(1, 0, 0, 150, 150);
    CEnvironmentDlg dialog(&setting);
    dialog.LimitExportSizeBox()->click();
    EXPECT_TRUE(dialog.ExportMaxXEdit()->isEnabled());
    dialog.ExportMaxXEdit()->Edit()->setText("5");
    dialog.ExportMaxYEdit()->Edit()->setText("20000");
    dialog.ThumbMaxXEdit()->Edit()->setText("2000");
    dialog.ThumbMaxYEdit()->Edit()->setText("64");
    dialog.FileNameAsLinkTextBox()->click();
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Export 5 is raised to 10 and 20000 lowered to 10240. The thumbnail width stays 2000 although
    // its arrows stop at 512. The first value went from 1 to 0 with the click on the check box.
    EXPECT_EQ(setting, Setting(0, 10, 10240, 2000, 64));
}

TEST(EnvironmentDlg, UncheckedLimitStoresZeroWhateverTheFieldsShow)
{
    CEnvSetting setting = Setting(1, 800, 600, 150, 150);
    {
        CEnvironmentDlg dialog(&setting);
        // The fields still hold 800 and 600, but with the box unchecked they must not reach the
        // record.
        dialog.LimitExportSizeBox()->click();
        EXPECT_FALSE(dialog.ExportMaxXEdit()->isEnabled());
        ASSERT_TRUE(dialog.OnOK());
    }
    EXPECT_EQ(setting.m_nExportMaxX, 0);
    EXPECT_EQ(setting.m_nExportMaxY, 0);
    // Opened on the same record after the first dialog is gone, so it shows what was stored and
    // not what was left in the widgets.
    CEnvironmentDlg reopened(&setting);
    EXPECT_FALSE(reopened.LimitExportSizeBox()->isChecked());
    // The stored zero is shown as it is, not raised to the 10 that a typed limit gets.
    EXPECT_EQ(reopened.ExportMaxXEdit()->Edit()->text(), "0");
    EXPECT_FALSE(reopened.ExportMaxXEdit()->isEnabled());
}

TEST(EnvironmentDlg, NoIntegerKeepsTheDialogOpenAndWritesNothing)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    // An untouched copy to compare with, because the dialog works on the record it is pointed at.
    const CEnvSetting before = Setting(1, 800, 600, 150, 150);
    CEnvSetting setting = before;
    CEnvironmentDlg dialog(&setting);
    // The whole text must be a number: "12a" is refused, not read as 12. The other fields are
    // valid, so the unchanged record shows that nothing is written before the check has passed.
    dialog.ThumbMaxYEdit()->Edit()->setText("12a");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(setting, before);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer.");
}

TEST(EnvironmentDlg, ThumbnailMaximaBelowOneAreRefusedAtOk)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    const CEnvSetting before = Setting(1, 800, 600, 150, 150);
    // Each pair has one bad side, zero in the width and then a negative height, so both fields are
    // shown to be checked.
    for (const auto& [width, height] : {std::pair{"0", "150"}, {"150", "-5"}}) {
        CEnvSetting setting = before;
        CEnvironmentDlg dialog(&setting);
        dialog.ThumbMaxXEdit()->Edit()->setText(width);
        dialog.ThumbMaxYEdit()->Edit()->setText(height);
        // The services outlive the loop pass, so the requests of the previous pair are dropped
        // before the boxes are counted.
        ui.clear();
        EXPECT_FALSE(dialog.OnOK()) << width << " x " << height;
        EXPECT_EQ(setting, before);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Please enter an integer of at least 1.");
    }
    // One pixel is the least a thumbnail can have.
    CEnvSetting setting = before;
    CEnvironmentDlg dialog(&setting);
    dialog.ThumbMaxXEdit()->Edit()->setText("1");
    dialog.ThumbMaxYEdit()->Edit()->setText("1");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(setting.m_nThumbMaxX, 1);
    EXPECT_EQ(setting.m_nThumbMaxY, 1);
}

TEST(EnvironmentDlg, ArrowsStayWithinTheirRange)
{
    // Three fields start at an end of their arrow range: export width at the top, 10240, export
    // height at the bottom, 10, and thumbnail width at the top, 512. The fourth starts inside its
    // range and must move from 10 to 11, which shows that the clicks do arrive.
    CEnvSetting setting = Setting(1, 10240, 10, 512, 10);
    CEnvironmentDlg dialog(&setting);
    dialog.ExportMaxXEdit()->UpButton()->click();
    dialog.ExportMaxYEdit()->DownButton()->click();
    dialog.ThumbMaxXEdit()->UpButton()->click();
    dialog.ThumbMaxYEdit()->UpButton()->click();
    EXPECT_EQ(dialog.ExportMaxXEdit()->Edit()->text(), "10240");
    EXPECT_EQ(dialog.ExportMaxYEdit()->Edit()->text(), "10");
    EXPECT_EQ(dialog.ThumbMaxXEdit()->Edit()->text(), "512");
    EXPECT_EQ(dialog.ThumbMaxYEdit()->Edit()->text(), "11");
}

TEST(EnvironmentDlg, ButtonsGrowToTheirTranslatedText)
{
    CEnvSetting setting = Setting(1, 800, 600, 150, 150);
    CEnvironmentDlg dialog(&setting);
    CImageButton* cancel = dialog.CancelButton();
    // Set before the dialog is shown, so the first layout already has to make room for the longer
    // word.
    cancel->setText(QStringLiteral("ABBRECHEN"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The icon at the left, then the whole word.
    const int needed =
        CImageButton::kImageOriginX + 32 + cancel->fontMetrics().horizontalAdvance(cancel->text());
    // A lower bound only: margins, the frame and the style may make the button wider.
    EXPECT_GE(cancel->width(), needed);
}
