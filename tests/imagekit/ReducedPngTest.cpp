// PNGs read only to be made smaller come row by row at the size asked for, with exactly the
// pixels the whole decode and the nearest-pixel resampling give, in every stored layout.
#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "imagekit/KitImage.h"

namespace {

// Generates PNGs in many stored layouts with libpng and checks that KitImage::DecodeReduced agrees
// with a plain Decode followed by Resample. A PngLayout describes one variant and whether the
// reduced read is expected to deliver the requested size itself or the full picture. makePng()
// turns it into bytes through the writeBytes() callback, and the first test runs every layout
// against several target sizes. The second test covers a request for no pixels, a target that is
// partly larger than the source, and truncated files.
struct PngLayout {
    const char* name;
    int colorType;
    int bitDepth;
    bool transparentColour = false; // a tRNS chunk
    int interlace = PNG_INTERLACE_NONE;
    int gamma = 0;                  // a gAMA chunk in 1/100000, 0 for none
    bool srgb = false;              // an sRGB chunk
    bool rowByRow = true;           // false: the whole decode serves
};

// libpng calls this repeatedly with consecutive pieces of the file, so each is appended. The io
// pointer is the vector that makePng() hands to png_set_write_fn, which must outlive the writing.
void writeBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A width x height PNG in the layout, its samples a pattern that differs from pixel to pixel.
std::vector<uint8_t> makePng(const PngLayout& layout, int width, int height)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back here. The test is
    // marked as failed and an empty vector returned, which the caller then tries to decode.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write " << layout.name;
        return {};
    }
    png_set_write_fn(png, &out, writeBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.bitDepth, layout.colorType,
                 layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        // The first and third channels wrap at 256, but 255 - i is different for each i, so no two
        // entries share a colour.
        for (int i = 0; i < 256; ++i)
            palette[i] = {png_byte(i * 7), png_byte(255 - i), png_byte(i * 13)};
        // Exactly as many entries as the depth can address, 2, 16 or 256, so whatever index the
        // random bytes below produce is valid.
        png_set_PLTE(png, info, palette, 1 << layout.bitDepth);
        if (layout.transparentColour) {
            // Covers the first three entries: fully transparent, then two partly transparent.
            // Entries beyond the list are opaque.
            png_byte alpha[3] = {0, 128, 200};
            png_set_tRNS(png, info, alpha, 3, nullptr);
        }
    } else if (layout.transparentColour) {
        // Without a palette, tRNS names a single colour to be transparent: gray is used for grey
        // images, and the other three fields for RGB.
        png_color_16 colour{};
        colour.gray = 1;
        colour.red = 1;
        colour.green = 2;
        colour.blue = 3;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (layout.gamma)
        png_set_gAMA_fixed(png, info, layout.gamma);
    if (layout.srgb)
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    // Returns 7 for Adam7 and 1 otherwise. Every row has to be handed over in each pass, and
    // libpng picks out the pixels that belong to it, which is why the rows are all built before
    // writing.
    const int passes = png_set_interlace_handling(png);
    // Counts packed samples: a row of 97 pixels takes 13 bytes at 1 bit, and 582 as 16-bit RGB.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height), std::vector<uint8_t>(rowBytes));
    // A fixed seed gives the same picture on every run. The arithmetic wraps modulo 2^32, and bits
    // 16 to 23 are used because the low bits of such a generator repeat quickly.
    uint32_t state = 12345;
    for (auto& row : rows)
        for (uint8_t& b : row) {
            state = state * 1103515245u + 12345u;
            b = uint8_t(state >> 16);
        }
    for (int pass = 0; pass < passes; ++pass)
        for (auto& row : rows)
            png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

TEST(ReducedPngTest, RowsGiveTheResampledPixelsOfTheWholeDecode)
{
    // Omitted trailing fields keep their defaults, so an entry that must set a later one spells
    // out those before it. The gamma of 45455 is 1/2.2, close enough to sRGB that rows are still
    // expected one by one.
    const PngLayout layouts[] = {
        {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8 bits", PNG_COLOR_TYPE_GRAY, 8},
        {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 8 bits with alpha", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgba, sRGB chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_INTERLACE_NONE, 0, true},
        {"rgb, sRGB gamma", PNG_COLOR_TYPE_RGB, 8, false, PNG_INTERLACE_NONE, 45455},
        // Gamma changes, 16-bit samples and interlacing are left to the whole decode.
        {"rgb, linear gamma", PNG_COLOR_TYPE_RGB, 8, false, PNG_INTERLACE_NONE, 100000, false, false},
        {"rgb 16 bits", PNG_COLOR_TYPE_RGB, 16, false, PNG_INTERLACE_NONE, 0, false, false},
        {"grey 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, PNG_INTERLACE_NONE, 0, false, false},
        {"interlaced", PNG_COLOR_TYPE_RGB, 8, false, PNG_INTERLACE_ADAM7, 0, false, false},
    };
    // Smaller both ways, unchanged, smaller in height alone, and a single pixel. None exceeds the
    // 97 x 61 source, since a larger side would bring back the whole picture.
    const QSize sizes[] = {{40, 25}, {97, 61}, {97, 7}, {1, 1}};
    for (const PngLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::vector<uint8_t> png = makePng(layout, 97, 61);
        KitImage whole;
        ASSERT_TRUE(whole.Decode(png.data(), png.size(), IMGFMT_PNG)) << whole.GetLastErrorText();
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            // Resampling works on a copy, so the full decode can be reused for the next size.
            KitImage expected = whole;
            ASSERT_TRUE(expected.Resample(size.width(), size.height()));
            KitImage reduced;
            ASSERT_TRUE(reduced.DecodeReduced(png.data(), png.size(), IMGFMT_PNG, [&](QSize full) {
                EXPECT_EQ(full, QSize(97, 61));
                return size;
            })) << reduced.GetLastErrorText();
            EXPECT_EQ(reduced.GetSourceSize(), QSize(97, 61));
            // Shows which path was taken: a picture already at the target size came row by row,
            // and one still at 97 x 61 came from the whole decode.
            EXPECT_EQ(reduced.GetImage().size(), layout.rowByRow ? size : QSize(97, 61));
            // Brings both paths to the same size before the comparison. For rows already at that
            // size it must leave the pixels unchanged.
            ASSERT_TRUE(reduced.Resample(size.width(), size.height()));
            // Compares the complete images with no tolerance, so picking a neighbouring source
            // pixel anywhere fails.
            EXPECT_EQ(reduced.GetImage(), expected.GetImage());
        }
    }
}

TEST(ReducedPngTest, SizeOnlyLargerTargetsAndBrokenFiles)
{
    const std::vector<uint8_t> png = makePng({"rgb", PNG_COLOR_TYPE_RGB, 8}, 64, 48);
    KitImage picture;
    // Asked for no pixels: the size alone.
    ASSERT_TRUE(picture.DecodeReduced(png.data(), png.size(), IMGFMT_PNG, [](QSize) { return QSize(0, 0); }));
    // The call succeeds although no image results, so a true return alone does not mean there are
    // pixels to use.
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.GetSourceSize(), QSize(64, 48));
    // A target larger on one side: the whole picture, to be resampled by the caller.
    ASSERT_TRUE(picture.DecodeReduced(png.data(), png.size(), IMGFMT_PNG, [](QSize) { return QSize(32, 60); }));
    EXPECT_EQ(picture.GetImage().size(), QSize(64, 48));

    // Cut anywhere in its pixel data, the file is refused reduced as it is whole.
    for (size_t cut : {png.size() / 2, png.size() - 20}) {
        // The second cut removes the 12-byte IEND chunk, the 4-byte checksum of the last IDAT
        // chunk and the final 4 bytes of its compressed data. Nearly all the pixels are still
        // there, so a reader that stops once it has its rows could miss the damage.
        const std::vector<uint8_t> part(png.begin(), png.begin() + long(cut));
        KitImage whole;
        EXPECT_FALSE(whole.Decode(part.data(), part.size(), IMGFMT_PNG));
        EXPECT_FALSE(picture.DecodeReduced(part.data(), part.size(), IMGFMT_PNG, [](QSize) { return QSize(8, 6); }));
        // Both ways of reading must also report the same error code, so callers can treat the
        // failures alike.
        EXPECT_EQ(picture.GetLastError(), whole.GetLastError()) << cut;
    }
}
