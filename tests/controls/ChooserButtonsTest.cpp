/*
 * Checks how buttons hand a value to a chooser and take back the choice, with function objects or
 * scripted answers in place of real dialogs. A font record keeps its size in tenths of a point,
 * while the chooser is offered a font in whole pixels, so several tests follow a size through that
 * rounding and back. The real font panel is then driven by clicks and typed keys over the same
 * path. The colour and browse tests look at what a cancel leaves behind.
 */
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/BrowseButton.h"
#include "controls/ColorButton.h"
#include "controls/FontButton.h"
#include "controls/FontColorDialog.h"
#include "platform/FixedText.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SystemColors.h"

namespace {

// The fields of the album's font record, as the font button edits them.
struct FontRecord {
    // Room for 255 characters: the 300-character face name used below comes back cut to that
    // length.
    FixedText<256> m_szFaceName{"Arial"};
    // In tenths of a point, so 20 is 2 pt and a 12 pt choice is stored as 120.
    int m_nSize = 20;
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_bUnderline = 0;
    int m_bStrikeOut = 0;
    COLORREF m_clrColor = COLOR_NONE;
};

// The choosers are static and would outlive the test that set them, while their lambdas hold
// references to that test's locals. Clearing them in a destructor also works when an ASSERT leaves
// the test early.
struct ChooserReset {
    ~ChooserReset()
    {
        CFontButton::SetChooser(nullptr);
        CColorButton::SetChooser(nullptr);
    }
};

TEST(FontButtonRules, PixelHeightTruncates)
{
    // The height is dpi * size / 720 with the fraction dropped, since size is in tenths of a point
    // and an inch has 72 points. 96 * 100 / 720 is 13.33 and gives 13; 120 * 20 / 720 is 3.33 and
    // gives 3.
    struct Case {
        int dpi, size, pixels;
    } cases[] = {{96, 100, 13}, {96, 75, 10}, {72, 100, 10}, {120, 20, 3}, {96, 0, 0}, {96, 720, 96}};
    for (const Case& c : cases)
        EXPECT_EQ(CFontButton::FontPixelHeight(c.dpi, c.size), c.pixels) << c.dpi << " " << c.size;
}

TEST(FontButtonRules, ChosenFontMapping)
{
    // Weight 700 counts as bold, but 600 and 900 do not, so bold is not a simple "at least" test.
    // Points are multiplied by ten: 10.5 becomes 105.
    struct Case {
        int weight;
        double points;
        bool bold;
        int size;
    } cases[] = {{700, 10, true, 100}, {600, 10, false, 100}, {400, 10.5, false, 105}, {900, 8, false, 80}};
    for (const Case& c : cases) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setWeight(QFont::Weight(c.weight));
        font.setPointSizeF(c.points);
        font.setItalic(true);
        FontChoice choice;
        ASSERT_TRUE(CFontButton::TakeChosenFont(font, RGB(1, 2, 3), 96, choice));
        EXPECT_EQ(choice.bold, c.bold) << c.weight;
        EXPECT_EQ(choice.size, c.size) << c.points;
        EXPECT_TRUE(choice.italic);
        EXPECT_FALSE(choice.underline);
        EXPECT_EQ(choice.color, RGB(1, 2, 3));
        EXPECT_EQ(choice.face, "DejaVu Sans");
    }
    // A pixel-sized font is converted at the screen's resolution.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // 16 * 720 / 96 = 120, which is 12 pt.
    pixels.setPixelSize(16);
    FontChoice choice;
    ASSERT_TRUE(CFontButton::TakeChosenFont(pixels, COLOR_NONE, 96, choice));
    EXPECT_EQ(choice.size, 120);
    // The family alone is stored, without the foundry the font list adds to it.
    for (const char* family : {"Nimbus Sans [urw]", "Nimbus Sans [URW ]", "Nimbus Sans"}) {
        // The bracketed part goes in either letter case and with a space inside it; a name without
        // one passes unchanged.
        FontChoice chosen;
        ASSERT_TRUE(CFontButton::TakeChosenFont(QFont(QString::fromLatin1(family)), COLOR_NONE, 96, chosen));
        EXPECT_EQ(chosen.face, "Nimbus Sans") << family;
    }
    // No face: nothing changes.
    FontChoice untouched;
    // A known face is put in first, so the check after the refusal can tell "left alone" from
    // "emptied".
    untouched.face = "Arial";
    EXPECT_FALSE(CFontButton::TakeChosenFont(QFont(QString()), 0, 96, untouched));
    EXPECT_EQ(untouched.face, "Arial");
}

TEST(FontButtonTest, ChooseFontWritesTheRecordOnlyOnOk)
{
    ChooserReset reset;
    CFontButton button;
    FontRecord record;
    QFont offered;
    int offeredSize = 0;
    COLORREF offeredColour = 0;
    // This chooser notes what it was offered and then declines, so one call shows both the values
    // handed out and that a cancel leaves the face name as it was.
    CFontButton::SetChooser([&](QWidget*, QFont& font, int size, COLORREF& colour) {
        offered = font;
        offeredSize = size;
        offeredColour = colour;
        return false;
    });
    EXPECT_FALSE(button.ChooseFont(record));
    EXPECT_EQ(offered.family(), "Arial");
    // The font is offered in pixels at the button's own resolution. At 96 dpi a size of 20 is 2.67
    // pixels and is offered as 2, which is why the exact size travels beside it as a separate
    // argument.
    EXPECT_EQ(offered.pixelSize(), CFontButton::FontPixelHeight(button.logicalDpiY(), 20));
    EXPECT_EQ(offeredSize, 20);
    EXPECT_EQ(offeredColour, COLOR_NONE);
    EXPECT_EQ(record.m_szFaceName.str(), "Arial");

    // A long face name keeps within the record's field.
    const std::string longFace(300, 'F');
    CFontButton::SetChooser([&](QWidget*, QFont& font, int, COLORREF& colour) {
        font = QFont(QString::fromStdString(longFace));
        // A point size replaces the pixel size here, so the record's new size comes from the
        // points: 12 * 10 = 120.
        font.setPointSize(12);
        font.setWeight(QFont::Bold);
        font.setStrikeOut(true);
        colour = RGB(255, 0, 0);
        return true;
    });
    EXPECT_TRUE(button.ChooseFont(record));
    // One of the field's 256 places is not available for text, hence 255.
    EXPECT_EQ(record.m_szFaceName.str(), longFace.substr(0, 255));
    EXPECT_EQ(record.m_nSize, 120);
    EXPECT_EQ(record.m_bBold, 1);
    EXPECT_EQ(record.m_bStrikeOut, 1);
    EXPECT_EQ(record.m_clrColor, RGB(255, 0, 0));
}

TEST(FontColorDialogTest, NoColourStaysNoColourAndOddColoursAreKept)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(14);
    for (COLORREF colour : {COLOR_NONE, RGB(255, 0, 0), RGB(1, 2, 3)}) {
        CFontColorDialog dialog(font, colour);
        EXPECT_EQ(dialog.SelectedColor(), colour);
        EXPECT_EQ(dialog.SelectedFont().family(), font.family());
        EXPECT_EQ(dialog.SelectedFont().pointSize(), 14);
    }
}

// TakeChosenFont reads choice.size as well as writing it. When the chosen pixel height equals the
// one the old size gives, the old size stays. 105 at 120 dpi is 17.5 and is offered as 17; 17
// pixels would convert back to 102, but the stored 105 is kept. 100 at 96 dpi gives 13, so a font
// of 16 pixels is a real change and becomes 120.
TEST(FontButtonRules, TheOfferedPixelHeightKeepsTheRecordsSize)
{
    struct Case {
        int dpi, size, pixels, kept;
    } cases[] = {
        {120, 105, 17, 105},  // 17 pixels at 120 dpi would read back as 10.2 pt
        {96, 100, 13, 100},   // and 13 pixels at 96 dpi as 9.8 pt
        {96, 105, 14, 105},
        {96, 100, 16, 120},   // another height is a new size
    };
    for (const Case& c : cases) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(c.pixels);
        FontChoice choice;
        // The record's size has to be in place before the call, as it is what the pixel height is
        // compared with.
        choice.size = c.size;
        ASSERT_TRUE(CFontButton::TakeChosenFont(font, COLOR_NONE, c.dpi, choice));
        EXPECT_EQ(choice.size, c.kept) << c.dpi << " " << c.size << " " << c.pixels;
        EXPECT_EQ(choice.face, "Arial");
    }
}

// The list of the font panel that holds an entry with this text.
QListView* PanelList(QWidget& dialog, const QString& entry)
{
    // The panel's lists are told apart by content, not by name or position. The search starts at
    // the first row and stops at one exact match; null means that no list has the entry.
    for (QListView* list : dialog.findChildren<QListView*>()) {
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
        if (!found.isEmpty())
            return list;
    }
    return nullptr;
}

// The ASSERT here leaves this function alone, so the calling test goes on after a missing entry
// and fails at its next check.
void ClickEntry(QListView& list, const QString& entry)
{
    const QModelIndexList found =
        list.model()->match(list.model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
    // The entry must be scrolled into view first: visualRect is relative to the viewport, and a
    // click outside the visible part would miss it.
    list.scrollTo(found.first());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(found.first()).center());
}

TEST(FontColorDialogTest, UntouchedFaceAndSizeComeBackAsOffered)
{
    // Arial is not installed here: the panel shows a substitute, and 14 pixels (10.5 pt at
    // 96 dpi) as a whole point size.
    QFont offered(QStringLiteral("Arial"));
    // 14 * 72 / 96 = 10.5 pt, a size that a list of whole points cannot hold.
    offered.setPixelSize(14);
    CFontColorDialog dialog(offered, COLOR_NONE);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.SelectedFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog.SelectedFont().pixelSize(), 14);

    // A face the user picks is taken; the size is still the offered one.
    QListView* families = PanelList(dialog, QStringLiteral("DejaVu Serif"));
    ASSERT_NE(families, nullptr);
    ClickEntry(*families, QStringLiteral("DejaVu Serif"));
    // Family and size are followed separately, so picking a face must not swap the offered 14
    // pixels for the panel's rounded size.
    EXPECT_EQ(dialog.SelectedFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog.SelectedFont().pixelSize(), 14);

    // So is a size the user picks.
    QListView* sizes = PanelList(dialog, QStringLiteral("24"));
    ASSERT_NE(sizes, nullptr);
    ClickEntry(*sizes, QStringLiteral("24"));
    EXPECT_EQ(dialog.SelectedFont().pointSize(), 24);
    EXPECT_EQ(dialog.SelectedFont().family(), QStringLiteral("DejaVu Serif"));

    // A typed size keeps its half point, which a record in tenths of a point holds.
    QLineEdit* sizeField = nullptr;
    // The size field is recognised by the text it got from the click on "24", and being editable
    // rules out fields that merely show a value.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (!edit->isReadOnly() && edit->text() == QLatin1String("24"))
            sizeField = edit;
    ASSERT_NE(sizeField, nullptr);
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to "24".
    sizeField->selectAll();
    QTest::keyClicks(sizeField, QStringLiteral("10.5"));
    EXPECT_EQ(dialog.SelectedFont().pointSizeF(), 10.5);
    FontChoice choice;
    ASSERT_TRUE(CFontButton::TakeChosenFont(dialog.SelectedFont(), COLOR_NONE, 96, choice));
    EXPECT_EQ(choice.size, 105);
}

// The dialog as the font button opens it: the size field shows the record's size, half points
// too (the pixel height offered would read as the nearest whole point), and gives it back
// unchanged when left alone.
TEST(FontColorDialogTest, StoredSizeIsShownAsStored)
{
    // At 96 dpi a size of 125 is 16.67 pixels and is offered as 16, which reads back as 12 pt. The
    // field must still show 12.5.
    const struct {
        int size;
        const char* shown;
    } cases[] = {{105, "10.5"}, {125, "12.5"}, {110, "11"}, {120, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CFontButton button;
        FontChoice choice{"DejaVu Sans", c.size};
        const int dpi = button.logicalDpiY();
        // The last argument hands over the stored size itself, because the font made from it has
        // already lost the fraction.
        CFontColorDialog dialog(CFontButton::MakeFont(choice, dpi), COLOR_NONE, &button, c.size);
        QLineEdit* sizeField = nullptr;
        // The text is what is being tested here, so the field is found by its validator instead.
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (!edit->isReadOnly() && edit->validator())
                sizeField = edit;
        ASSERT_NE(sizeField, nullptr);
        EXPECT_EQ(sizeField->text().toStdString(), c.shown);
        // choice still holds the stored size, so an untouched font must leave it as it is.
        ASSERT_TRUE(CFontButton::TakeChosenFont(dialog.SelectedFont(), dialog.SelectedColor(), dpi, choice));
        EXPECT_EQ(choice.size, c.size);
    }
}

TEST(ColorButtonTest, PickColorStartsFromBlackAndKeepsColourOnCancel)
{
    ChooserReset reset;
    CColorButton button;
    button.SetColor(RGB(9, 9, 9));
    // Starts at 1 so that the 0 expected later proves the chooser ran and was given black, not the
    // button's own colour.
    COLORREF initial = 1;
    CColorButton::SetChooser([&](QWidget*, COLORREF start, COLORREF&) {
        initial = start;
        return false;
    });
    EXPECT_EQ(button.PickColor(), RGB(9, 9, 9));
    EXPECT_EQ(initial, 0u);
    CColorButton::SetChooser([](QWidget*, COLORREF, COLORREF& chosen) {
        chosen = RGB(10, 20, 30);
        return true;
    });
    EXPECT_EQ(button.PickColor(), RGB(10, 20, 30));
}

// In a 60 x 20 button the swatch covers x from 2 to 57 and y from 2 to 17. The pixels at (1, 1)
// and (58, 18) lie just outside it and are black.
TEST(ColorButtonTest, SwatchOrTransparentWord)
{
    CColorButton button;
    button.resize(60, 20);
    auto render = [&button] {
        QImage image(button.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // No colour: white swatch with the word drawn in it.
    QImage none = render();
    EXPECT_EQ(QColor(none.pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(none.pixel(2, 17)), QColor(Qt::white));
    // One pixel that is not white inside the swatch is enough to show the word, whatever font
    // draws it.
    bool text = false;
    for (int y = 2; y < 18 && !text; ++y)
        for (int x = 2; x < 58 && !text; ++x)
            text = QColor(none.pixel(x, y)) != QColor(Qt::white);
    EXPECT_TRUE(text);

    button.SetColor(RGB(0, 128, 255));
    QImage swatch = render();
    EXPECT_EQ(QColor(swatch.pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(swatch.pixel(2, 2)), QColor(0, 128, 255));
    EXPECT_EQ(QColor(swatch.pixel(57, 17)), QColor(0, 128, 255));
    EXPECT_EQ(QColor(swatch.pixel(58, 18)), QColor(Qt::black));
}

TEST(BrowseButtonTest, ModesPickFilesOrFolders)
{
    ScriptedUiServices ui;
    ScopedUiServices scope(ui);
    CBrowseButton button;
    std::string out;

    button.m_nMode = BROWSE_IMAGE;
    // One answer serves one request, so the second Browse finds none left and behaves as a cancel.
    ui.answerOpenFiles({"/pictures/a.gif"});
    EXPECT_EQ(button.Browse(out), "/pictures/a.gif");
    EXPECT_EQ(out, "/pictures/a.gif");
    // Cancel empties the last result.
    EXPECT_EQ(button.Browse(out), "");
    EXPECT_EQ(button.m_strPath, "");

    button.m_nMode = BROWSE_SOUND;
    // Nothing is scripted for this call; it is made for the filter it sends, checked below.
    button.Browse(out);
    // Both of these modes lead to the folder chooser instead of a file chooser.
    for (int mode : {0, 7}) {
        button.m_nMode = mode;
        ui.answerFolder("/music");
        EXPECT_EQ(button.Browse(out), "/music");
    }
    const auto files = ui.requestsOf(ScriptedUiServices::Kind::OpenFile);
    // Two image requests, the second one cancelled, and then the sound request, which is therefore
    // at index 2.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].filter,
              "Gif Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg|JPEG Files (*.jpeg)|*.jpeg|All Files (*.*)|*.*||");
    EXPECT_EQ(files[2].filter,
              "Wave Sound (*.wav)|*.wav|Midi Sequencer (*.mid)|*.mid|RealMedia (*.ram)|*.ram|"
              "RealMedia (*.ra)|*.ra|AIFF Sound (*.aif;*.aifc;*.aiff)|*.aif;*.aifc;*.aiff|"
              "AU Sound (*.au;*.snd)|*.au;*.snd|All Files (*.*)|*.*||");
    const auto folders = ui.requestsOf(ScriptedUiServices::Kind::BrowseForFolder);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].text, "Please select a folder");
}

}  // namespace
