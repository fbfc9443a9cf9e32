// Stored layouts that the kit's own writers never produce: palette and run-length BMPs, grey
// and CMYK JPEGs, compressed TIFFs, run-length TGAs, 256-colour PCX.
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>

#include "imagekit/KitImage.h"

namespace {

// Builds small picture files in memory and checks the pixels that KitImage reads back from them.
// The bytes come from Qt, libjpeg or libtiff, or are laid out by hand where a test needs exact
// packets. They then pass through decode(), which is told the format, and pixels are compared with
// colours known from how the file was built. Lossless BMP, TGA and PCX data must match exactly,
// while the JPEG and TIFF checks go through near(). The tests share no state, so their order does
// not matter.
std::vector<uint8_t> saveWithQt(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

KitImage decode(const std::vector<uint8_t>& bytes, int format)
{
    // A failed decode is recorded with EXPECT because gtest's ASSERT macros return without a value
    // and cannot be used in a function that returns one. The caller still receives the KitImage
    // after a failure and goes on with its own checks.
    KitImage kit;
    EXPECT_TRUE(kit.Decode(bytes.data(), bytes.size(), format)) << kit.GetLastErrorText();
    return kit;
}

TEST(KitVariantsTest, PaletteBitmapsOfEveryDepth)
{
    // BMP rows are padded to a multiple of 4 bytes, and a width of 13 needs padding at any palette
    // depth: 13 bytes grow to 16 at 8 bits, 7 to 8 at 4 bits, and 2 to 4 at 1 bit. A reader that
    // forgets the padding shifts every row after the first.
    QImage indexed(13, 7, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            indexed.setPixel(x, y, static_cast<uint>((x + y) % 4));
    // Index 0 is white and index 1 black, so a reader that assumes 0 is black instead of using the
    // stored colour table gets the checkerboard inverted.
    QImage mono(13, 7, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            mono.setPixel(x, y, static_cast<uint>((x ^ y) & 1));
    for (const QImage& source : {indexed, mono}) {
        const KitImage kit = decode(saveWithQt(source, "BMP"), IMGFMT_BMP);
        ASSERT_EQ(kit.GetWidth(), 13);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(kit.GetImage().pixel(x, y), source.pixel(x, y)) << x << "," << y;
    }
}

// A 4 x 2 8-bit run-length BMP: bottom row 2 x red, 2 x blue; top row 4 x green.
std::vector<uint8_t> rle8Bitmap()
{
    // The 14-byte file header starts with its size and pixel-offset fields at zero, because
    // neither is known until the palette and the pixel data have been appended.
    std::vector<uint8_t> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    u32(40);
    u32(4);
    // A positive height means the rows are stored bottom-up, so the first run in the data belongs
    // to y = 1.
    u32(2);
    u16(1);
    u16(8);
    u32(1); // BI_RLE8
    u32(0);
    u32(0);
    u32(0);
    // Three palette entries are declared instead of the full 256, so the pixel data begins right
    // after 12 bytes of palette. Each entry is stored blue, green, red and a zero byte.
    u32(3);
    u32(0);
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)}) {
        b.push_back(static_cast<uint8_t>(qBlue(c)));
        b.push_back(static_cast<uint8_t>(qGreen(c)));
        b.push_back(static_cast<uint8_t>(qRed(c)));
        b.push_back(0);
    }
    // Taken before the pixel data is appended: 14 + 40 + 12 = 66.
    const uint32_t offBits = static_cast<uint32_t>(b.size());
    // Pairs of count and index: 2 of index 0, 2 of index 1, then 0, 0 ends the row; 4 of index 2,
    // then 0, 1 ends the bitmap.
    for (uint8_t v : {2, 0, 2, 1, 0, 0, 4, 2, 0, 1})
        b.push_back(v);
    // Fills in both fields in little-endian order: the pixel offset, 66, at byte 10 and the file
    // size, 66 + 10 = 76, at byte 2.
    for (int i = 0; i < 4; ++i) {
        b[10 + i] = static_cast<uint8_t>(offBits >> (8 * i));
        b[2 + i] = static_cast<uint8_t>(b.size() >> (8 * i));
    }
    return b;
}

TEST(KitVariantsTest, RunLengthBitmap)
{
    const KitImage kit = decode(rle8Bitmap(), IMGFMT_BMP);
    EXPECT_EQ(kit.GetImage().pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(kit.GetImage().pixel(3, 1), qRgb(0, 0, 255));
    EXPECT_EQ(kit.GetImage().pixel(2, 0), qRgb(0, 255, 0));
}

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Writes width x height of one colour with libjpeg in `space` (JCS_GRAYSCALE or JCS_CMYK).
std::vector<uint8_t> jpegIn(J_COLOR_SPACE space, int components, const uint8_t* pixel)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 8;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Must follow in_color_space, from which libjpeg picks the stored colour space, and must
    // precede the quality setting, which it would otherwise reset.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(16 * size_t(components));
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = pixel[i % size_t(components)];
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // libjpeg may move the output to a larger block while compressing, so buffer and size are read
    // after jpeg_finish_compress. The block comes from malloc and is not released by
    // jpeg_destroy_compress, hence the copy and the free.
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Compares channel by channel with the limit included: at the default of 6, 100 matches 106 but
// not 107. Alpha is ignored.
bool near(QRgb a, QRgb b, int tolerance = 6)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(KitVariantsTest, GreyAndCmykJpegs)
{
    const uint8_t grey[1] = {100};
    const KitImage g = decode(jpegIn(JCS_GRAYSCALE, 1, grey), IMGFMT_JPG);
    EXPECT_TRUE(near(g.GetImage().pixel(3, 3), qRgb(100, 100, 100))) << std::hex << g.GetImage().pixel(3, 3);
    // Stored inverted, as the Adobe marker that libjpeg writes says: no cyan, full magenta and
    // yellow, no black is red.
    const uint8_t cmyk[4] = {255, 0, 0, 255};
    const KitImage c = decode(jpegIn(JCS_CMYK, 4, cmyk), IMGFMT_JPG);
    // Samples taken as plain ink amounts would mean full cyan and full black, which gives black
    // instead of red, so this check depends on the inversion being honoured.
    EXPECT_TRUE(near(c.GetImage().pixel(3, 3), qRgb(255, 0, 0))) << std::hex << c.GetImage().pixel(3, 3);
}

std::vector<uint8_t> tiffWith(const QString& path, uint16_t compression)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    EXPECT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 40);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 24);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    // The colour mode is a pseudo-tag of the JPEG codec, so it can be set only once the
    // compression is chosen. It lets the RGB rows below be passed in as they are, with libtiff
    // converting them to the YCbCr declared above.
    if (compression == COMPRESSION_JPEG)
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    // With 24 rows this gives one full strip and a short one of 8 rows. Sixteen also suits JPEG,
    // whose strips must hold whole blocks of subsampled colour.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<uint8_t> row(40 * 3);
    for (uint32_t y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            row[size_t(3 * x)] = x < 20 ? 255 : 0;
            row[size_t(3 * x + 1)] = 0;
            row[size_t(3 * x + 2)] = x < 20 ? 0 : 255;
        }
        TIFFWriteScanline(tif, row.data(), y, 0);
    }
    // Closing writes the last strip and the directory, so the file can be read back only after
    // this.
    TIFFClose(tif);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(KitVariantsTest, CompressedTiffs)
{
    QTemporaryDir dir;
    const uint16_t compressions[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE,
                                     COMPRESSION_PACKBITS, COMPRESSION_JPEG};
    for (uint16_t compression : compressions) {
        const std::vector<uint8_t> bytes =
            tiffWith(dir.filePath(QString("c%1.tif").arg(compression)), compression);
        const KitImage kit = decode(bytes, IMGFMT_TIF);
        EXPECT_EQ(kit.GetWidth(), 40) << compression;
        // Both samples lie well away from the red and blue border at x = 20, where JPEG smears the
        // colours. The wider tolerance of 20 serves the JPEG pass and applies to the lossless ones
        // too.
        EXPECT_TRUE(near(kit.GetImage().pixel(5, 12), qRgb(255, 0, 0), 20)) << compression;
        EXPECT_TRUE(near(kit.GetImage().pixel(35, 12), qRgb(0, 0, 255), 20)) << compression;
    }
}

TEST(KitVariantsTest, RunLengthTgaAndPaletteTga)
{
    // 3 x 2, type 10 (run-length true colour), 24 bits, top-left origin:
    // a run of 3 red, then a raw packet of green, blue, white.
    const std::vector<uint8_t> rle = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20,
                                      0x82, 0, 0, 255,
                                      0x02, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    // In 0x82 the high bit marks a run and the low seven bits hold the count less one, so 2 means
    // 3 pixels; 0x02 announces 3 raw pixels. Colours are stored blue first, so 0, 0, 255 is red.
    const KitImage a = decode(rle, IMGFMT_TGA);
    EXPECT_EQ(a.GetImage().pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(a.GetImage().pixel(0, 1), qRgb(0, 255, 0));
    EXPECT_EQ(a.GetImage().pixel(2, 1), qRgb(255, 255, 255));
    // 2 x 1, type 1 (colour-mapped), two 24-bit map entries, bottom-left origin.
    const std::vector<uint8_t> mapped = {0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0,
                                         255, 0, 0, 0, 0, 255, 1, 0};
    // Map entry 0 is blue and entry 1 red, while the pixels are 1, 0. The expected order is thus
    // the reverse of the map's.
    const KitImage b = decode(mapped, IMGFMT_TGA);
    EXPECT_EQ(b.GetImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(b.GetImage().pixel(1, 0), qRgb(0, 0, 255));
}

TEST(KitVariantsTest, PaletteAndMonochromePcx)
{
    std::vector<uint8_t> pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = 3;  // xmax: 4 wide
    pcx[10] = 1; // ymax: 2 high
    pcx[65] = 1;
    pcx[66] = 4;
    // Row 0: run of four index 1; row 1: 2, 2, then literal 0xC1 (run of one 0xC5), 0.
    for (uint8_t v : {0xC4, 1, 0xC2, 2, 0xC1, 0xC5, 0})
        pcx.push_back(v);
    // The marker 0x0C introduces the 768-byte palette that ends the file. Index i is grey level i
    // except for 1 and 2, so the escaped pixel 0xC5 must come out as that same grey.
    pcx.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i == 1 ? qRgb(255, 0, 0) : i == 2 ? qRgb(0, 0, 255) : qRgb(i, i, i);
        pcx.push_back(static_cast<uint8_t>(qRed(c)));
        pcx.push_back(static_cast<uint8_t>(qGreen(c)));
        pcx.push_back(static_cast<uint8_t>(qBlue(c)));
    }
    const KitImage kit = decode(pcx, IMGFMT_PCX);
    EXPECT_EQ(kit.GetImage().pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(kit.GetImage().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(kit.GetImage().pixel(2, 1), qRgb(0xC5, 0xC5, 0xC5));
    EXPECT_EQ(kit.GetImage().pixel(3, 1), qRgb(0, 0, 0));
}

} // namespace
