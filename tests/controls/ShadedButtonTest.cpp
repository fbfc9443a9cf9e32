/*
 * Checks the palette buffer behind a shaded button, the rules that fill the button's normal and
 * hover faces, and the painting of those faces in a shown window. The rule tests call the static
 * face builder with fixed colours and their own random source, so pixels and palette entries can
 * be worked out by hand. Pixels are palette indices: a row of the face picks the index, and the
 * palette gives that index its colour. The last test takes the finished faces from a real button
 * and compares them with what it paints.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DibBuffer.h"
#include "controls/ShadedButton.h"
#include "platform/SystemColors.h"

namespace {

// Highlight, face and shadow, in that order; three different greys show which colour a palette
// entry came from.
const CShadedButton::ShadeColors kSystem{RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128)};

TEST(DibBufferTest, RowBytesAndPaletteSizes)
{
    // Rows are padded to whole 4-byte units: 33 pixels of 1 bit need 5 bytes and take 8, and 3
    // pixels of 24 bits need 9 and take 12. The palette has 2^bpp entries up to 8 bits and none
    // above.
    struct Case {
        int bpp, width, rowBytes, palette;
    } cases[] = {{1, 1, 4, 2}, {1, 33, 8, 2}, {4, 9, 8, 16}, {8, 5, 8, 256}, {24, 3, 12, 0}, {32, 3, 12, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CDibBuffer::RowBytes(c.bpp, c.width), c.rowBytes) << c.bpp << " " << c.width;
        EXPECT_EQ(CDibBuffer::PaletteEntries(c.bpp), c.palette) << c.bpp;
    }
    CDibBuffer dib;
    EXPECT_FALSE(dib.Create(0, 5, 8));
    EXPECT_FALSE(dib.Create(5, 5, 7));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(DibBufferTest, BlendPaletteClampsPercentAndCopyIsDeep)
{
    CDibBuffer dib;
    ASSERT_TRUE(dib.Create(2, 2, 8));
    dib.SetPaletteEntry(7, 100, 200, 50);
    // Copied before the first blend, so the last check fails if both buffers share one palette.
    CDibBuffer copy;
    copy.CopyFrom(dib);
    dib.BlendPalette(RGB(0, 0, 255), 5);
    // (100 * 95 + 0 * 5) / 100, (200 * 95) / 100, (50 * 95 + 255 * 5) / 100
    EXPECT_EQ(dib.PaletteEntry(7), qRgb(95, 190, 60));
    // Counts as 100 percent and gives the blend colour itself; unclamped, red would be (95 * -50 +
    // 1 * 150) / 100, below zero.
    dib.BlendPalette(RGB(1, 2, 3), 150);
    EXPECT_EQ(dib.PaletteEntry(7), qRgb(1, 2, 3));
    EXPECT_EQ(copy.PaletteEntry(7), qRgb(100, 200, 50));
}

TEST(ShadedButtonRules, PaletteRunsFromShadowThroughFaceToHighlight)
{
    CDibBuffer normal, hover;
    CShadedButton::BuildCubicRows(normal, hover, 4, 4, 8, 20, 0, 0, kSystem, [] { return 0; });
    EXPECT_EQ(normal.PaletteEntry(0), qRgb(128, 128, 128));
    EXPECT_EQ(normal.PaletteEntry(127), qRgb(191, 191, 191));  // (128 * 1 + 192 * 127) / 128
    EXPECT_EQ(normal.PaletteEntry(128), qRgb(192, 192, 192));  // (192 * 127 + 255 * 1) / 128
    EXPECT_EQ(normal.PaletteEntry(255), qRgb(255, 255, 255));
}

TEST(ShadedButtonRules, RowsFollowTheCubicCurveWithNoise)
{
    // The value is a palette index of 8 bits. The positions fit a = row * 255 / height - 127: row
    // 1 of 2 gives 127 - 127 = 0, row 255 of 256 gives 254 - 127 = 127. Noise of 0 to twice the
    // granularity is added and the granularity taken off again. For the wrapping case, -337 + 2 *
    // 256 = 175.
    struct Case {
        int height, granularity, random, row, value;
    } cases[] = {
        {1, 8, 0, 0, 19 - 8},         // a = -127 for a one-row button
        {2, 8, 32767, 0, 19 + 16 - 8},  // noise 32767 / 2047 = 16
        {2, 8, 0, 1, 128 - 8},          // a = 0
        {256, 8, 0, 255, 237 - 8},      // a = 127
        {1, 0, 32767, 0, 3 + 1},        // granularity 0: +1 only for 32767
        {1, 0, 32766, 0, 3},
        {256, 200, 0, 255, 175},        // -137 - 200 wraps to 175
    };
    for (const Case& c : cases) {
        CDibBuffer normal, hover;
        CShadedButton::BuildCubicRows(normal, hover, 3, c.height, c.granularity, 20, 0, 0, kSystem,
                                      [&c] { return c.random; });
        // Step by the padded line width, not the pixel width: a row of 3 pixels occupies 4 bytes.
        const std::uint8_t* row = normal.GetBits() + c.row * normal.GetLineWidth();
        EXPECT_EQ(row[0], c.value) << c.height << " " << c.granularity << " " << c.random;
        EXPECT_EQ(row[2], row[0]);
    }
}

TEST(ShadedButtonRules, HoverFaceIsTheNormalFaceBlendedTowardHighlight)
{
    CDibBuffer normal, hover;
    // A repeatable sequence that changes from call to call. The hover pixels can match the normal
    // ones only if they are copied, since drawing noise a second time would go on with later
    // numbers.
    int n = 0;
    CShadedButton::BuildCubicRows(normal, hover, 5, 6, 8, 20, 5, RGB(0x37, 0x37, 0xFF), kSystem,
                                  [&n] { return (n++ * 7919) % 32768; });
    ASSERT_EQ(hover.Width(), 5);
    ASSERT_EQ(hover.Height(), 6);
    for (int i = 0; i < 6 * hover.GetLineWidth(); ++i)
        EXPECT_EQ(hover.GetBits()[i], normal.GetBits()[i]);
    // The hover blend works on the tinted palette. Entry 0 has red (128 * 95 + 55 * 5) / 100 = 124
    // in the normal face and (124 * 80 + 255 * 20) / 100 = 150 in the hover face.
    for (int i : {0, 100, 255}) {
        const QRgb p = normal.PaletteEntry(i);
        EXPECT_EQ(qRed(hover.PaletteEntry(i)), (qRed(p) * 80 + 255 * 20) / 100);
    }
    // The tint is in the normal face: entry 0 (shadow 128) moves 5 % toward blue 255.
    EXPECT_EQ(qBlue(normal.PaletteEntry(0)), (128 * 95 + 255 * 5) / 100);
}

TEST(ShadedButtonTest, HoverFaceShowsWhileHoveredAndShiftsWhenPressed)
{
    QWidget window;
    window.resize(80, 80);
    auto* button = new CShadedButton(&window);
    button->setGeometry(10, 10, 24, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->SetHoverBorder(false);
    // The colour has blue in its high byte, so 0xFF3737 is the same tint as RGB(0x37, 0x37, 0xFF).
    button->SetShade(SHADE_CUBIC_ROWS, 8, 20, 5, 0xFF3737);
    ASSERT_EQ(button->NormalFace().Width(), 24);

    auto render = [button] {
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        button->render(&image);
        return image;
    };
    // Expected pixels come from the button's own faces, so the comparison does not depend on the
    // noise drawn for them.
    const QImage normal = button->NormalFace().ToImage();
    const QImage hover = button->HoverFace().ToImage();
    EXPECT_EQ(render().pixel(5, 5), normal.pixel(5, 5));
    QTest::mouseMove(button, QPoint(12, 12));
    ASSERT_TRUE(button->IsHovering());
    EXPECT_EQ(render().pixel(5, 5), hover.pixel(5, 5));
    // The mouse is still over the button, so the hover face stays; pressing moves it one pixel
    // right and down, which puts face pixel (5, 5) at (6, 6).
    button->setDown(true);
    EXPECT_EQ(render().pixel(6, 6), hover.pixel(5, 5));
    button->setDown(false);
}

}  // namespace
