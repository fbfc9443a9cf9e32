/*
 * Checks which picture formats COlePicture accepts, what size it reports for them and what it
 * draws. Test data is made in memory, by encoding plain colour images with KitImage or by building
 * metafiles byte by byte, then loaded and drawn on a white image whose single pixels are compared.
 * The tests share no state; they rely only on the small helpers for encoding, copying bytes and
 * rendering. The last test plays the same WMF through KitImage directly.
 */
#include <string>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MetafileBytes.h"
#include "OversizedPictures.h"
#include "controls/OlePicture.h"
#include "imagekit/KitImage.h"

namespace {

// A failed encoding is reported but does not stop the test, which goes on with whatever bytes
// there are. The returned array holds its own copy, so the local vector may go away.
QByteArray encodeWithKit(const QImage& image, int format)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(KitImage(image).Encode(&bytes, format));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The format has an alpha channel so that a test can make single pixels transparent afterwards.
QImage solid(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Copies the bytes, so a temporary vector can be passed in.
QByteArray bytesOf(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// Pixels the picture leaves untouched or transparent read as white. The target has no alpha
// channel, so its pixels compare directly with qRgb values.
QImage renderOnWhite(const COlePicture& picture, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    EXPECT_TRUE(picture.Render(painter, QRect(QPoint(0, 0), size)));
    return out;
}

TEST(OlePictureTest, LoadsTheSystemLoadersFormatsOnly)
{
    QImage transparent = solid(30, 20, Qt::red);
    // One clear pixel in the corner gives the GIF a transparent colour, looked at again when it is
    // drawn below.
    transparent.setPixel(0, 0, qRgba(0, 0, 0, 0));
    struct Case {
        const char* name;
        QByteArray data;
        bool loads;
    } cases[] = {
        {"bmp", encodeWithKit(solid(31, 17, Qt::red), IMGFMT_BMP), true},
        {"gif", encodeWithKit(transparent, IMGFMT_GIF), true},
        {"jpg", encodeWithKit(solid(33, 21, Qt::red), IMGFMT_JPG), true},
        {"ico", encodeWithKit(solid(32, 32, Qt::red), IMGFMT_ICO), true},
        {"png", encodeWithKit(solid(30, 20, Qt::red), IMGFMT_PNG), false},
        {"tif", encodeWithKit(solid(30, 20, Qt::red), IMGFMT_TIF), false},
        {"tga", encodeWithKit(solid(30, 20, Qt::red), IMGFMT_TGA), false},
        {"pcx", encodeWithKit(solid(30, 20, Qt::red), IMGFMT_PCX), false},
        {"garbage", QByteArray(500, '\x42'), false},
    };
    for (const Case& c : cases) {
        COlePicture picture;
        EXPECT_EQ(picture.LoadFromData(c.data), c.loads) << c.name;
        EXPECT_EQ(picture.IsLoaded(), c.loads) << c.name;
        // Acceptance alone is not enough: a loaded picture must have a size, and a refused one
        // must report exactly (0, 0).
        if (c.loads)
            EXPECT_FALSE(picture.GetImageSize().isEmpty()) << c.name;
        else
            EXPECT_EQ(picture.GetImageSize(), QSize(0, 0)) << c.name;
    }
    // Neither 33 nor 21 is a multiple of 8, so a size rounded to whole JPEG blocks would show up
    // here.
    COlePicture jpeg;
    ASSERT_TRUE(jpeg.LoadFromData(encodeWithKit(solid(33, 21, Qt::red), IMGFMT_JPG)));
    EXPECT_EQ(jpeg.GetImageSize(), QSize(33, 21));

    COlePicture gif;
    ASSERT_TRUE(gif.LoadFromData(encodeWithKit(transparent, IMGFMT_GIF)));
    const QImage shown = renderOnWhite(gif, QSize(30, 20));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255)); // transparent shows what lies below
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
}

TEST(OlePictureTest, FailedLoadsEmptyOrKeepTheHolder)
{
    QTemporaryDir dir;
    COlePicture picture;
    const QByteArray bmp = encodeWithKit(solid(10, 8, Qt::red), IMGFMT_BMP);
    // The holder must be full first, or the two kinds of failure below could not be told apart.
    ASSERT_TRUE(picture.LoadFromData(bmp));
    // A file that cannot be opened keeps the picture.
    EXPECT_FALSE(picture.LoadFromFile(QFile::encodeName(dir.filePath("missing.bmp")).toStdString()));
    EXPECT_EQ(picture.GetImageSize(), QSize(10, 8));
    // Rejected data leaves the holder empty.
    EXPECT_FALSE(picture.LoadFromData(QByteArray("not a picture at all")));
    EXPECT_FALSE(picture.IsLoaded());
    // Drawing an empty holder has to report failure. The image is never filled because its pixels
    // are not looked at.
    QImage out(4, 4, QImage::Format_RGB32);
    QPainter painter(&out);
    EXPECT_FALSE(picture.Render(painter));

    QFile file(dir.filePath("ok.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    // Closing writes out buffered data, so the load below finds the complete file.
    file.close();
    EXPECT_TRUE(picture.LoadFromFile(QFile::encodeName(file.fileName()).toStdString()));
    EXPECT_EQ(picture.GetImageSize(), QSize(10, 8));
}

// A device of 144 dpi, as a screen with scaling turned off reports it.
QImage deviceAt144Dpi(QSize size)
{
    QImage device(size, QImage::Format_RGB32);
    device.setDotsPerMeterX(5669); // 144 / 0.0254, so logicalDpi gives 144
    device.setDotsPerMeterY(5669);
    device.fill(Qt::white);
    return device;
}

TEST(OlePictureTest, RasterKeepsItsPixelsAtAnyDpiMetafilesScale)
{
    // Only the resolution of this image is used, so one pixel is enough. The two assertions stop
    // the test if the rounded dots per metre do not come back as 144, since the sizes below depend
    // on it.
    const QImage probe = deviceAt144Dpi(QSize(1, 1));
    ASSERT_EQ(probe.logicalDpiX(), 144);
    ASSERT_EQ(probe.logicalDpiY(), 144);
    struct Case {
        const char* name;
        QByteArray data;
        // The size expected without a device, followed by the size on the 144 dpi one. Raster
        // formats repeat the same numbers; metafiles grow by 144 / 96, so the two-inch WMF goes
        // from 192 to 288 pixels wide.
        QSize at96;
        QSize at144;
    } cases[] = {
        {"bmp", encodeWithKit(solid(100, 100, Qt::red), IMGFMT_BMP), {100, 100}, {100, 100}},
        {"gif", encodeWithKit(solid(40, 30, Qt::red), IMGFMT_GIF), {40, 30}, {40, 30}},
        {"jpg", encodeWithKit(solid(33, 21, Qt::red), IMGFMT_JPG), {33, 21}, {33, 21}},
        {"ico", encodeWithKit(solid(64, 64, Qt::red), IMGFMT_ICO), {64, 64}, {64, 64}},
        // 2 x 1 inches.
        {"wmf",
         bytesOf(MakePlaceableWmf(2880, 1440, 1440, QRect(0, 0, 1440, 1440), QRect(1440, 0, 1440, 1440))),
         {192, 96},
         {288, 144}},
        // 1 x 1 inch.
        {"emf", bytesOf(MakeEmf(96, 96, 2540, 2540, QRect(0, 0, 48, 96))), {96, 96}, {144, 144}},
    };
    for (const Case& c : cases) {
        COlePicture picture;
        ASSERT_TRUE(picture.LoadFromData(c.data)) << c.name;
        EXPECT_EQ(picture.GetImageSize(), c.at96) << c.name;
        EXPECT_EQ(picture.GetImageSize(&probe), c.at144) << c.name;
    }

    // Drawn with the default rectangle, a raster picture covers its own pixels on that device.
    COlePicture bmp;
    ASSERT_TRUE(bmp.LoadFromData(encodeWithKit(solid(10, 8, Qt::red), IMGFMT_BMP)));
    QImage device = deviceAt144Dpi(QSize(30, 30));
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&device);
        EXPECT_TRUE(bmp.Render(painter));
    }
    // The last pixel of the 10 x 8 picture is red and its neighbours to the right and below are
    // white. Scaled by 1.5 it would cover 15 x 12 pixels, and both neighbours would be red.
    EXPECT_EQ(device.pixel(9, 7), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(10, 7), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(9, 8), qRgb(255, 255, 255));
}

TEST(OlePictureTest, PicturesOverTheDecodeLimitAreRefusedLikeUnreadableOnes)
{
    // Loaded before each oversized picture, so that a refusal must also empty a holder that was
    // full.
    const QByteArray previous = encodeWithKit(solid(10, 8, Qt::red), IMGFMT_BMP);
    // At the kit's own limits: a 20000 x 13000 photo, and metafiles whose frame is some 30000
    // pixels square at 96 dpi (no bitmap of theirs could be had).
    const struct {
        // The WMF frame is 32000 units at 100 per inch, so 320 inches or 30720 pixels a side at 96
        // dpi. The small shapes inside do not matter; the frame alone decides.
        const char* name;
        QByteArray data;
    } huge[] = {
        {"jpg 20000 x 13000", JpegClaiming(20000, 13000)},
        {"wmf", bytesOf(MakePlaceableWmf(32000, 32000, 100, QRect(0, 0, 100, 100), QRect(100, 0, 100, 100)))},
        {"emf", bytesOf(MakeEmf(96, 96, 800000, 800000, QRect(0, 0, 48, 96)))},
    };
    for (const auto& c : huge) {
        COlePicture picture;
        ASSERT_TRUE(picture.LoadFromData(previous));
        EXPECT_FALSE(picture.LoadFromData(c.data)) << c.name;
        EXPECT_FALSE(picture.IsLoaded()) << c.name;
        EXPECT_EQ(picture.GetImageSize(), QSize(0, 0)) << c.name;
    }

    // Every format at a limit set by the caller: refused one pixel over it, read at it.
    const struct {
        const char* name;
        QByteArray data;
        // The pixel count at 96 dpi, which for metafiles comes from the frame: 192 x 96 is 18432.
        int64_t pixels;
    } exact[] = {
        {"bmp", encodeWithKit(solid(20, 20, Qt::red), IMGFMT_BMP), 400},
        {"gif", encodeWithKit(solid(20, 20, Qt::red), IMGFMT_GIF), 400},
        {"jpg", encodeWithKit(solid(20, 20, Qt::red), IMGFMT_JPG), 400},
        {"ico", encodeWithKit(solid(20, 20, Qt::red), IMGFMT_ICO), 400},
        {"wmf", bytesOf(MakePlaceableWmf(2880, 1440, 1440, QRect(0, 0, 1440, 1440), QRect(1440, 0, 1440, 1440))),
         192 * 96},
        {"emf", bytesOf(MakeEmf(96, 96, 2540, 2540, QRect(0, 0, 48, 96))), 96 * 96},
    };
    for (const auto& c : exact) {
        KitLimits limits;
        // For the 20 x 20 pictures this allows 399 pixels, one too few; the second load allows 400
        // and must succeed, so the limit itself is still permitted.
        limits.maxPixels = c.pixels - 1;
        COlePicture picture;
        picture.SetLimits(limits);
        EXPECT_FALSE(picture.LoadFromData(c.data)) << c.name;
        limits.maxPixels = c.pixels;
        // The same holder is used again: a refusal must not keep it from loading once the limit is
        // raised.
        picture.SetLimits(limits);
        EXPECT_TRUE(picture.LoadFromData(c.data)) << c.name;
    }
}

TEST(OlePictureTest, HimetricConversion)
{
    // 2540 hundredths of a millimetre are one inch, so the result equals the dpi.
    EXPECT_EQ(HimetricToPixels(2540, 96), 96);
    EXPECT_EQ(HimetricToPixels(2540, 120), 120);
    EXPECT_EQ(HimetricToPixels(13, 96), 0);  // 0.49 rounds down
    EXPECT_EQ(HimetricToPixels(14, 96), 1);  // 0.53 rounds up
    // Halves round symmetrically about zero: -0.53 gives -1, where adding a half and cutting off
    // the fraction would give 0.
    EXPECT_EQ(HimetricToPixels(-14, 96), -1);
}

TEST(OlePictureTest, PlaceableWmfMeasuresAndDraws)
{
    // 1440 units per inch: a 2880 x 1440 frame is 2 x 1 inches, 192 x 96 pixels at 96 dpi.
    const std::vector<uint8_t> wmf =
        MakePlaceableWmf(2880, 1440, 1440, QRect(0, 0, 1440, 1440), QRect(1440, 0, 1440, 1440));
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromData(bytesOf(wmf)));
    // Two inches by one, in hundredths of a millimetre: 2 x 2540 and 1 x 2540.
    EXPECT_EQ(picture.GetSizeHimetric(), QSize(5080, 2540));
    EXPECT_EQ(picture.GetImageSize(), QSize(192, 96));
    // Drawn at its own size, one pixel stands for 15 units. The ellipse fills the square from x =
    // 96 to 192 with a radius of 48, and (98, 2) lies about 65 pixels from its centre, so it stays
    // white although it is inside that square.
    const QImage out = renderOnWhite(picture, QSize(192, 96));
    EXPECT_EQ(out.pixel(40, 48), qRgb(255, 0, 0));  // rectangle, left half
    EXPECT_EQ(out.pixel(144, 48), qRgb(0, 0, 255)); // ellipse centre, right half
    EXPECT_EQ(out.pixel(98, 2), qRgb(255, 255, 255)); // outside the ellipse

    // The same records without the placeable header are refused, as the system loader does.
    COlePicture plain;
    // The first 22 bytes are the placeable header. The second cut removes the 6-byte end record
    // and 3 bytes of the ellipse record before it.
    EXPECT_FALSE(plain.LoadFromData(bytesOf(std::vector<uint8_t>(wmf.begin() + 22, wmf.end()))));
    // Cut off inside the records.
    EXPECT_FALSE(plain.LoadFromData(bytesOf(std::vector<uint8_t>(wmf.begin(), wmf.end() - 9))));
}

TEST(OlePictureTest, WmfTextClipAndSavedStates)
{
    // At 96 units per inch one unit is one pixel at 96 dpi, so the record coordinates can be read
    // directly as pixel positions.
    WmfWriter wmf(200, 100, 96);
    wmf.record(0x02FA, {5, 0, 0, 0, 0}); // null pen, object 0
    wmf.record(0x012D, {0});
    // Saved after the null pen is selected, so the pen stays in force after the restore and no
    // shape gets an outline.
    wmf.record(0x001E, {});              // SAVEDC
    wmf.record(0x0416, {50, 50, 0, 0});  // INTERSECTCLIPRECT (0, 0)-(50, 50)
    wmf.record(0x02FC, {0, 0x0000, 0x00FF, 0}); // blue brush, object 1
    wmf.record(0x012D, {1});
    wmf.record(0x041B, {100, 200, 0, 0}); // the whole frame, clipped
    // -1 means the state saved last. Restoring changes what is selected but deletes no object, so
    // the blue brush keeps slot 1 and the green one becomes object 2.
    wmf.record(0x0127, {-1});            // RESTOREDC: clip and brush back
    // White on a white ground: if the blue brush were still selected, the pixel at (75, 75) would
    // be blue.
    wmf.record(0x041B, {90, 90, 60, 60}); // default white brush
    wmf.record(0x02FC, {0, 0xFF00, 0x0000, 0}); // green brush, object 2
    wmf.record(0x012D, {2});
    wmf.record(0x041B, {90, 190, 60, 160});
    // A negative height asks for the height of the characters themselves rather than of the whole
    // text cell.
    wmf.createFont(-40, "DejaVu Sans");  // object 3
    wmf.record(0x012D, {3});
    wmf.record(0x0209, {0x00FF, 0x0000}); // SETTEXTCOLOR red
    wmf.record(0x0102, {1});              // SETBKMODE transparent
    wmf.textOut(100, 5, "HH");
    COlePicture picture;
    const std::vector<uint8_t> bytes = wmf.finish();
    ASSERT_TRUE(picture.LoadFromData(bytesOf(bytes)));
    EXPECT_EQ(picture.GetImageSize(), QSize(200, 100));
    const QImage out = renderOnWhite(picture, QSize(200, 100));
    EXPECT_EQ(out.pixel(25, 25), qRgb(0, 0, 255));
    // This point is inside the rectangle drawn with the blue brush, so only the clip can have kept
    // it white.
    EXPECT_EQ(out.pixel(55, 25), qRgb(255, 255, 255)); // outside the clip
    EXPECT_EQ(out.pixel(75, 75), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(175, 75), qRgb(0, 255, 0));
    // Counting strongly red pixels avoids depending on exact glyph shapes; paler pixels at
    // smoothed edges are left out. The text must give more than 50 of them, and none may lie left
    // of or above its start point, or below row 50.
    int red = 0, redOutsideText = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(out.pixel(x, y)) > 200 && qGreen(out.pixel(x, y)) < 60) {
                ++red;
                if (x < 100 || y < 5 || y > 50)
                    ++redOutsideText;
            }
    EXPECT_GT(red, 50);
    EXPECT_EQ(redOutsideText, 0);
}

// Lines of a metafile are drawn as the format draws them: one pixel wide and crisp, never
// smoothed over two pixels in grey.
TEST(OlePictureTest, WmfOutlinesAreCrispAndOnePixelWide)
{
    // One unit is again one pixel, so a pen one unit wide should come out one pixel wide.
    WmfWriter wmf(100, 60, 96);
    wmf.record(0x02FA, {0, 1, 0, 0, 0});  // black pen one unit wide, object 0
    wmf.record(0x012D, {0});
    // The hollow brush leaves the inside of the rectangle unpainted, so the only dark pixels come
    // from lines.
    wmf.record(0x02FC, {1, 0, 0, 0});     // hollow brush, object 1
    wmf.record(0x012D, {1});
    wmf.record(0x041B, {50, 90, 10, 10}); // RECTANGLE (10, 10)-(90, 50)
    wmf.record(0x0214, {57, 3});          // MOVETO (3, 57)
    // The slant matters: smoothing would give such a line grey steps even where straight edges
    // stayed sharp.
    wmf.record(0x0213, {2, 97});          // LINETO (97, 2): a slanted line
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromData(bytesOf(wmf.finish())));
    const QImage out = renderOnWhite(picture, QSize(100, 60));
    // Counts each pixel that is neither pure black nor pure white, whatever its colour.
    int grey = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            grey += out.pixel(x, y) != qRgb(0, 0, 0) && out.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(grey, 0);
    // The rectangle's left edge is one black pixel on a row the slanted line does not cross.
    int edge = 0;
    // At row 20 the slanted line is near x = 66 and the rectangle's right edge near 90, so
    // stopping at 40 leaves just the left edge. A line two pixels wide would count 2.
    for (int x = 0; x < 40; ++x)
        edge += out.pixel(x, 20) == qRgb(0, 0, 0);
    EXPECT_EQ(edge, 1);
}

TEST(OlePictureTest, EmfMeasuresFromItsFrame)
{
    // A frame of 2540 hundredths of a millimetre is one inch, hence 96 pixels. The rectangle
    // covers the left 48, so (20, 50) is red and (80, 50) stays white.
    const std::vector<uint8_t> emf = MakeEmf(96, 96, 2540, 2540, QRect(0, 0, 48, 96));
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromData(bytesOf(emf)));
    EXPECT_EQ(picture.GetImageSize(), QSize(96, 96));
    const QImage out = renderOnWhite(picture, QSize(96, 96));
    EXPECT_EQ(out.pixel(20, 50), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(80, 50), qRgb(255, 255, 255));
    // Cutting 30 bytes removes the 20-byte end record and the last 10 bytes of the rectangle
    // record.
    EXPECT_FALSE(picture.LoadFromData(bytesOf(std::vector<uint8_t>(emf.begin(), emf.end() - 30))));
}

TEST(OlePictureTest, KitPlaysWmfAtNinetySixDpi)
{
    // The same file as in the COlePicture test above, so both ways of reading it must agree on
    // size and pixels.
    const std::vector<uint8_t> wmf =
        MakePlaceableWmf(2880, 1440, 1440, QRect(0, 0, 1440, 1440), QRect(1440, 0, 1440, 1440));
    KitImage kit;
    ASSERT_TRUE(kit.Decode(wmf.data(), wmf.size(), IMGFMT_WMF)) << kit.GetLastErrorText();
    EXPECT_EQ(kit.GetWidth(), 192);
    EXPECT_EQ(kit.GetHeight(), 96);
    EXPECT_EQ(kit.GetImage().pixel(40, 48), qRgb(255, 0, 0));
    EXPECT_EQ(kit.GetImage().pixel(98, 2), qRgb(255, 255, 255));
    // With the type left unknown, the kit has to recognise the WMF from its bytes and report that
    // type afterwards.
    KitImage detected;
    ASSERT_TRUE(detected.Decode(wmf.data(), wmf.size(), IMGFMT_UNKNOWN));
    EXPECT_EQ(detected.GetType(), IMGFMT_WMF);
}

} // namespace
