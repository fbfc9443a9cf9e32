/*
 * Checks CMenuXP from its sizes and drawing steps up to a whole open menu. The rule tests measure
 * items, build the emboss mask, paint backgrounds into plain images and ask for the answer to a
 * typed key; a small subclass makes the protected drawing steps callable. The remaining tests
 * mostly work on a popped-up menu, since item rectangles and pixels are meaningful only once it is
 * laid out: they look up where an item lies, render the menu and search that area for a colour.
 */
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/MenuXP.h"
#include "platform/SystemColors.h"

namespace {

// Opens the drawing steps for direct checks.
class TestMenu : public CMenuXP {
public:
    using CMenuXP::DrawEmbossedIcon;
    using CMenuXP::DrawItemBackground;
};

// The size is given in pixels and not points, so the text measures don't depend on the screen's
// resolution.
QFont PixelFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

QPixmap Solid(QColor colour, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

QColor Sys(int index) { return ColorFromColorRef(GetSysColor(index)); }

// Draws the menu and its children over black, so an area that nothing paints comes out black.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Searches an area for one exact colour. Text edges are blended with the background, so tests ask
// whether the pure colour occurs at all and not at which pixel.
bool AnyPixel(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                return true;
    return false;
}

TEST(MenuXPRules, Measure)
{
    const QFont small = PixelFont(9);
    CMenuXPTextItemData item(1, QStringLiteral("&Open\tCtrl+O"));
    const QSize text = CMenuXP::MeasureItem(item, small);
    // The 9 pixel font is lower than the minimum item height, so the minimum of 20 applies.
    EXPECT_EQ(text.height(), 20);
    QFont bold = small;
    bold.setWeight(QFont::Bold);
    // The width is taken with the bold face although the menu font is not bold. The ampersand
    // takes no room, the tab counts as two spaces, and 2 * 16 + 12 = 44 pixels are added around
    // the text.
    EXPECT_NEAR(text.width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Open  Ctrl+O")) + 2 * 16 + 12, 1);

    // A tall font sets the height.
    EXPECT_EQ(CMenuXP::MeasureItem(item, PixelFont(40)).height(), QFontMetrics(PixelFont(40)).height());

    CMenuXPTitleItemData title(QStringLiteral("Verdanel"));
    // A title adds no height to the menu; it only asks for a column 21 pixels wide.
    EXPECT_EQ(CMenuXP::MeasureItem(title, small), QSize(21, 0));
    CMenuXPSeparatorData separator;
    EXPECT_EQ(CMenuXP::MeasureItem(separator, small), QSize(38, CMenuXP::kSeparatorHeight));
}

TEST(MenuXPRules, EmbossMaskAndPasses)
{
    QPixmap icon(8, 8);
    icon.fill(Qt::white);
    {
        QPainter p(&icon);
        p.fillRect(2, 2, 3, 3, Qt::red);
    }
    const QImage mask = CMenuXP::EmbossMask(icon, QSize(8, 8));
    // Index 1 marks the pixels that belong to the icon, here the red square covering 2 to 4 in
    // both directions; the white around it gives 0, and (5, 5) is the first pixel past the square.
    EXPECT_EQ(mask.pixelIndex(3, 3), 1);
    EXPECT_EQ(mask.pixelIndex(0, 0), 0);
    EXPECT_EQ(mask.pixelIndex(5, 5), 0);

    QImage canvas(12, 12, QImage::Format_RGB32);
    canvas.fill(Qt::blue);
    {
        QPainter p(&canvas);
        // Drawn at (2, 2), the red square lands on 4 to 6. The light pass lies one pixel further
        // on, at 5 to 7, and the shadow covers it up to 6, so light is left at (7, 7) while (3, 3)
        // stays untouched.
        TestMenu::DrawEmbossedIcon(p, icon, QRect(2, 2, 8, 8));
    }
    // Shadow where the icon is; the light pass shows one pixel right and down of it.
    EXPECT_EQ(QColor(canvas.pixel(4, 4)), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(QColor(canvas.pixel(7, 7)), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(QColor(canvas.pixel(3, 3)), QColor(Qt::blue));
}

TEST(MenuXPRules, BackgroundRowsFollowTheItemTopAndTile)
{
    // Row r of the picture has red r; column c has green c.
    QImage picture(253, 253, QImage::Format_RGB32);
    for (int y = 0; y < 253; ++y)
        for (int x = 0; x < 253; ++x)
            picture.setPixel(x, y, qRgb(y, x, 0));
    TestMenu menu;
    menu.SetBackgroundBitmap(QPixmap::fromImage(picture));
    QImage canvas(600, 300, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the canvas before the
        // pixels are read.
        QPainter p(&canvas);
        // The picture row comes from the item's top, not from the top of the strip, so
        // neighbouring items join into one picture. An item at 40 starts with row 40; the one at
        // 240 runs past the last row, 252, and canvas row 259 shows row 259 - 253 = 6.
        menu.DrawItemBackground(p, QRect(10, 40, 560, 20), false);
        menu.DrawItemBackground(p, QRect(10, 240, 560, 20), false);
    }
    EXPECT_EQ(QColor(canvas.pixel(10, 40)), QColor(40, 0, 0));
    EXPECT_EQ(QColor(canvas.pixel(12, 59)), QColor(59, 2, 0));
    // The next strips go on past the icon column's band.
    EXPECT_EQ(QColor(canvas.pixel(10 + 253, 45)), QColor(45, CMenuXP::kBackgroundBand, 0));
    // A repeated strip holds the columns from kBackgroundBand to 252 and is therefore 253 -
    // kBackgroundBand wide. This is its last column, and the next pixel already starts another
    // strip.
    EXPECT_EQ(QColor(canvas.pixel(10 + 253 + 252 - CMenuXP::kBackgroundBand, 45)), QColor(45, 252, 0));
    EXPECT_EQ(QColor(canvas.pixel(10 + 253 + 253 - CMenuXP::kBackgroundBand, 45)),
              QColor(45, CMenuXP::kBackgroundBand, 0));
    EXPECT_EQ(QColor(canvas.pixel(10, 252)), QColor(252, 0, 0));
    EXPECT_EQ(QColor(canvas.pixel(10, 253)), QColor(0, 0, 0));  // wraps to row 0
    EXPECT_EQ(QColor(canvas.pixel(10, 259)), QColor(6, 0, 0));
    // The pixel left of the item must stay black: nothing is painted outside the rectangle.
    EXPECT_EQ(QColor(canvas.pixel(9, 45)), QColor(Qt::black));

    QImage selected(20, 20, QImage::Format_RGB32);
    {
        QPainter p(&selected);
        menu.DrawItemBackground(p, QRect(0, 0, 20, 20), true);
    }
    EXPECT_EQ(QColor(selected.pixel(5, 5)), Sys(COLOR_HIGHLIGHT));
}

// Builds and opens a menu with one item for each look: shortcut, icon, check mark and disabled.
// Two items carry the same red icon, so the normal and the embossed drawing can be told apart, and
// two labels share the mnemonic O while T occurs once. The constructor waits until the menu is
// exposed, because the tests read item rectangles right after it.
struct OpenMenu {
    CMenuXP menu;
    CMenuXPTextItemData* open = new CMenuXPTextItemData(10, QStringLiteral("&Open\tCtrl+O"));
    CMenuXPTextItemData* other = new CMenuXPTextItemData(11, QStringLiteral("&Options"), Solid(Qt::red));
    CMenuXPTextItemData* check = new CMenuXPTextItemData(12, QStringLiteral("&Toolbar"));
    CMenuXPTextItemData* grey = new CMenuXPTextItemData(13, QStringLiteral("&Grey"), Solid(Qt::red));
    OpenMenu(bool title)
    {
        menu.SetMenuFont(PixelFont(12));
        if (title) {
            menu.AppendTitleBar(new CMenuXPTitleItemData(QStringLiteral("Verdanel")));
            menu.SetTitleGradient(RGB(0x0F, 0x28, 0x6E), RGB(0xA5, 0xC8, 0xFA));
        }
        menu.AppendItem(CMenuXP::MF_ENABLED, open);
        menu.AppendSeparator();
        menu.AppendItem(CMenuXP::MF_ENABLED, other);
        menu.AppendItem(CMenuXP::MF_CHECKED, check);
        menu.AppendItem(CMenuXP::MF_GRAYED, grey);
        menu.popup(QPoint(0, 0));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }
};

TEST(MenuXPTest, ItemsAreDrawnWithTheirParts)
{
    OpenMenu m(false);
    const QRect open = m.menu.actionGeometry(m.open);
    EXPECT_EQ(open.height(), 20);
    const QImage image = Render(m.menu);
    const int h = open.height();
    // Blue label from H + 2, the shortcut in the highlight colour at the right.
    const QRect label(open.left() + h + 2, open.top(), 30, h);
    EXPECT_TRUE(AnyPixel(image, label, QColor(0, 0, 255)));
    // The shortcut ends 16 pixels before the item's right edge, so the search covers the 20 pixels
    // left of that margin.
    const QRect shortcut(open.right() - 16 - 20, open.top(), 20, h);
    EXPECT_TRUE(AnyPixel(image, shortcut, Sys(COLOR_HIGHLIGHT)));
    // This item has neither icon nor check mark, so its icon square holds no black. An unpainted
    // square would fail as well, because rendering starts from black.
    EXPECT_FALSE(AnyPixel(image, QRect(open.left(), open.top(), h, h), QColor(0, 0, 0)));

    // Icon stretched into the square shrunk by 2.
    const QRect other = m.menu.actionGeometry(m.other);
    EXPECT_EQ(QColor(image.pixel(other.left() + 2, other.top() + 2)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(other.left() + 1, other.top() + 1)), QColor(Qt::red));
    // Check mark without an icon.
    const QRect check = m.menu.actionGeometry(m.check);
    EXPECT_TRUE(AnyPixel(image, QRect(check.left() + 2, check.top() + 2, h - 4, h - 4), QColor(Qt::black)));
    // Disabled: embossed icon, grey text.
    const QRect grey = m.menu.actionGeometry(m.grey);
    EXPECT_FALSE(AnyPixel(image, grey, QColor(Qt::red)));
    EXPECT_TRUE(AnyPixel(image, QRect(grey.left() + h + 2, grey.top(), 30, h), Sys(COLOR_GRAYTEXT)));

    // The selected item takes the highlight bar and highlight text.
    m.menu.setActiveAction(m.open);
    // Highlighting an item doesn't move it, so the rectangles found earlier still hold.
    const QImage selected = Render(m.menu);
    EXPECT_EQ(QColor(selected.pixel(open.left() + 1, open.top() + 1)), Sys(COLOR_HIGHLIGHT));
    EXPECT_FALSE(AnyPixel(selected, label, QColor(0, 0, 255)));
}

TEST(MenuXPTest, TitleBarIsAColumnOfItsOwn)
{
    OpenMenu m(true);
    const QRect open = m.menu.actionGeometry(m.open);
    // The items start to the right of the title column, which measures 21 pixels.
    EXPECT_GE(open.left(), 21);
    const QImage image = Render(m.menu);
    // Samples are taken 3 pixels in from the top and bottom, clear of the menu's edge. The lower
    // one is thus slightly into the gradient, which the tolerance of 4 below allows for.
    const int bottom = m.menu.height() - 3;
    // Gradient from the first colour at the bottom toward the second at the top.
    const QColor low = QColor(image.pixel(4, bottom));
    const QColor high = QColor(image.pixel(4, 3));
    EXPECT_LT(low.blue(), high.blue());
    EXPECT_NEAR(low.red(), 0x0F, 4);
    // White text runs up the bar.
    EXPECT_TRUE(AnyPixel(image, QRect(2, 2, 20, m.menu.height() - 4), QColor(Qt::white)));
}

TEST(MenuXPTest, MnemonicsTriggerOrMoveTheHighlight)
{
    OpenMenu m(false);
    QSignalSpy triggered(&m.menu, &QMenu::triggered);
    // Two items start with O: the key moves between them.
    QTest::keyClick(&m.menu, Qt::Key_O);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(m.menu.activeAction(), m.open);
    QTest::keyClick(&m.menu, Qt::Key_O);
    EXPECT_EQ(m.menu.activeAction(), m.other);
    QTest::keyClick(&m.menu, Qt::Key_O);
    EXPECT_EQ(m.menu.activeAction(), m.open);
    // One item with T: it runs.
    QTest::keyClick(&m.menu, Qt::Key_T);
    ASSERT_EQ(triggered.count(), 1);
    // The signal's argument is the action that ran; 12 is the ID of the Toolbar item.
    EXPECT_EQ(qobject_cast<CMenuXPItemData*>(triggered[0][0].value<QAction*>())->m_nID, 12u);
}

TEST(MenuXPRules, MenuCharFollowsTheHighlight)
{
    CMenuXP menu;
    const char* texts[] = {"&Open", "&Close", "&options", "Sep", "S&ave", "&Over"};
    // All items get the same ID, since the answers below name positions and not IDs.
    for (const char* t : texts)
        menu.AppendItem(0, new CMenuXPTextItemData(1, QString::fromLatin1(t)));
    // Inserted before the item at index 3, which moves the later ones up by one: separators count
    // as positions.
    menu.insertAction(menu.actions().at(3), new CMenuXPSeparatorData(&menu));
    // Positions: 0 &Open, 1 &Close, 2 &options, 3 separator, 4 Sep, 5 S&ave, 6 &Over.
    struct Case {
        char key;
        int highlighted;
        std::uint32_t result;
    } cases[] = {
        {'x', -1, 0},
        {'c', -1, 1 | (2u << 16)},
        {'A', 2, 5 | (2u << 16)},
        {'o', -1, 0 | (3u << 16)},
        {'O', 0, 2 | (3u << 16)},
        {'o', 2, 6 | (3u << 16)},
        {'o', 6, 0 | (3u << 16)},
        {'o', 4, 6 | (3u << 16)},  // the highlighted item need not match
    };
    for (const Case& c : cases) {
        // The menu is shared by all cases, so each one sets the highlight anew; a null action
        // clears it.
        menu.setActiveAction(c.highlighted >= 0 ? menu.actions().at(c.highlighted) : nullptr);
        EXPECT_EQ(CMenuXP::HandleMenuChar(QChar::fromLatin1(c.key), menu), c.result)
            << c.key << " " << c.highlighted;
    }
}

TEST(MenuXPTest, RebuildDropsItemsAndFindsById)
{
    CMenuXP menu;
    menu.AppendTitleBar(new CMenuXPTitleItemData(QStringLiteral("T")));
    menu.AppendItem(0, new CMenuXPTextItemData(5, QStringLiteral("A")));
    menu.SetBackgroundBitmap(Solid(Qt::green, 253));
    ASSERT_NE(menu.FindItem(5), nullptr);
    EXPECT_EQ(menu.FindItem(6), nullptr);
    menu.DeleteItemData();
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(menu.TitleItem(), nullptr);
    // The left margin has to go with the title, or a menu rebuilt without one would keep an empty
    // column beside its items.
    EXPECT_EQ(menu.contentsMargins().left(), 0);
}

}  // namespace
