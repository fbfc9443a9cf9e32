/*
 * Checks MulDiv rounding and the images that CreateGradientImage builds. The rounding cases stand
 * first because the gradient tests work out their expected pixels with MulDiv: a position along
 * the axis, scaled by the number of steps, picks a colour entry. Each test makes its own images
 * and reads single pixels back.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "controls/GradientImage.h"

namespace {

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(MulDivTest, RoundsHalvesAwayFromZero)
{
    // A zero divisor and a result too big for an int both give -1: 0x40000000 * 4 / 2 is
    // 0x80000000, one past the largest int. 100000 * 100000 / 100000 overflows only on the way, so
    // the product needs a wider type.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {5, 1, 2, 3},       {-5, 1, 2, -3},  {5, -1, 2, -3},  {-5, -1, 2, 3},
        {4, 1, 3, 1},       {5, 1, 3, 2},    {7, 1, 2, 4},    {256, 999, 1000, 256},
        {1, 1, 0, -1},      {0, 5, 7, 0},    {0x7FFFFFFF, 2, 1, -1},
        {0x40000000, 4, 2, -1}, {100000, 100000, 100000, 100000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GradientImageTest, VerticalRunsFromFirstAtBottomToSecondAtTop)
{
    const COLORREF first = RGB(0x0F, 0x28, 0x6E), second = RGB(0xA5, 0xC8, 0xFA);
    const QImage image = CreateGradientImage(first, second, 3, 1000, GRADIENT_VERTICAL, 256);
    ASSERT_EQ(image.size(), QSize(3, 1000));
    EXPECT_EQ(image.pixel(0, 999), Rgb(first));
    // Row 0 lies 999 rows above the bottom, and MulDiv(256, 999, 1000) rounds to 256, one past the
    // last index of 256 entries. It must still give the end colour.
    EXPECT_EQ(image.pixel(2, 0), Rgb(second));
    // Every row is one colour and the rows change monotonically.
    for (int y = 1; y < 1000; ++y) {
        EXPECT_EQ(image.pixel(0, y), image.pixel(2, y));
        EXPECT_GE(qRed(image.pixel(0, y - 1)), qRed(image.pixel(0, y)));
    }
}

TEST(GradientImageTest, HorizontalRunsFromFirstAtLeft)
{
    const COLORREF first = RGB(0, 0, 0), second = RGB(255, 255, 255);
    const QImage image = CreateGradientImage(first, second, 200, 18, GRADIENT_HORIZONTAL, 256);
    ASSERT_EQ(image.size(), QSize(200, 18));
    EXPECT_EQ(image.pixel(0, 5), Rgb(first));
    // Column x takes entry MulDiv(256, x, 200); entry i has channel MulDiv(255, i, 255) = i.
    const int entry = MulDiv(256, 199, 200);
    EXPECT_EQ(qRed(image.pixel(199, 17)), entry);
    EXPECT_EQ(image.pixel(100, 0), image.pixel(100, 17));
}

TEST(GradientImageTest, StepsAreClampedAndEmptySizesGiveNothing)
{
    const QImage clamped = CreateGradientImage(RGB(0, 0, 0), RGB(255, 0, 0), 1000, 1,
                                               GRADIENT_HORIZONTAL, 100000);
    EXPECT_EQ(qRed(clamped.pixel(999, 0)), 255);
    // With two steps, column 2 scales to 0.4 and rounds to entry 0, while column 3 scales to 0.6
    // and rounds to entry 1.
    const QImage two = CreateGradientImage(RGB(0, 0, 0), RGB(255, 0, 0), 10, 1, GRADIENT_HORIZONTAL, 2);
    EXPECT_EQ(qRed(two.pixel(2, 0)), 0);
    EXPECT_EQ(qRed(two.pixel(3, 0)), 255);
    EXPECT_TRUE(CreateGradientImage(0, 0, 0, 10, GRADIENT_VERTICAL, 256).isNull());
    EXPECT_TRUE(CreateGradientImage(0, 0, 10, 0, GRADIENT_VERTICAL, 256).isNull());
    EXPECT_TRUE(CreateGradientImage(0, 0, 10, 10, GRADIENT_VERTICAL, 0).isNull());
}

}  // namespace
