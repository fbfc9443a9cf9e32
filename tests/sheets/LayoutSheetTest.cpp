/*
 * Drives the layout properties sheet through its own controls and compares the CLayoutProperty
 * record behind it. A test hands a record to SetProperty, which loads the pages, then clicks,
 * types or emits signals and reads the record again, because the pages write their edits straight
 * into it. StoreToRecord pushes the controls' values back in one go, and closing with Cancel
 * undoes what the pages wrote. The record is declared ahead of the sheet in these tests, so it
 * outlives the pointer the sheet was given.
 */
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "controls/ColorButton.h"
#include "controls/FontButton.h"
#include "controls/ImageButton.h"
#include "editor/sheets/OptionLayoutAreaPage.h"
#include "editor/sheets/OptionLayoutMainPage.h"
#include "editor/sheets/OptionLayoutSheet.h"
#include "editor/sheets/OptionLayoutTablePage.h"
#include "editor/dialogs/SpinEdit.h"
#include "model/LayoutProperty.h"

namespace {

// Indexed by area number modulo 4. The empty word is a real case: it is the stored form of the
// "Default" item in the alignment combo.
constexpr const char* kAligns[] = {"Left", "Right", "", "Center"};

// Every area gets its own picture, colours and alignment; the table and grid their own numbers.
void FillDistinct(CLayoutProperty& r)
{
    // Starting from the reset state makes two filled records equal, including fields not set
    // below, which the whole-record comparisons rely on.
    r.Reset();
    // Area numbers must run without gaps between these two constants, since each result of
    // AreaByIndex is used without a null check.
    for (int area = AREA_HEAD; area <= AREA_IMAGE_NAVI; ++area) {
        CAreaProperty* a = r.AreaByIndex(area);
        a->m_szBgImage = "/pictures/area" + std::to_string(area) + ".gif";
        a->m_clrBackground = COLORREF(0x100000 + area);
        a->m_font.m_clrColor = COLORREF(0x200000 + area);
        a->m_font.m_szFaceName = "Face" + std::to_string(area);
        // Area 3, for example, gets "/pictures/area3.gif", background 0x100003, font colour
        // 0x200003, face "Face3" and "Center". Areas four apart share an alignment, but their
        // other values differ, so a mix-up of pages still shows.
        a->m_szAlign = kAligns[area % 4];
    }
    r.m_main.m_szBgImage = "/pictures/main.gif";
    r.m_main.m_clrBackground = 0x300000;
    r.m_main.m_font.m_clrColor = 0x300001;
    r.m_main.m_szCanvasAlign = "Right";
    r.m_main.m_nRows = 7;
    r.m_main.m_nCols = 5;
    r.m_table.m_clrBorder = 0x400000;
    r.m_table.m_clrLine = 0x400001;
    r.m_table.m_nBorderWidth = 2;
    r.m_table.m_nCellSpacing = 4;
    r.m_table.m_nCellPadding = 6;
}

}  // namespace

TEST(LayoutSheet, TenPagesInTabOrder)
{
    COptionLayoutSheet sheet("Layout Properties");
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        tabs << sheet.Tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Table Properties", "Header Bar", "Top Navigator Bar", "History Bar",
                                 "Next Navigator Bar", "Main Canvas", "Index Bar", "Footer Bar", "Image",
                                 "Image Navigator Bar"}));
    // Pages are fetched by area constant, not by tab position, so this ties one constant to the
    // title of its page.
    EXPECT_EQ(sheet.AreaPage(AREA_NEXT)->windowTitle(), "Next Navigator Bar");
}

TEST(LayoutSheet, EveryFieldLoadsIntoItsControlAndStoresBack)
{
    CLayoutProperty source;
    FillDistinct(source);
    COptionLayoutSheet sheet("Layout Properties");
    sheet.SetProperty(&source);

    // The face name ends in the area number, so "Face3" also pins AREA_HISTORY to 3.
    EXPECT_EQ(sheet.AreaPage(AREA_HISTORY)->FontLabelStatic()->text(), "Face3");
    EXPECT_EQ(sheet.AreaPage(AREA_FOOTER)->AlignCombo()->currentText(), "Right");
    EXPECT_EQ(sheet.AreaPage(AREA_INDEX)->AlignCombo()->currentText(), "Left");
    EXPECT_EQ(sheet.AreaPage(AREA_NEXT)->AlignCombo()->currentText(), "Default");
    EXPECT_EQ(sheet.MainPage()->RowsSpin()->Edit()->text(), "7");
    EXPECT_EQ(sheet.TablePage()->CellPaddingSpin()->Edit()->text(), "6");

    // Wipe the record, then store the controls into it: the fields come back one by one. The
    // face names belong to the font button, so they are put back by hand.
    source.Reset();
    for (int area = AREA_HEAD; area <= AREA_IMAGE_NAVI; ++area)
        source.AreaByIndex(area)->m_font.m_szFaceName = "Face" + std::to_string(area);
    // The sheet still points at the wiped record and its controls were not reloaded, so the values
    // that return can only come from the controls.
    sheet.StoreToRecord();
    CLayoutProperty expected;
    FillDistinct(expected);
    const CLayoutProperty& target = source;
    // Comparing field by field first names the area that differs; the whole-record check at the
    // end covers the remaining fields.
    for (int area = AREA_HEAD; area <= AREA_IMAGE_NAVI; ++area) {
        const CAreaProperty* want = expected.AreaByIndex(area);
        const CAreaProperty* got = target.AreaByIndex(area);
        EXPECT_EQ(got->m_szBgImage, want->m_szBgImage) << "area " << area;
        EXPECT_EQ(got->m_clrBackground, want->m_clrBackground) << "area " << area;
        EXPECT_EQ(got->m_font.m_clrColor, want->m_font.m_clrColor) << "area " << area;
        EXPECT_EQ(got->m_szAlign, want->m_szAlign) << "area " << area;
    }
    EXPECT_EQ(target.m_main, expected.m_main);
    EXPECT_EQ(target.m_table, expected.m_table);
    EXPECT_EQ(target, expected);
}

TEST(LayoutSheet, AlignmentWordsAndDefault)
{
    CLayoutProperty record;  // main canvas "center", top "Center", head ""
    COptionLayoutSheet sheet("Layout Properties");
    sheet.SetProperty(&record);
    QComboBox* canvas = sheet.MainPage()->AlignCombo();
    EXPECT_EQ(canvas->currentText(), "Center");
    canvas->setCurrentIndex(canvas->findText("Center"));
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand to make the page store the item.
    emit canvas->activated(canvas->currentIndex());
    EXPECT_EQ(record.m_main.m_szCanvasAlign, "Center");
    EXPECT_EQ(record.m_main.m_szAlign, "") << "the inherited alignment is not the grid's";

    QComboBox* top = sheet.AreaPage(AREA_TOP)->AlignCombo();
    // Item 0 is "Default", and choosing it must store an empty string rather than the item's text.
    top->setCurrentIndex(0);
    emit top->activated(0);
    EXPECT_EQ(record.m_top.m_szAlign, "");
    sheet.SetProperty(&record);
    EXPECT_EQ(top->currentText(), "Default");

    record.m_head.m_szAlign = "middle";
    sheet.SetProperty(&record);
    EXPECT_EQ(sheet.AreaPage(AREA_HEAD)->AlignCombo()->currentIndex(), -1) << "no item begins with it";
    // With no item selected, storing must leave the field alone; otherwise a word the combo
    // doesn't know would be lost just by opening and storing the sheet.
    sheet.StoreToRecord();
    EXPECT_EQ(record.m_head.m_szAlign, "middle");
}

TEST(LayoutSheet, GridIsKeptWithinOneToHundredAndTableNumbersAreNot)
{
    CLayoutProperty record;
    COptionLayoutSheet sheet("Layout Properties");
    sheet.SetProperty(&record);
    CSpinEdit* rows = sheet.MainPage()->RowsSpin();
    // The first pair is spelled out so the list's element type can be deduced; the braced entries
    // after it convert to that type. 0 is raised to 1, 250 is cut to 100 and 42 passes unchanged.
    for (const auto& [typed, stored] : {std::pair{"0", 1}, {"250", 100}, {"42", 42}}) {
        rows->Edit()->setText(typed);
        // Setting the text from code does not finish an edit, so the signal is emitted here as
        // leaving the field would do.
        emit rows->editingFinished();
        EXPECT_EQ(record.m_main.m_nRows, stored) << typed;
    }
    // The last finished edit was 42, so ending at 100 shows that the button steps from the typed
    // text and stops at the upper limit.
    rows->Edit()->setText("100");
    rows->UpButton()->click();
    EXPECT_EQ(record.m_main.m_nRows, 100);
    sheet.MainPage()->ColsSpin()->DownButton()->click();
    EXPECT_EQ(record.m_main.m_nCols, 2);

    CSpinEdit* width = sheet.TablePage()->BorderWidthSpin();
    width->Edit()->setText("250");
    emit width->editingFinished();
    EXPECT_EQ(record.m_table.m_nBorderWidth, 250);
    width->Edit()->setText("");
    emit width->editingFinished();
    EXPECT_EQ(record.m_table.m_nBorderWidth, 250) << "no number changes nothing";
    sheet.TablePage()->CellSpacingSpin()->UpButton()->click();
    EXPECT_EQ(record.m_table.m_nCellSpacing, 1);
}

TEST(LayoutSheet, CancelGivesTheRecordBackAndOkKeepsTheEdits)
{
    CLayoutProperty record;
    FillDistinct(record);
    const CLayoutProperty before = record;
    // Both passes share one record, so the order matters. Cancel must bring the columns from 4
    // back to 5, or the second pass would step down to 3 and fail the assertion; OK then leaves 4.
    for (const bool ok : {false, true}) {
        COptionLayoutSheet sheet("Layout Properties");
        sheet.SetProperty(&record);
        // Unlike exec, show returns at once, so the test can go on to click the buttons itself.
        sheet.show();
        sheet.MainPage()->ColsSpin()->DownButton()->click();
        sheet.TablePage()->CellSpacingSpin()->UpButton()->click();
        ASSERT_EQ(record.m_main.m_nCols, 4) << "the pages write at once";
        QTest::mouseClick(ok ? static_cast<QWidget*>(sheet.OkButton()) : sheet.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_EQ(record.m_main.m_nCols, 4) << "only the sheet closed with OK counts";
    EXPECT_EQ(record.m_table.m_nCellSpacing, 5);
    // Putting the two edited fields back by hand lets the final comparison prove that nothing else
    // in the record changed.
    record.m_main.m_nCols = before.m_main.m_nCols;
    record.m_table.m_nCellSpacing = before.m_table.m_nCellSpacing;
    EXPECT_EQ(record, before);
}

TEST(LayoutSheet, FontLabelFontButtonAndColourResets)
{
    // The label is the face name, or "(Default)" when it is empty, followed by one letter for each
    // style that is set.
    CFontProperty font;
    font.m_szFaceName = "";
    font.m_bBold = 1;
    font.m_bUnderline = 1;
    EXPECT_EQ(FontLabel(font), "(Default) B U");
    font.m_szFaceName = "Arial";
    font.m_bUnderline = 0;
    font.m_bItalic = 1;
    font.m_bStrikeOut = 1;
    EXPECT_EQ(FontLabel(font), "Arial B I S");

    CLayoutProperty record;
    record.m_footer.m_font.m_clrColor = 0x00FF00;
    record.m_footer.m_clrBackground = 0x0000FF;
    COptionLayoutSheet sheet("Layout Properties");
    sheet.SetProperty(&record);
    auto* page = sheet.AreaPage(AREA_FOOTER);
    EXPECT_EQ(page->FontLabelStatic()->text(), "Arial");

    // The chooser stands in for the colour dialog, and returning true means a colour was accepted.
    // It is installed before the font colour swatch is clicked, so a swatch that did react would
    // store 0x111111.
    CColorButton::SetChooser([](QWidget*, COLORREF, COLORREF& chosen) {
        chosen = 0x111111;
        return true;
    });
    page->FontColorButton()->click();
    EXPECT_EQ(record.m_footer.m_font.m_clrColor, 0x00FF00u) << "the font colour swatch does nothing";
    page->BgColorButton()->click();
    EXPECT_EQ(record.m_footer.m_clrBackground, 0x111111u);
    // The chooser is static and shared by all colour buttons, so it is cleared before it can
    // affect later tests.
    CColorButton::SetChooser(nullptr);

    // One accepted choice carries both font and colour, so the record, the label and the font
    // colour swatch must all follow it.
    CFontButton::SetChooser([](QWidget*, QFont& chosen, int, COLORREF& colour) {
        chosen.setFamily("DejaVu Serif");
        chosen.setBold(true);
        colour = 0x222222;
        return true;
    });
    page->FontButton()->click();
    CFontButton::SetChooser(nullptr);
    EXPECT_EQ(record.m_footer.m_font.m_szFaceName, "DejaVu Serif");
    EXPECT_EQ(record.m_footer.m_font.m_clrColor, 0x222222u);
    EXPECT_EQ(page->FontLabelStatic()->text(), "DejaVu Serif B");
    EXPECT_EQ(page->FontColorButton()->GetColor(), 0x222222u);

    page->FontColorReset()->click();
    page->BgColorReset()->click();
    EXPECT_EQ(record.m_footer.m_font.m_clrColor, COLOR_NONE);
    EXPECT_EQ(record.m_footer.m_clrBackground, COLOR_NONE);
    EXPECT_EQ(page->BgColorButton()->GetColor(), COLOR_NONE);

    // This is written to the record behind the sheet's back, so SetProperty has to load it again
    // before the reset is tried.
    record.m_table.m_clrBorder = 0x333333;
    sheet.SetProperty(&record);
    sheet.TablePage()->BorderColorReset()->click();
    EXPECT_EQ(record.m_table.m_clrBorder, COLOR_NONE);
}
