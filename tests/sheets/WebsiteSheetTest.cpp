/*
 * Drives the website property sheet through its own controls and checks the CWebsiteProperty
 * record behind it. Each test that needs a record hands it to the sheet with SetProperty, which
 * fills the pages; clicks then write into that record at once, while typed text arrives later, on
 * a loss of focus, on editingFinished or through StoreToRecord. Because the record changes while
 * the sheet is open, Cancel has to undo writes already made, whereas OK only keeps them. Tests
 * that depend on focus show and activate the sheet first; the others work on a sheet that is never
 * shown. Colour choice, the variable editor and message boxes are replaced by scripted answers, so
 * no modal window waits for a user.
 */
#include <functional>
#include <memory>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/ColorButton.h"
#include "controls/ImageButton.h"
#include "editor/sheets/MetaVariableDlg.h"
#include "editor/sheets/OptionPageBKGDPage.h"
#include "editor/sheets/OptionPageCustomPage.h"
#include "editor/sheets/OptionPageGeneralPage.h"
#include "editor/sheets/OptionPageLanguagePage.h"
#include "editor/sheets/OptionPageMarginsPage.h"
#include "editor/sheets/OptionPageSheet.h"
#include "editor/sheets/OptionPageTextPage.h"
#include "editor/dialogs/SpinEdit.h"
#include "model/WebsiteProperty.h"
#include "platform/ScriptedUiServices.h"

namespace {

// Appends at the end, so the order of the calls is the order of the indices in m_metas. The tests
// rely on this when they look for an entry by number after an edit.
void AddMeta(CWebsiteProperty& record, const char* name, const char* value, int system)
{
    auto meta = std::make_unique<CMetaVariable>();
    meta->m_szName = name;
    meta->m_szValue = value;
    meta->m_bSystem = system;
    record.m_metas.push_back(std::move(meta));
}

// A record whose every field differs from its default and from the other fields.
void FillDistinct(CWebsiteProperty& r)
{
    // Must come first: the assignments below go on top of the defaults, and a later Reset would
    // wipe them.
    r.Reset(false);
    r.m_general.m_szLocation = "/srv/web/out";
    r.m_general.m_szTitle = "Trip to the coast";
    r.m_general.m_szBgSoundPath = "/music/theme.mid";
    r.m_general.m_nBgSoundLoop = 3;
    // With automatic copying off, the sheet has to check the manual radio button and disable the
    // convert box.
    r.m_general.m_bCopyFilesAuto = 0;
    r.m_general.m_bConvertImages = 0;
    r.m_background.m_bCustom = 1;
    r.m_background.m_bBgImage = 1;
    r.m_background.m_bWatermark = 1;
    r.m_background.m_szBgImagePath = "/pictures/paper.gif";
    r.m_background.m_bDefaultColors = 0;
    // The colours share no byte value, so two exchanged fields or two exchanged channels give a
    // number that fails the comparison.
    r.m_background.m_clrBackground = 0x010203;
    r.m_background.m_clrText = 0x040506;
    r.m_background.m_clrLink = 0x070809;
    r.m_background.m_clrVisitedLink = 0x0A0B0C;
    r.m_background.m_clrActiveLink = 0x0D0E0F;
    // Both margins are switched on and hold different numbers, 12 and 34, so a mix-up of top and
    // left shows.
    r.m_margins.m_bUseTopMargin = 1;
    r.m_margins.m_bUseLeftMargin = 1;
    r.m_margins.m_nTopMargin = 12;
    r.m_margins.m_nLeftMargin = 34;
    r.m_language.m_szCharset = "big5";
    r.m_strHeader = "<b>head</b>\r\nsecond line";
    r.m_strFooter = "foot";
    // One system entry at index 0, then two user entries at 1 and 2. Row 0 of the user list is
    // therefore entry 1 of the record, an offset the removal and modify tests count on.
    AddMeta(r, "refresh", "30", 1);
    AddMeta(r, "author", "Ann", 0);
    AddMeta(r, "keywords", "sea, sand", 0);
}

// Reads one column from top to bottom in the order shown. Only top-level rows are visited, so the
// list is treated as flat; an empty list gives an empty result.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

}  // namespace

TEST(WebsiteSheet, PagesInTabOrderWithTheirTitles)
{
    // No record is set here: the tabs exist as soon as the sheet is constructed.
    COptionPageSheet sheet("Website Properties");
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        tabs << sheet.Tabs()->tabText(i);
    // The comparison is exact, including the blank at the end of "Margins ".
    EXPECT_EQ(tabs, (QStringList{"General", "Background", "Margins ", "Custom", "Language", "Header", "Footer"}));
}

// Round trip: the filled record goes into the controls, and the controls then go into a second
// record. A field that is loaded but not stored, or stored from the wrong control, keeps a
// different value in the second record and is reported by name.
TEST(WebsiteSheet, EveryFieldLoadsIntoItsControlAndStoresBack)
{
    CWebsiteProperty source;
    FillDistinct(source);
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&source);

    // Load: what the controls show.
    auto* general = sheet.GeneralPage();
    auto* background = sheet.BackgroundPage();
    auto* margins = sheet.MarginsPage();
    EXPECT_EQ(general->LocationEdit()->text(), "/srv/web/out");
    EXPECT_EQ(general->LoopSpin()->Edit()->text(), "3");
    EXPECT_TRUE(general->ManualRadio()->isChecked());
    // Disabled because m_bCopyFilesAuto is 0; the box depends on the copy mode and not on its own
    // field.
    EXPECT_FALSE(general->ConvertBox()->isEnabled());
    EXPECT_TRUE(background->WatermarkBox()->isChecked());
    // A colour button needs both conditions met: the background is specified, and the default
    // colours are off.
    EXPECT_TRUE(background->ColorButton(COptionPageBKGDPage::CLR_TEXT)->isEnabled());
    EXPECT_EQ(background->ColorButton(COptionPageBKGDPage::CLR_VISITED)->GetColor(), 0x0A0B0Cu);
    EXPECT_EQ(margins->LeftSpin()->Edit()->text(), "34");
    EXPECT_EQ(sheet.LanguagePage()->EncodingCombo()->currentText(), "Traditional Chinese (Big5)");
    // The sheet splits the single m_metas vector by m_bSystem, so "refresh" appears here and the
    // other two entries in the user list.
    EXPECT_EQ(Column(sheet.CustomPage()->List(COptionPageCustomPage::LIST_SYSTEM), 0), QStringList{"refresh"});
    EXPECT_EQ(Column(sheet.CustomPage()->List(COptionPageCustomPage::LIST_USER), 1),
              (QStringList{"Ann", "sea, sand"}));

    // Store: the controls into a record of defaults give the source again, field by field.
    CWebsiteProperty target;
    // Starts from defaults that differ from the source in every compared field, so a match can
    // only come from the controls.
    target.Reset(false);
    // Each page is pointed at the new record by itself, and the controls must keep the source's
    // values meanwhile. Going through sheet.SetProperty would load the defaults into the controls
    // and leave nothing of the source to store.
    general->SetProperty(&target);
    background->SetProperty(&target);
    margins->SetProperty(&target);
    sheet.CustomPage()->SetProperty(&target);
    sheet.LanguagePage()->SetProperty(&target);
    sheet.HeaderPage()->SetProperty(&target);
    sheet.FooterPage()->SetProperty(&target);
    sheet.StoreToRecord();

    // One comparison per field, with the name printed on failure. A new field of the record needs
    // an entry here and a distinct value in FillDistinct, otherwise the round trip does not cover
    // it.
    const struct {
        const char* field;
        std::function<bool(const CWebsiteProperty&, const CWebsiteProperty&)> same;
    } fields[] = {
        {"m_szLocation", [](auto& a, auto& b) { return a.m_general.m_szLocation == b.m_general.m_szLocation; }},
        {"m_szTitle", [](auto& a, auto& b) { return a.m_general.m_szTitle == b.m_general.m_szTitle; }},
        {"m_szBgSoundPath", [](auto& a, auto& b) { return a.m_general.m_szBgSoundPath == b.m_general.m_szBgSoundPath; }},
        {"m_nBgSoundLoop", [](auto& a, auto& b) { return a.m_general.m_nBgSoundLoop == b.m_general.m_nBgSoundLoop; }},
        {"m_bCopyFilesAuto", [](auto& a, auto& b) { return a.m_general.m_bCopyFilesAuto == b.m_general.m_bCopyFilesAuto; }},
        {"m_bConvertImages", [](auto& a, auto& b) { return a.m_general.m_bConvertImages == b.m_general.m_bConvertImages; }},
        {"m_bCustom", [](auto& a, auto& b) { return a.m_background.m_bCustom == b.m_background.m_bCustom; }},
        {"m_bBgImage", [](auto& a, auto& b) { return a.m_background.m_bBgImage == b.m_background.m_bBgImage; }},
        {"m_bWatermark", [](auto& a, auto& b) { return a.m_background.m_bWatermark == b.m_background.m_bWatermark; }},
        {"m_szBgImagePath", [](auto& a, auto& b) { return a.m_background.m_szBgImagePath == b.m_background.m_szBgImagePath; }},
        {"m_bDefaultColors", [](auto& a, auto& b) { return a.m_background.m_bDefaultColors == b.m_background.m_bDefaultColors; }},
        {"m_clrBackground", [](auto& a, auto& b) { return a.m_background.m_clrBackground == b.m_background.m_clrBackground; }},
        {"m_clrText", [](auto& a, auto& b) { return a.m_background.m_clrText == b.m_background.m_clrText; }},
        {"m_clrLink", [](auto& a, auto& b) { return a.m_background.m_clrLink == b.m_background.m_clrLink; }},
        {"m_clrVisitedLink", [](auto& a, auto& b) { return a.m_background.m_clrVisitedLink == b.m_background.m_clrVisitedLink; }},
        {"m_clrActiveLink", [](auto& a, auto& b) { return a.m_background.m_clrActiveLink == b.m_background.m_clrActiveLink; }},
        {"m_bUseTopMargin", [](auto& a, auto& b) { return a.m_margins.m_bUseTopMargin == b.m_margins.m_bUseTopMargin; }},
        {"m_bUseLeftMargin", [](auto& a, auto& b) { return a.m_margins.m_bUseLeftMargin == b.m_margins.m_bUseLeftMargin; }},
        {"m_nTopMargin", [](auto& a, auto& b) { return a.m_margins.m_nTopMargin == b.m_margins.m_nTopMargin; }},
        {"m_nLeftMargin", [](auto& a, auto& b) { return a.m_margins.m_nLeftMargin == b.m_margins.m_nLeftMargin; }},
        {"m_szCharset", [](auto& a, auto& b) { return a.m_language.m_szCharset == b.m_language.m_szCharset; }},
        {"m_strHeader", [](auto& a, auto& b) { return a.m_strHeader == b.m_strHeader; }},
        {"m_strFooter", [](auto& a, auto& b) { return a.m_strFooter == b.m_strFooter; }},
    };
    // EXPECT and not ASSERT, so one run lists every field that was lost.
    for (const auto& field : fields)
        EXPECT_TRUE(field.same(source, target)) << field.field;
}

// The two limits differ: of 300 characters the title keeps 254 and the image path 255.
TEST(WebsiteSheet, TextsAreCutToTheirFieldWidth)
{
    CWebsiteProperty record;
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    // setText does not emit editingFinished, so the explicit StoreToRecord below is what brings
    // both texts into the record.
    sheet.GeneralPage()->TitleEdit()->setText(QString(300, 'x'));
    sheet.BackgroundPage()->PathEdit()->setText(QString(300, 'y'));
    sheet.StoreToRecord();
    EXPECT_EQ(record.m_general.m_szTitle.size(), 254u);
    EXPECT_EQ(record.m_background.m_szBgImagePath.size(), 255u);
}

namespace {

// Edits of every kind on the shown sheet: a typed title, a check box, a removed meta entry and
// header lines. The title is stored when the field loses the focus, as the sheet closes.
void EditOnTheShownSheet(COptionPageSheet& sheet)
{
    // Focus only moves for real in an active window, and the texts are stored on its loss. Without
    // the wait the typed title might never reach the record.
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    // The box starts checked from FillDistinct, so this click turns the top margin off: 1 becomes
    // 0.
    sheet.MarginsPage()->TopBox()->click();
    QTreeWidget* user = sheet.CustomPage()->List(COptionPageCustomPage::LIST_USER);
    // Remove works on the current row. Row 0 of the user list is "author", entry 1 of the record.
    user->setCurrentItem(user->topLevelItem(0));
    sheet.CustomPage()->RemoveButton(COptionPageCustomPage::LIST_USER)->click();
    QPlainTextEdit* header = sheet.HeaderPage()->TextEdit();
    header->setFocus();
    // Selects the old text so that the first key replaces it instead of adding to it.
    header->selectAll();
    QTest::keyClicks(header, "Line A");
    QTest::keyClick(header, Qt::Key_Return);
    QTest::keyClicks(header, "Line B");
    QLineEdit* title = sheet.GeneralPage()->TitleEdit();
    // Takes the focus away from the header as well. The title keeps the focus when this function
    // returns, so its text is still waiting to be stored when the caller clicks a button.
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Holiday");
}

}  // namespace

// The same edits are made twice on one record, first ended by Cancel and then by OK. The second
// half starts from the full three meta entries only if Cancel has put the removed one back.
TEST(WebsiteSheet, CancelGivesTheRecordBackAsItWasAndOkKeepsTheEdits)
{
    CWebsiteProperty record;
    FillDistinct(record);
    CWebsiteProperty before;
    // CopyFrom is called because m_metas owns its entries through unique_ptr, which a plain
    // member-by-member copy cannot duplicate. The snapshot must not share entries with the record,
    // or an edit would change both.
    before.CopyFrom(record);
    {
        COptionPageSheet sheet("Website Properties");
        sheet.SetProperty(&record);
        EditOnTheShownSheet(sheet);
        // Three entries less the removed one. This shows that the record really was changed before
        // Cancel, so the comparison below tests a restore and not a sheet that had written
        // nothing.
        ASSERT_EQ(record.m_metas.size(), 2u) << "the pages write at once";
        QTest::mouseClick(sheet.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
        EXPECT_TRUE(record == before);
    }
    // A new sheet on the restored record; the first one has been destroyed at the end of its
    // block.
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    EditOnTheShownSheet(sheet);
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(record.m_general.m_szTitle, "Holiday");
    EXPECT_EQ(record.m_margins.m_bUseTopMargin, 0);
    EXPECT_EQ(record.m_strHeader, "Line A\r\nLine B") << "the record keeps CR LF line ends";
    ASSERT_EQ(record.m_metas.size(), 2u);
    // "author" stood at index 1, so after its removal "keywords" moves down from 2 to 1, behind
    // "refresh".
    EXPECT_EQ(record.m_metas[1]->m_szName, "keywords");
}

// The edit control holds plain LF whatever the record had, and an edited text is written with CR
// LF. Storing on every loss of focus would thus turn "one\ntwo" into "one\r\ntwo" without any
// edit, so a page may write only a text that was changed.
TEST(WebsiteSheet, UntouchedTextKeepsItsOwnLineEnds)
{
    CWebsiteProperty record;
    record.m_strHeader = "one\ntwo";
    record.m_strFooter = "three\r\nfour";
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    EXPECT_EQ(sheet.FooterPage()->TextEdit()->toPlainText(), "three\nfour");
    // The casts give both pointers one common type, which the braced list needs for the loop.
    for (COptionPageTextPage* page : {static_cast<COptionPageTextPage*>(sheet.HeaderPage()),
                                      static_cast<COptionPageTextPage*>(sheet.FooterPage())}) {
        // Gives the text the focus and takes it away again, which is the moment a page would store
        // it.
        page->TextEdit()->setFocus();
        sheet.GeneralPage()->TitleEdit()->setFocus();
    }
    EXPECT_EQ(record.m_strHeader, "one\ntwo");
    EXPECT_EQ(record.m_strFooter, "three\r\nfour");
}

// The arrows stay within 0 and 9999, while a typed number is taken as it is. Endless play is not a
// separate field: the record keeps it as a loop count of -1.
TEST(WebsiteSheet, LoopArrowsForeverAndCopyRadios)
{
    CWebsiteProperty record;
    record.m_general.m_nBgSoundLoop = 9999;
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    auto* general = sheet.GeneralPage();
    EXPECT_FALSE(general->ForeverBox()->isChecked());
    general->LoopSpin()->UpButton()->click();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, 9999);
    // The arrow starts from the text in the edit field, not from the record, which still holds
    // 9999. Down from 0 stays at 0 and stores it.
    general->LoopSpin()->Edit()->setText("0");
    general->LoopSpin()->DownButton()->click();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, 0);
    general->LoopSpin()->UpButton()->click();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, 1);
    // Typed numbers go in unchecked.
    general->LoopSpin()->Edit()->setText("12000");
    // Emitted by hand because setText does not do so; it stands for leaving the field or pressing
    // Enter.
    emit general->LoopSpin()->editingFinished();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, 12000);

    general->ForeverBox()->click();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, -1);
    EXPECT_FALSE(general->LoopSpin()->isEnabled());
    // Switching endless play off gives 0, not the 12000 that was there before it was switched on.
    general->ForeverBox()->click();
    EXPECT_EQ(record.m_general.m_nBgSoundLoop, 0);
    EXPECT_TRUE(general->LoopSpin()->isEnabled());

    general->ManualRadio()->click();
    EXPECT_EQ(record.m_general.m_bCopyFilesAuto, 0);
    EXPECT_FALSE(general->ConvertBox()->isEnabled());
    general->AutomaticRadio()->click();
    EXPECT_EQ(record.m_general.m_bCopyFilesAuto, 1);
    EXPECT_TRUE(general->ConvertBox()->isEnabled());
    // The box was checked by default, so one click clears the field.
    general->ConvertBox()->click();
    EXPECT_EQ(record.m_general.m_bConvertImages, 0);
}

// A record can hold an image and a watermark while its background is not specified. The boxes then
// load unchecked, and the stored values come back once the user ticks the specify box.
TEST(WebsiteSheet, BackgroundBoxesFollowTheSpecifyBox)
{
    CWebsiteProperty record;
    record.m_background.m_bCustom = 0;
    record.m_background.m_bBgImage = 1;
    record.m_background.m_bWatermark = 1;
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    auto* page = sheet.BackgroundPage();
    EXPECT_FALSE(page->BgImageBox()->isChecked());
    EXPECT_FALSE(page->BgImageBox()->isEnabled());
    EXPECT_FALSE(page->PathEdit()->isEnabled());
    EXPECT_FALSE(page->ColorButton(COptionPageBKGDPage::CLR_BACKGROUND)->isEnabled());

    page->CustomBox()->click();
    EXPECT_EQ(record.m_background.m_bCustom, 1);
    // Taken from the record, where both flags stayed 1 although the boxes had been shown
    // unchecked.
    EXPECT_TRUE(page->BgImageBox()->isChecked());
    EXPECT_TRUE(page->WatermarkBox()->isChecked());
    EXPECT_TRUE(page->DefaultColorsBox()->isChecked());
    EXPECT_TRUE(page->PathEdit()->isEnabled());
    EXPECT_FALSE(page->ColorButton(COptionPageBKGDPage::CLR_LINK)->isEnabled()) << "default colours are on";

    page->DefaultColorsBox()->click();
    EXPECT_EQ(record.m_background.m_bDefaultColors, 0);
    EXPECT_TRUE(page->ColorButton(COptionPageBKGDPage::CLR_LINK)->isEnabled());
    // Stands in for the colour dialog: it sets the answer and returns true for a confirmed choice.
    // The chooser is shared by all colour buttons, so it is set back to nullptr right after the
    // click and cannot reach later tests.
    CColorButton::SetChooser([](QWidget*, COLORREF, COLORREF& chosen) {
        chosen = 0x123456;
        return true;
    });
    page->ColorButton(COptionPageBKGDPage::CLR_ACTIVE)->click();
    CColorButton::SetChooser(nullptr);
    EXPECT_EQ(record.m_background.m_clrActiveLink, 0x123456u);
    // Only the colour of the clicked button changes; the link colour keeps its default.
    EXPECT_EQ(record.m_background.m_clrLink, 0xFF0000u);

    // Unlike loading with the box off, switching it off by hand leaves the other check marks
    // standing, and only disables them.
    page->CustomBox()->click();
    EXPECT_EQ(record.m_background.m_bCustom, 0);
    EXPECT_TRUE(page->BgImageBox()->isChecked()) << "check marks stay, only disabled";
    EXPECT_FALSE(page->BgImageBox()->isEnabled());
}

// A stored margin of 40 does not enable the field by itself; the check box decides. The arrows end
// at 1024, but a typed 5000 is stored unchanged.
TEST(WebsiteSheet, MarginBoxesEnableTheirFields)
{
    CWebsiteProperty record;
    record.m_margins.m_nTopMargin = 40;
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    auto* page = sheet.MarginsPage();
    EXPECT_FALSE(page->TopSpin()->isEnabled());
    page->TopBox()->click();
    EXPECT_EQ(record.m_margins.m_bUseTopMargin, 1);
    EXPECT_TRUE(page->TopSpin()->isEnabled());
    page->TopSpin()->Edit()->setText("1024");
    page->TopSpin()->UpButton()->click();
    EXPECT_EQ(record.m_margins.m_nTopMargin, 1024);
    page->TopSpin()->Edit()->setText("5000");
    emit page->TopSpin()->editingFinished();
    EXPECT_EQ(record.m_margins.m_nTopMargin, 5000);
}

// The table knows 46 character sets and the combo box shows 19 rows. A value outside those rows
// leaves nothing selected, and storing with index -1 must not overwrite it.
TEST(WebsiteSheet, CharsetNotAmongTheShownRowsIsKept)
{
    EXPECT_EQ(CharsetTable().size(), 46u);
    CWebsiteProperty record;
    record.m_language.m_szCharset = "windows-1252";
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    QComboBox* combo = sheet.LanguagePage()->EncodingCombo();
    EXPECT_EQ(combo->count(), 19);
    EXPECT_EQ(combo->currentIndex(), -1);
    sheet.StoreToRecord();
    EXPECT_EQ(record.m_language.m_szCharset, "windows-1252");

    combo->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it.
    emit combo->activated(0);
    EXPECT_EQ(combo->currentText(), "<None>");
    EXPECT_EQ(record.m_language.m_szCharset, "");
    const int utf8 = combo->findText("Universal (UTF-8)");
    combo->setCurrentIndex(utf8);
    emit combo->activated(utf8);
    EXPECT_EQ(record.m_language.m_szCharset, "UTF-8");

    // Written straight into the record, behind the sheet's back; OnInitDialog then loads the page
    // again so that the combo box looks the value up.
    record.m_language.m_szCharset = "utf-8";
    sheet.LanguagePage()->OnInitDialog();
    EXPECT_EQ(combo->currentText(), "Universal (UTF-8)") << "matched without regard to case";
}

TEST(WebsiteSheet, MetaVariablesAddModifyRemove)
{
    CWebsiteProperty record;
    FillDistinct(record);
    COptionPageSheet sheet("Website Properties");
    sheet.SetProperty(&record);
    auto* page = sheet.CustomPage();
    QString caption;
    std::string nextName = "robots";
    bool accept = true;
    // Replaces the editor dialog. Everything is captured by reference, so changing nextName or
    // accept later steers the next click. The name and value are filled in even when the answer is
    // false, so the page has to ignore them after a refusal.
    page->SetVariableEditor([&](QWidget*, const QString& c, std::string& name, std::string& value) {
        caption = c;
        name = nextName;
        value = "none";
        return accept;
    });

    page->AddButton(COptionPageCustomPage::LIST_SYSTEM)->click();
    EXPECT_EQ(caption, "System Meta Variable (HTTP-EQUIV)");
    // Three entries from FillDistinct plus the new one, appended at index 3. Its system flag comes
    // from the list whose button was clicked, not from the editor.
    ASSERT_EQ(record.m_metas.size(), 4u);
    EXPECT_EQ(record.m_metas[3]->m_szName, "robots");
    EXPECT_EQ(record.m_metas[3]->m_bSystem, 1);
    QTreeWidget* system = page->List(COptionPageCustomPage::LIST_SYSTEM);
    EXPECT_EQ(Column(system, 0), (QStringList{"refresh", "robots"}));
    EXPECT_TRUE(system->topLevelItem(1)->isSelected());

    accept = false;
    page->AddButton(COptionPageCustomPage::LIST_USER)->click();
    EXPECT_EQ(caption, "User Meta Variables");
    EXPECT_EQ(record.m_metas.size(), 4u);

    // Modify the first user row; Remove the selected user row.
    QTreeWidget* user = page->List(COptionPageCustomPage::LIST_USER);
    page->ModifyButton(COptionPageCustomPage::LIST_USER)->click();  // nothing selected: nothing happens
    user->setCurrentItem(user->topLevelItem(0));
    // Set only now: the click above with no selection and the refused Add must both leave the
    // record alone.
    accept = true;
    nextName = "creator";
    page->ModifyButton(COptionPageCustomPage::LIST_USER)->click();
    // User row 0 is entry 1 of the record, because the system entry "refresh" comes first.
    EXPECT_EQ(record.m_metas[1]->m_szName, "creator");
    EXPECT_EQ(user->topLevelItem(0)->text(0), "creator");

    // The row is still selected after Modify. Removing entry 1 moves "keywords" from 2 to 1 and
    // "robots" from 3 to 2, so the system list must keep matching its entries at their new
    // positions.
    page->RemoveButton(COptionPageCustomPage::LIST_USER)->click();
    ASSERT_EQ(record.m_metas.size(), 3u);
    EXPECT_EQ(record.m_metas[0]->m_szName, "refresh");
    EXPECT_EQ(record.m_metas[1]->m_szName, "keywords");
    EXPECT_EQ(record.m_metas[2]->m_szName, "robots");
    EXPECT_EQ(Column(user, 0), QStringList{"keywords"});
    EXPECT_EQ(Column(system, 0), (QStringList{"refresh", "robots"}));
}

TEST(WebsiteSheet, MetaVariableDialogRefusesAnEmptyName)
{
    ScriptedUiServices ui;
    // Routes message boxes to the script for the life of this object, so the refusal is recorded
    // instead of waiting for a click.
    ScopedUiServices scoped(ui);
    CMetaVariableDlg dialog("User Meta Variables", "", "value");
    EXPECT_EQ(dialog.windowTitle(), "User Meta Variables");
    // OnOK returns false and leaves the dialog usable: the same object accepts a name further
    // down.
    EXPECT_FALSE(dialog.OnOK());
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please input name of the variable.");
    dialog.NameEdit()->setText("author");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.GetName(), "author");
    EXPECT_EQ(dialog.GetValue(), "value");
}
