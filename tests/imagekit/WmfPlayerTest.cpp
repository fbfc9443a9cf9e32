// How the kit draws the shapes of a Windows metafile.
#include <QImage>
#include <QRect>
#include <QRgb>

#include <gtest/gtest.h>

#include "../picture/MetafileBytes.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"

namespace {

// The smallest rectangle that holds every pixel that is not white.
QRect PaintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area;
}

// RECTANGLE covers its left and top edges, not its right and bottom ones: (20, 20)-(180, 80) is
// 160 by 60 pixels with a pen, and one pixel less each way without one, at any scale.
TEST(WmfPlayerTest, RectangleLeavesOutItsRightAndBottomEdges)
{
    const struct {
        const char* name;
        int unitsPerInch; // 96: one unit a pixel; 192: two units a pixel
        bool pen;
        QRect painted;
    } cases[] = {
        {"with the default pen", 96, true, QRect(20, 20, 160, 60)},
        {"without a pen", 96, false, QRect(20, 20, 159, 59)},
        {"scaled, with the default pen", 192, true, QRect(20, 20, 160, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int scale = c.unitsPerInch / 96;
        WmfWriter wmf(200 * scale, 100 * scale, c.unitsPerInch);
        wmf.record(0x02FC, {0, 0x00FF, 0x0000, 0}); // CREATEBRUSHINDIRECT solid red, object 0
        wmf.record(0x012D, {0});                    // SELECTOBJECT
        if (!c.pen) {
            wmf.record(0x02FA, {5, 0, 0, 0, 0}); // CREATEPENINDIRECT null pen, object 1
            wmf.record(0x012D, {1});
        }
        wmf.record(0x041B, {80 * scale, 180 * scale, 20 * scale, 20 * scale}); // RECTANGLE
        const std::vector<uint8_t> bytes = wmf.finish();
        KitImage picture;
        ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), IMGFMT_WMF)) << picture.GetLastErrorText();
        ASSERT_EQ(picture.GetImage().size(), QSize(200, 100));
        EXPECT_EQ(PaintedArea(picture.GetImage()), c.painted);
        EXPECT_EQ(picture.GetImage().pixel(100, 50), qRgb(255, 0, 0));
    }
}

} // namespace
