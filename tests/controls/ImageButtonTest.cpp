/*
 * Exercises CImageButton at two levels. The rule tests call its static functions for colours,
 * image placement, icon choice and tip wrapping with plain values, so no button is created; the
 * others build widgets, send them events and look at state, signals or rendered pixels. Tests that
 * need focus or hover share a dialog with two buttons, which waits to become active before the
 * test goes on. Pixel checks on a single button go through a helper that paints it into an image.
 */
#include <array>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "ShownToolTip.h"

#include "controls/ImageButton.h"
#include "platform/SystemColors.h"

namespace {

QIcon SolidIcon(QColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

TEST(ImageButtonRules, ShiftColorMovesAllChannelsByOneAmount)
{
    // The shift is cut to what the tightest channel allows, so the differences between channels
    // survive. 240 + 30 would pass 255, so all three channels rise by 15; -50 with a lowest
    // channel of 10 becomes -10. A channel already at the limit stops the shift, which is why
    // (255, 0, 0) stays as it is, and still IB_OK, for +30.
    struct Case {
        COLORREF before;
        int index, offset, result;
        COLORREF after;
    } cases[] = {
        {RGB(200, 100, 240), IBC_BK_HOVER, 30, IB_OK, RGB(215, 115, 255)},
        {RGB(10, 20, 30), IBC_FG_FOCUS, -50, IB_OK, RGB(0, 10, 20)},
        {RGB(10, 20, 30), IBC_BK_NORMAL, 0, IB_OK, RGB(10, 20, 30)},
        {RGB(255, 0, 0), IBC_BK_NORMAL, 30, IB_OK, RGB(255, 0, 0)},
        {RGB(0, 0, 0), IBC_BK_NORMAL, 255, IB_OK, RGB(255, 255, 255)},
        {RGB(255, 255, 255), IBC_BK_NORMAL, -255, IB_OK, RGB(0, 0, 0)},
        {RGB(1, 2, 3), IBC_BK_NORMAL, 256, IB_BAD_PARAM, RGB(1, 2, 3)},
        {RGB(1, 2, 3), IBC_BK_NORMAL, -256, IB_BAD_PARAM, RGB(1, 2, 3)},
        {RGB(1, 2, 3), 6, 10, IB_INVALID_INDEX, RGB(1, 2, 3)},
        {RGB(1, 2, 3), 262, 10, IB_INVALID_INDEX, RGB(1, 2, 3)},
        // The index is taken as a byte and the offset as a 16-bit value.
        {RGB(1, 2, 3), 258, 10, IB_OK, RGB(11, 12, 13)},
        {RGB(1, 2, 3), IBC_BK_NORMAL, 65536 + 10, IB_OK, RGB(11, 12, 13)},
    };
    for (const Case& c : cases) {
        std::array<COLORREF, IBC_COUNT> colours{};
        const int slot = c.index & 0xFF;
        // An index whose low byte lies past the table has no element to fill or compare, so those
        // cases check the result code alone.
        if (slot < IBC_COUNT)
            colours[slot] = c.before;
        EXPECT_EQ(CImageButton::ShiftColorTable(colours, c.index, c.offset), c.result)
            << c.index << " " << c.offset;
        if (slot < IBC_COUNT) {
            EXPECT_EQ(colours[slot], c.after) << c.index << " " << c.offset;
        }
    }
}

TEST(ImageButtonRules, PrepareImageRect)
{
    // Without text the image is centred, with odd space rounded down: (41 - 32) / 2 gives 4. With
    // text it sits 3 pixels from the item's left edge and is centred only vertically, and the text
    // starts where the unpressed image ends: 10 + 3 + 32 = 45. Pressing moves a push button's
    // image by one pixel each way but not the text, hence 19 and not 20 in the 16x16 case; a check
    // box does not move.
    struct Case {
        bool hasText;
        QRect item;
        bool pressed, checkBox;
        int w, h;
        QRect image;
        int textLeft;
    } cases[] = {
        {false, QRect(0, 0, 40, 40), false, false, 32, 32, QRect(4, 4, 32, 32), 0},
        {false, QRect(0, 0, 41, 37), false, false, 32, 32, QRect(4, 2, 32, 32), 0},
        {false, QRect(0, 0, 40, 40), true, false, 32, 32, QRect(5, 5, 32, 32), 0},
        {false, QRect(0, 0, 40, 40), true, true, 32, 32, QRect(4, 4, 32, 32), 0},
        {true, QRect(0, 0, 100, 40), false, false, 32, 32, QRect(3, 4, 32, 32), 35},
        {true, QRect(0, 0, 100, 23), true, false, 16, 16, QRect(4, 4, 16, 16), 19},
        {true, QRect(10, 5, 100, 40), false, false, 32, 32, QRect(13, 9, 32, 32), 45},
    };
    for (const Case& c : cases) {
        // The text rectangle goes in as the whole item and is changed in place. Only its left edge
        // may move, and only when there is text.
        QRect text = c.item;
        EXPECT_EQ(CImageButton::PrepareImageRect(c.hasText, c.item, text, c.pressed, c.checkBox, c.w, c.h),
                  c.image);
        EXPECT_EQ(text.left(), c.hasText ? c.textLeft : c.item.left());
        EXPECT_EQ(text.right(), c.item.right());
    }
}

TEST(ImageButtonRules, IconChoice)
{
    // Icon 0 is the first one, icon 1 the second. A push button shows the second while idle and
    // the first while hovered or pressed; a check box goes by its pressed state alone and ignores
    // hovering. Without a second icon the answer is 0 in every case here.
    struct Case {
        bool checkBox, pressed, hovering, hasSecond;
        int icon;
    } cases[] = {
        {false, false, false, true, 1}, {false, false, true, true, 0}, {false, true, false, true, 0},
        {false, false, false, false, 0}, {true, false, true, true, 1},  {true, true, false, true, 0},
        {true, false, false, true, 1},  {true, false, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageButton::ChooseIcon(c.checkBox, c.pressed, c.hovering, c.hasSecond), c.icon)
            << c.checkBox << c.pressed << c.hovering << c.hasSecond;
}

TEST(ImageButtonRules, ToolTipWrapsAt400Pixels)
{
    QFont font;
    font.setPixelSize(12);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    const QString wrapped = CImageButton::WrapText(text.trimmed(), font, 400);
    const QStringList lines = wrapped.split('\n');
    EXPECT_GT(lines.size(), 1);
    QFontMetrics metrics(font);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 400) << line.toStdString();
    // Each line break stands in for exactly one space, so joining the lines with spaces must give
    // the text back with no word lost or split.
    EXPECT_EQ(lines.join(' '), text.trimmed());
    EXPECT_EQ(CImageButton::WrapText("short", font, 400), "short");
}

TEST(ImageButtonTest, IconsFromHandles)
{
    CImageButton button;
    EXPECT_EQ(button.SetIconHandles(SolidIcon(Qt::red), SolidIcon(Qt::blue)), IB_OK);
    // A null first icon is accepted too and reports no error.
    EXPECT_EQ(button.SetIconHandles(QIcon(), SolidIcon(Qt::blue)), IB_OK);
    // A resource number that the module lacks leaves the button without icons.
    EXPECT_EQ(button.SetIcons(65000, 0), IB_OK);
}

TEST(ImageButtonTest, CheckBoxTogglesOnClickAndPushButtonIgnoresSetCheck)
{
    CImageButton box(nullptr, true);
    box.resize(40, 20);
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    EXPECT_EQ(box.GetCheck(), 0);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.GetCheck(), 1);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.GetCheck(), 0);
    EXPECT_EQ(clicks.count(), 2);
    // Any nonzero value counts as checked and reads back as 1, so callers can't get their own
    // number back.
    box.SetCheck(2);
    EXPECT_EQ(box.GetCheck(), 1);
    box.SetCheck(0);
    EXPECT_EQ(box.GetCheck(), 0);

    CImageButton push;
    // The call reports success although a push button keeps no check state, so the result code
    // doesn't tell whether the state changed.
    EXPECT_EQ(push.SetCheck(1), IB_OK);
    EXPECT_EQ(push.GetCheck(), 0);
    QTest::mouseClick(&push, Qt::LeftButton);
    EXPECT_EQ(push.GetCheck(), 0);
}

TEST(ImageButtonTest, DoubleClickGivesTwoClicks)
{
    CImageButton button;
    button.resize(40, 20);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // What the window system sends for a double click: press, release, double-click, release.
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // The second click counts only if the double-click event acts as a press. Otherwise the last
    // release would have no press to complete and the count would stay at 1.
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

// Two buttons in a shown, active dialog. The dialog is declared first because the buttons take it
// as their parent while the members are initialised, and as the parent it deletes them at the end.
// The wait matters since a widget has the focus only in an active window. It uses EXPECT because
// ASSERT returns from the function, which a constructor does not allow.
struct DialogFixture {
    QDialog dialog;
    CImageButton* first = new CImageButton(&dialog);
    CImageButton* second = new CImageButton(&dialog);
    DialogFixture()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        first->setText("One");
        second->setText("Two");
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

TEST(ImageButtonTest, HoverFollowsThePointerAndEndsOnDisable)
{
    DialogFixture f;
    QTest::mouseMove(f.first, f.first->rect().center());
    EXPECT_TRUE(f.first->IsHovering());
    QTest::mouseMove(f.second, f.second->rect().center());
    EXPECT_FALSE(f.first->IsHovering());
    EXPECT_TRUE(f.second->IsHovering());

    f.second->setFocus();
    ASSERT_TRUE(f.second->hasFocus());
    // The pointer has not moved, so the hover state must be ended by the disabling itself. The
    // focus has to move as well, or the keyboard would be left on a button that takes no input.
    f.second->setEnabled(false);
    EXPECT_FALSE(f.second->IsHovering());
    EXPECT_TRUE(f.first->hasFocus());

    // The last tab stop: the focus goes to the parent.
    f.second->setEnabled(true);
    f.first->setFocus();
    // With the second button already disabled, no enabled button is left to take the focus when
    // the first one goes.
    f.second->setEnabled(false);
    f.first->setEnabled(false);
    EXPECT_EQ(QApplication::focusWidget(), &f.dialog);
}

TEST(ImageButtonTest, OnlyASystemColourChangeDropsShiftedColours)
{
    QWidget parent;
    CImageButton button(&parent);
    ASSERT_EQ(button.ShiftColor(IBC_BK_NORMAL, -40), IB_OK);
    const COLORREF shifted = button.GetColor(IBC_BK_NORMAL);
    // If the shift changed nothing, a button that had dropped its colours would look the same as
    // one that kept them, and the checks below would prove nothing.
    ASSERT_NE(shifted, GetSysColor(COLOR_BTNFACE));
    // Palettes the program sets, on the button or on its parent, keep the button's colours.
    QPalette palette = button.palette();
    palette.setColor(QPalette::ToolTipBase, Qt::magenta);
    button.setPalette(palette);
    palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(button.GetColor(IBC_BK_NORMAL), shifted);

    // New system colours reset them.
    const QPalette system = QApplication::palette();
    QPalette changed = system;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    // The new face colour appears without the earlier shift of -40, so the table was rebuilt and
    // not shifted again.
    EXPECT_EQ(button.GetColor(IBC_BK_NORMAL), RGB(10, 20, 30));
    // The application palette belongs to the whole process; left changed, it would alter the
    // colours that later tests compare with.
    QApplication::setPalette(system);
    QCoreApplication::processEvents();
}

// Paints the button into an image of its own size. The black fill comes first so that a pixel the
// button leaves unpainted shows up as black and not as leftover memory.
QImage Render(CImageButton& button)
{
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    button.render(&image);
    return image;
}

TEST(ImageButtonTest, EdgeOnlyWhileHoveredAndOnlyWithHoverBorder)
{
    DialogFixture f;
    // With no text the icon is centred, which puts the middle pixel inside it and the corners
    // outside.
    f.first->setText(QString());
    f.first->setFixedSize(40, 40);
    f.first->SetIconHandles(SolidIcon(Qt::red), SolidIcon(Qt::blue));
    QApplication::processEvents();

    const QColor face = ColorFromColorRef(GetSysColor(COLOR_BTNFACE));
    const QColor light = ColorFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
    QImage idle = Render(*f.first);
    EXPECT_EQ(QColor(idle.pixel(0, 0)), face);
    EXPECT_EQ(QColor(idle.pixel(20, 20)), QColor(Qt::blue));  // second icon when idle

    QTest::mouseMove(f.first, QPoint(20, 20));
    ASSERT_TRUE(f.first->IsHovering());
    QImage hovered = Render(*f.first);
    EXPECT_EQ(QColor(hovered.pixel(0, 0)), light);
    EXPECT_EQ(QColor(hovered.pixel(20, 20)), QColor(Qt::red));

    // The pointer is still over the button, so the first icon stays while the edge goes: the
    // border setting affects the edge alone.
    f.first->SetHoverBorder(false);
    QImage flat = Render(*f.first);
    EXPECT_EQ(QColor(flat.pixel(0, 0)), face);
    EXPECT_EQ(QColor(flat.pixel(39, 39)), face);
    EXPECT_EQ(QColor(flat.pixel(20, 20)), QColor(Qt::red));

    // Pressing moves a push button's icon one pixel right and down: centred 32x32 icon in a
    // 40x40 button covers 4..35 and 5..36 when pressed.
    f.first->setDown(true);
    QImage pressed = Render(*f.first);
    EXPECT_EQ(QColor(pressed.pixel(4, 4)), face);
    EXPECT_EQ(QColor(pressed.pixel(36, 36)), QColor(Qt::red));
    f.first->setDown(false);
}

TEST(ImageButtonTest, TransparentButtonShowsItsParent)
{
    QWidget parent;
    parent.resize(60, 60);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    auto* button = new CImageButton(&parent);
    button->setGeometry(10, 10, 30, 30);
    QImage image(parent.size(), QImage::Format_RGB32);
    parent.render(&image);
    // Shows first that the button covers its parent by default; without this, the green pixel
    // below could not be put down to SetTransparent.
    EXPECT_NE(QColor(image.pixel(25, 25)), QColor(Qt::green));
    button->SetTransparent();
    parent.render(&image);
    EXPECT_EQ(QColor(image.pixel(25, 25)), QColor(Qt::green));
}

TEST(ImageButtonTest, ToolTipShownOnlyWhenActive)
{
    CImageButton button;
    button.resize(30, 30);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_TRUE(button.ToolTipShown().isEmpty());
    button.SetToolTip("First page", true);
    EXPECT_EQ(button.ToolTipShown(), "First page");
    // The help event is sent directly, so the test need not hover and wait for Qt's tip delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    EXPECT_EQ(QToolTip::text(), "First page");
    button.SetToolTip("First page", false);
    EXPECT_TRUE(button.ToolTipShown().isEmpty());
    // Qt takes a tip down on a timer, so the test polls until it is gone instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// Tips come from language files that anyone may write: a tip that looks like markup is shown as
// it stands, within the tip width, never as a page of rich text.
TEST(ImageButtonTest, ToolTipShowsMarkupAsItStands)
{
    CImageButton button;
    button.resize(30, 30);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    for (const char* tip : {"<h1>BIG</h1><table width=3000><tr><td>x</td></tr></table>", "<b>Next</b> & back",
                            "First page"}) {
        SCOPED_TRACE(tip);
        button.SetToolTip(tip, true);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&button, &help);
        // The text as it stands, wrapped only where it is wider than a tip.
        EXPECT_EQ(ShownToolTipText(), button.ToolTipShown());
        EXPECT_EQ(button.ToolTipShown().remove(QLatin1Char('\n')), QString::fromUtf8(tip));
        QWidget* window = ShownToolTipWindow();
        ASSERT_NE(window, nullptr);
        // Laid out as rich text, the 3000 pixel table would stretch the window far past this. The
        // limit leaves some room for the frame around lines of up to 400 pixels.
        EXPECT_LT(window->width(), 450);
        QToolTip::hideText();
    }
}

}  // namespace
