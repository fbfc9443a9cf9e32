#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "imagekit/KitImage.h"

namespace {

// A picture with flat blocks of a few colours and odd sizes, so row padding and
// bottom-up storage show up in round trips.
QImage makeBlocks(int w = 37, int h = 23, bool alpha = false)
{
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255), qRgb(250, 250, 250),
                           qRgb(10, 10, 10), qRgb(255, 255, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colors[(x / 8 + 2 * (y / 8)) % 6]);
    if (alpha)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, 0, qRgba(0, 0, 0, 0));
    return image;
}

QImage makeBlackAndWhite(int w = 37, int h = 23)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, ((x / 3 + y / 5) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// Mean absolute channel difference, in 1/100 steps of a channel.
int meanDifference(const QImage& a, const QImage& b)
{
    int64_t sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return static_cast<int>(sum * 100 / (3 * int64_t(a.width()) * a.height()));
}

std::vector<uint8_t> encode(const QImage& image, int format)
{
    KitImage kit(image);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(kit.Encode(&bytes, format)) << ImageFormatName(format) << ": "
                                            << kit.GetLastErrorText();
    return bytes;
}

struct FormatCase {
    int format;
    int tolerance; // mean channel difference after a round trip, in 1/100 steps
    bool blackAndWhite;
};

const FormatCase kWritable[] = {
    {IMGFMT_BMP, 0, false}, {IMGFMT_GIF, 0, false}, {IMGFMT_JPG, 1200, false},
    {IMGFMT_PNG, 0, false}, {IMGFMT_ICO, 0, false}, {IMGFMT_TIF, 0, false},
    {IMGFMT_TGA, 0, false}, {IMGFMT_PCX, 0, false}, {IMGFMT_JP2, 0, false},
    {IMGFMT_J2K, 0, false}, {IMGFMT_WBMP, 0, true},
};

TEST(KitImageTest, EveryWritableFormatRoundTripsAndIsDetected)
{
    for (const FormatCase& c : kWritable) {
        const QImage source = c.blackAndWhite ? makeBlackAndWhite() : makeBlocks();
        const std::vector<uint8_t> bytes = encode(source, c.format);
        KitImage byCode, byContent;
        ASSERT_TRUE(byCode.Decode(bytes.data(), bytes.size(), c.format))
            << ImageFormatName(c.format) << ": " << byCode.GetLastErrorText();
        EXPECT_EQ(byCode.GetWidth(), 37);
        EXPECT_EQ(byCode.GetHeight(), 23);
        EXPECT_LE(meanDifference(byCode.MakeBitmap(), source), c.tolerance) << ImageFormatName(c.format);
        ASSERT_TRUE(byContent.Decode(bytes.data(), bytes.size(), IMGFMT_UNKNOWN))
            << ImageFormatName(c.format);
        EXPECT_EQ(byContent.GetType(), c.format);
    }
}

// The size found without decoding is the size the decode gives, in every format; data that does
// not decode has none.
TEST(KitImageTest, PeekedSizeIsTheDecodedSize)
{
    for (const FormatCase& c : kWritable) {
        const QImage source = c.blackAndWhite ? makeBlackAndWhite(41, 19) : makeBlocks(41, 19);
        const std::vector<uint8_t> bytes = encode(source, c.format);
        QSize peeked;
        ASSERT_TRUE(KitImage::PeekSize(bytes.data(), bytes.size(), IMGFMT_UNKNOWN, &peeked)) << ImageFormatName(c.format);
        EXPECT_EQ(peeked, QSize(41, 19)) << ImageFormatName(c.format);
        QSize byCode;
        EXPECT_TRUE(KitImage::PeekSize(bytes.data(), bytes.size(), c.format, &byCode));
        EXPECT_EQ(byCode, peeked);
        // The peek leaves later decodes on this thread as they were.
        KitImage decoded;
        EXPECT_TRUE(decoded.Decode(bytes.data(), bytes.size(), c.format)) << ImageFormatName(c.format);
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 6);
        QSize none;
        EXPECT_FALSE(KitImage::PeekSize(cut.data(), cut.size(), c.format, &none)) << ImageFormatName(c.format);
    }
}

TEST(KitImageTest, TruncatedAndCorruptDataFailsCleanly)
{
    for (const FormatCase& c : kWritable) {
        const std::vector<uint8_t> bytes = encode(makeBlocks(120, 90), c.format);
        for (size_t cut : {size_t(1), size_t(8), size_t(30), bytes.size() / 2, bytes.size() * 3 / 4}) {
            KitImage kit;
            EXPECT_FALSE(kit.Decode(bytes.data(), cut, c.format))
                << ImageFormatName(c.format) << " cut at " << cut;
            EXPECT_NE(kit.GetLastError(), KitError::None);
            EXPECT_FALSE(kit.IsValid());
        }
        // Scrambled bytes after the signature: any result, but no crash.
        std::vector<uint8_t> scrambled = bytes;
        for (size_t i = 12; i < scrambled.size(); i += 7)
            scrambled[i] ^= 0x5A;
        KitImage kit;
        kit.Decode(scrambled.data(), scrambled.size(), c.format);
    }
}

TEST(KitImageTest, PicturesOverTheLimitAreRefused)
{
    KitLimits small;
    small.maxPixels = 1000;
    for (const FormatCase& c : kWritable) {
        const std::vector<uint8_t> bytes = encode(makeBlocks(40, 30), c.format);
        KitImage kit;
        kit.SetLimits(small);
        EXPECT_FALSE(kit.Decode(bytes.data(), bytes.size(), c.format)) << ImageFormatName(c.format);
        EXPECT_EQ(kit.GetLastError(), KitError::OverLimit) << ImageFormatName(c.format);
    }
}

// Noise, the worst case of every coding: no runs, nothing to predict. With high set, every
// channel is 0xC0 or more, which PCX must write as two bytes.
QImage makeNoise(int w, int h, bool alpha, bool high, unsigned seed)
{
    std::mt19937 random(seed);
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb v = QRgb(random());
            line[x] = high ? v | 0xC0C0C0C0u : alpha ? v : v | 0xFF000000u;
        }
    }
    return image;
}

// Every picture within the pixel limits that the kit writes, it reads back, however small the
// limit of its working buffers: the file cut-off follows the largest file each format can take.
TEST(KitImageTest, EveryWritableFormatReadsBackItsLargestFileAtThePixelLimit)
{
    // The bound of each format holds for its worst content, at the shapes where padding, the
    // icon's two codings and wide or tall strips differ.
    const QSize shapes[] = {{1, 1}, {37, 23}, {300, 1}, {1, 300}, {256, 256}, {257, 90}};
    for (const FormatCase& c : kWritable)
        for (const QSize& shape : shapes)
            for (const bool alpha : {false, true})
                for (const bool high : {false, true}) {
                    const QImage noise = makeNoise(shape.width(), shape.height(), alpha, high, 7);
                    const std::vector<uint8_t> bytes = encode(noise, c.format);
                    EXPECT_LE(int64_t(bytes.size()),
                              MaxEncodedBytes(c.format, int64_t(shape.width()) * shape.height(),
                                              std::max(shape.width(), shape.height())))
                        << ImageFormatName(c.format) << " " << shape.width() << "x" << shape.height()
                        << (alpha ? " alpha" : "") << (high ? " high" : "");
                }

    // The 20000 x 12000 BMP that Convert Images writes (a 54-byte header, rows of 60000 bytes)
    // is within the default cut-off, as its pixels are within the default pixel limit.
    EXPECT_LE(int64_t(54) + int64_t(60000) * 12000, MaxPictureFileBytes(KitLimits()));

    // A picture at a small pixel limit in every format, its file larger than each working buffer
    // may be (but the black-and-white WBMP). JPEG 2000 decodes into 4 bytes a sample, a working
    // buffer that maxBytes bounds.
    KitLimits limits;
    limits.maxPixels = 640 * 480;
    limits.maxBytes = 160 << 10;
    QTemporaryDir dir;
    for (const FormatCase& c : kWritable) {
        if (c.format == IMGFMT_JP2 || c.format == IMGFMT_J2K)
            continue;
        const bool high = c.format == IMGFMT_PCX;
        const QImage picture = c.blackAndWhite ? makeBlackAndWhite(640, 480) : makeNoise(640, 480, false, high, 11);
        KitImage written(picture);
        const std::string path = dir.filePath(QStringLiteral("largest.%1").arg(c.format)).toStdString();
        ASSERT_TRUE(written.Save(path, c.format)) << ImageFormatName(c.format);
        if (!c.blackAndWhite) {
            EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), limits.maxBytes) << ImageFormatName(c.format);
        }
        KitImage read, unlimited;
        read.SetLimits(limits);
        EXPECT_TRUE(read.Load(path, c.format)) << ImageFormatName(c.format) << ": " << read.GetLastErrorText();
        ASSERT_TRUE(unlimited.Load(path, c.format)) << ImageFormatName(c.format);
        EXPECT_EQ(read.GetImage(), unlimited.GetImage()) << ImageFormatName(c.format);
    }
}

TEST(KitImageTest, LoadingByCodeDecodesOnlyThatFormat)
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("really-a-png.jpg")).toStdString();
    ASSERT_TRUE(KitImage(makeBlocks()).Save(path, IMGFMT_PNG));
    KitImage kit;
    EXPECT_FALSE(kit.Load(path, IMGFMT_JPG));
    EXPECT_EQ(kit.GetLastError(), KitError::NotThisFormat);
    EXPECT_TRUE(kit.Load(path, IMGFMT_PNG));
    EXPECT_TRUE(kit.Load(path));
    EXPECT_EQ(kit.GetType(), IMGFMT_PNG);
}

TEST(KitImageTest, FileErrorsAreReported)
{
    QTemporaryDir dir;
    KitImage kit;
    EXPECT_FALSE(kit.Load(QFile::encodeName(dir.filePath("missing.bmp")).toStdString(), IMGFMT_BMP));
    EXPECT_EQ(kit.GetLastError(), KitError::OpenFailed);
    EXPECT_FALSE(kit.Load(QFile::encodeName(dir.path()).toStdString(), IMGFMT_BMP));
    EXPECT_EQ(kit.GetLastError(), KitError::OpenFailed);

    const std::string inMissingFolder =
        QFile::encodeName(dir.filePath("no/such/folder/out.jpg")).toStdString();
    KitImage picture(makeBlocks());
    EXPECT_FALSE(picture.Save(inMissingFolder, IMGFMT_JPG));
    EXPECT_EQ(picture.GetLastError(), KitError::WriteFailed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(inMissingFolder)));

    KitImage empty;
    EXPECT_FALSE(empty.Save(QFile::encodeName(dir.filePath("e.png")).toStdString(), IMGFMT_PNG));
    EXPECT_EQ(empty.GetLastError(), KitError::EmptyImage);
    EXPECT_FALSE(QFile::exists(dir.filePath("e.png")));
    EXPECT_FALSE(picture.Save(QFile::encodeName(dir.filePath("x.emf")).toStdString(), IMGFMT_EMF));
    EXPECT_FALSE(picture.Save(QFile::encodeName(dir.filePath("x.xyz")).toStdString(), 77));
    EXPECT_EQ(picture.GetLastError(), KitError::UnknownFormat);
}

TEST(KitImageTest, ResampleTakesTheNearestPixel)
{
    QImage source(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(x * 60, y * 200, 7));
    KitImage down(source);
    ASSERT_TRUE(down.Resample(2, 1));
    EXPECT_EQ(down.GetImage().pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(down.GetImage().pixel(1, 0), source.pixel(2, 0));

    KitImage up(source);
    ASSERT_TRUE(up.Resample(8, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(up.GetImage().pixel(x, y), source.pixel(x / 2, y / 3)) << x << "," << y;

    EXPECT_FALSE(up.Resample(0, 5));
    EXPECT_FALSE(up.Resample(5, 5, 2));
    EXPECT_FALSE(KitImage().Resample(5, 5));
}

TEST(KitImageTest, DeviceBitmapIsOpaqueOverWhite)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(255, 0, 0, 255));
    const QImage bitmap = KitImage(source).MakeBitmap();
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(KitImageTest, JpegIsWrittenAtQuality75)
{
    const std::vector<uint8_t> bytes = encode(makeBlocks(), IMGFMT_JPG);
    // The first luminance quantiser at quality 75 is half the standard table's 16.
    for (size_t i = 0; i + 5 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB) {
            EXPECT_EQ(bytes[i + 4] & 0x0F, 0); // table 0
            EXPECT_EQ(bytes[i + 5], 8);
            return;
        }
    }
    FAIL() << "no quantisation table";
}

TEST(KitImageTest, GifKeepsTransparencyAndQuantisesManyColours)
{
    const std::vector<uint8_t> transparent = encode(makeBlocks(37, 23, true), IMGFMT_GIF);
    KitImage a;
    ASSERT_TRUE(a.Decode(transparent.data(), transparent.size(), IMGFMT_GIF));
    EXPECT_EQ(qAlpha(a.GetImage().pixel(0, 0)), 0);
    EXPECT_EQ(a.GetImage().pixel(10, 10), makeBlocks().pixel(10, 10));

    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    const std::vector<uint8_t> many = encode(gradient, IMGFMT_GIF);
    KitImage b;
    ASSERT_TRUE(b.Decode(many.data(), many.size(), IMGFMT_GIF));
    EXPECT_EQ(b.GetWidth(), 64);
    EXPECT_LE(meanDifference(b.GetImage(), gradient), 800);
}

TEST(KitImageTest, GarbageIsNoPicture)
{
    const std::vector<uint8_t> garbage(300, 0x37);
    KitImage kit;
    EXPECT_FALSE(kit.Decode(garbage.data(), garbage.size(), IMGFMT_UNKNOWN));
    EXPECT_EQ(kit.GetLastError(), KitError::UnknownFormat);
    for (int format : {IMGFMT_BMP, IMGFMT_GIF, IMGFMT_JPG, IMGFMT_PNG, IMGFMT_TIF}) {
        EXPECT_FALSE(kit.Decode(garbage.data(), garbage.size(), format));
        EXPECT_EQ(kit.GetLastError(), KitError::NotThisFormat) << ImageFormatName(format);
    }
}

} // namespace

// Reduced decoding picks the smallest n/8 scale whose rounded-up sides still cover the target,
// and the resample after it gives the exact target size.
TEST(KitImageTest, ReducedJpegDecodeCoversTheTargetAtTheSmallestScale)
{
    struct Case {
        int width, height;  // stored picture
        int wantW, wantH;   // target asked for
        int decodedW, decodedH;
    };
    const Case cases[] = {
        {800, 600, 150, 112, 200, 150},   // 2/8: 1/8 gives 100 x 75
        {800, 600, 100, 75, 100, 75},     // exactly 1/8
        {800, 600, 101, 75, 200, 150},    // one pixel over 1/8
        {600, 800, 100, 150, 150, 200},   // the height decides
        {801, 601, 100, 75, 101, 76},     // sides round up
        {640, 480, 500, 300, 560, 420},   // 7/8
        {640, 480, 640, 480, 640, 480},   // full size
        {640, 480, 1000, 900, 640, 480},  // larger than the picture: full size
        {300, 9, 150, 1, 150, 5},         // a thin strip keeps its proportions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " for " +
                     std::to_string(c.wantW) + "x" + std::to_string(c.wantH));
        const std::vector<uint8_t> bytes = encode(makeBlocks(c.width, c.height), IMGFMT_JPG);
        KitImage picture;
        ASSERT_TRUE(picture.DecodeReduced(bytes.data(), bytes.size(), IMGFMT_JPG, [&](QSize full) {
            EXPECT_EQ(full, QSize(c.width, c.height));
            return QSize(c.wantW, c.wantH);
        })) << picture.GetLastErrorText();
        EXPECT_EQ(QSize(picture.GetWidth(), picture.GetHeight()), QSize(c.decodedW, c.decodedH));
        EXPECT_EQ(picture.GetSourceSize(), QSize(c.width, c.height));
        const int targetW = std::min(c.wantW, c.width), targetH = std::min(c.wantH, c.height);
        ASSERT_TRUE(picture.Resample(targetW, targetH));
        EXPECT_EQ(QSize(picture.GetWidth(), picture.GetHeight()), QSize(targetW, targetH));
    }
}

TEST(KitImageTest, ReducedDecodeOfOtherFormatsAndHeaderPeek)
{
    const QImage source = makeBlocks(64, 48);
    const std::vector<uint8_t> png = encode(source, IMGFMT_PNG);
    const std::vector<uint8_t> bmp = encode(source, IMGFMT_BMP);
    KitImage picture;
    ASSERT_TRUE(picture.DecodeReduced(bmp.data(), bmp.size(), IMGFMT_BMP, [](QSize) { return QSize(8, 6); }));
    EXPECT_EQ(picture.GetImage(), source.convertToFormat(picture.GetImage().format())); // whole and exact
    EXPECT_EQ(picture.GetSourceSize(), QSize(64, 48));

    const std::vector<uint8_t> jpeg = encode(source, IMGFMT_JPG);
    QSize full;
    EXPECT_TRUE(KitImage::PeekJpegSize(jpeg.data(), jpeg.size(), &full));
    EXPECT_EQ(full, QSize(64, 48));
    EXPECT_FALSE(KitImage::PeekJpegSize(png.data(), png.size(), &full));
    // Asked for no pixels, a JPEG gives its size from the header alone.
    ASSERT_TRUE(picture.DecodeReduced(jpeg.data(), jpeg.size(), IMGFMT_JPG, [](QSize) { return QSize(0, 0); }));
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.GetSourceSize(), QSize(64, 48));
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 20);
    EXPECT_FALSE(KitImage::PeekJpegSize(cut.data(), cut.size(), &full));

    // A cut-off JPEG is refused reduced as it is whole.
    const std::vector<uint8_t> big = encode(makeBlocks(400, 300), IMGFMT_JPG);
    const std::vector<uint8_t> half(big.begin(), big.begin() + big.size() / 2);
    EXPECT_FALSE(picture.DecodeReduced(half.data(), half.size(), IMGFMT_JPG, [](QSize) { return QSize(50, 38); }));
    EXPECT_EQ(picture.GetLastError(), KitError::Truncated);
}
