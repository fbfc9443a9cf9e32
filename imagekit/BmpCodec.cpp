// Windows bitmaps (BMP/DIB files and the DIBs inside icons): our own reader and writer.
#include <algorithm>
#include <vector>

#include <QImage>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// decodeBmp checks the 14-byte file header, decodeDib starts straight at a DIB header, and both
// hand over to decodeDibAt. That takes sizes, masks and the palette position from readHeader,
// checks that uncompressed bits lie inside the data, allocates, and fills the picture through the
// palette, the channel masks or decodeRle. Offsets count from the start of one byte span, so a
// file header just moves the DIB to 14. Icons take the same path with half the height and an AND
// mask at the end. encodeBmp stands apart and writes a single layout, 24-bit bottom-up rows.
constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

// One colour channel of a masked pixel, widened to 8 bits. For mask 0x03E0, set finds shift 5 and
// max 31, so a stored 16 becomes 16 * 255 / 31 = 131 and a stored 31 becomes 255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    void set(uint32_t m)
    {
        mask = m;
        shift = 0;
        max = 0;
        // With no bit set the search below would not end. Leaving max at 0 marks the channel as
        // absent.
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        max = m >> shift;
    }
    uint8_t get(uint32_t pixel) const
    {
        // An absent channel reads as 0, and the division below is kept from a zero divisor.
        if (!max)
            return 0;
        // The product needs 64 bits: a mask may cover all 32 bits, and such a value times 255
        // would overflow.
        return static_cast<uint8_t>(uint64_t((pixel & mask) >> shift) * 255 / max);
    }
};

// What decodeDibAt needs to know, whichever header it came from. The sizes are 64-bit so that
// negating the lowest 32-bit height does not overflow.
struct DibHeader {
    int64_t width = 0;
    int64_t height = 0; // signed: negative is top-down
    int bpp = 0;
    uint32_t compression = kBiRgb;
    uint32_t colorsUsed = 0;
    bool core = false;
    Channel red, green, blue, alpha;
    size_t paletteOffset = 0; // absolute
};

// Alpha gets no mask here, so it counts as absent unless the header names one.
void putDefaultMasks(DibHeader* h)
{
    if (h->bpp == 16) {
        h->red.set(0x7C00);
        h->green.set(0x03E0);
        h->blue.set(0x001F);
    } else {
        h->red.set(0x00FF0000);
        h->green.set(0x0000FF00);
        h->blue.set(0x000000FF);
    }
}

// Fills *h from the header at `start`. Fields such as the plane count and the image size are read
// only to step over them; their values are not used.
KitError readHeader(ByteReader& r, size_t start, DibHeader* h)
{
    uint32_t size = 0;
    if (!r.seek(start) || !r.u32(&size))
        return KitError::Truncated;
    // The short header has unsigned 16-bit sizes, so it cannot be top-down, and no compression
    // field, so kBiRgb stands. Its palette entries take 3 bytes instead of 4.
    if (size == 12) {
        uint16_t w, hh, planes, bpp;
        if (!r.u16(&w) || !r.u16(&hh) || !r.u16(&planes) || !r.u16(&bpp))
            return KitError::Truncated;
        h->width = w;
        h->height = hh;
        h->bpp = bpp;
        h->core = true;
    } else if (size >= 40 && size <= 1024) {
        int32_t w, hh;
        uint16_t planes, bpp;
        uint32_t comp, sizeImage, colorsImportant;
        int32_t xppm, yppm;
        if (!r.i32(&w) || !r.i32(&hh) || !r.u16(&planes) || !r.u16(&bpp) || !r.u32(&comp) ||
            !r.u32(&sizeImage) || !r.i32(&xppm) || !r.i32(&yppm) || !r.u32(&h->colorsUsed) ||
            !r.u32(&colorsImportant))
            return KitError::Truncated;
        h->width = w;
        h->height = hh;
        h->bpp = bpp;
        h->compression = comp;
    } else {
        return KitError::InvalidData;
    }
    h->paletteOffset = start + size;
    // The defaults go in first, so that explicit masks read below replace them.
    if (h->bpp == 16 || h->bpp == 32)
        putDefaultMasks(h);
    if (h->compression == kBiBitfields || h->compression == kBiAlphaBitfields) {
        if (h->bpp != 16 && h->bpp != 32)
            return KitError::InvalidData;
        // The masks sit inside the larger headers, or right after a 40-byte one.
        uint32_t masks[4] = {0, 0, 0, 0};
        const int count = h->compression == kBiAlphaBitfields ? 4 : 3;
        const size_t maskPos = start + 40;
        if (!r.seek(maskPos))
            return KitError::Truncated;
        // From 56 bytes on the header has room for all four masks, so alpha is read even under
        // kBiBitfields. Shorter headers give as many as the compression calls for, and an unread
        // alpha mask stays 0.
        for (int i = 0; i < (size >= 56 ? 4 : count); ++i)
            if (!r.u32(&masks[i]))
                return KitError::Truncated;
        h->red.set(masks[0]);
        h->green.set(masks[1]);
        h->blue.set(masks[2]);
        h->alpha.set(masks[3]);
        // Masks behind the header push the palette back: with the header at 14 and three masks,
        // they start at 54 and the palette position becomes 66.
        if (size == 40)
            h->paletteOffset = maskPos + 4 * size_t(count);
    } else if (size >= 56 && h->compression == kBiRgb && h->bpp == 32) {
        // The fourth mask lies at 40 + 3 * 4 = 52. The colour masks are not read in this case; the
        // defaults hold.
        uint32_t alphaMask = 0;
        if (r.seek(start + 52) && r.u32(&alphaMask))
            h->alpha.set(alphaMask);
    }
    switch (h->bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return KitError::InvalidData;
    }
    // decodeRle treats any depth but 8 as 4 bits, so the pairing of coding and depth has to be
    // settled here.
    if (h->compression == kBiRle8 && h->bpp != 8)
        return KitError::InvalidData;
    if (h->compression == kBiRle4 && h->bpp != 4)
        return KitError::InvalidData;
    if (h->compression > kBiAlphaBitfields || h->compression == 4 || h->compression == 5)
        return KitError::Unsupported;
    return KitError::None;
}

// Reads pairs of count and value until an end-of-bitmap code, the top row or the end of the data.
// Running out of input is not an error: pixels not reached keep the colour the caller filled in.
void decodeRle(ByteReader& r, const DibHeader& h, const QRgb* palette, QImage* image, int height)
{
    const int width = image->width();
    int x = 0, y = 0; // y counts from the bottom row
    // Pixels outside the picture are dropped but still advance x, so an overlong run is clipped at
    // the edge and does not wrap into the next row.
    auto put = [&](int index) {
        if (x < width && y < height)
            reinterpret_cast<QRgb*>(image->scanLine(height - 1 - y))[x] = palette[index & 0xFF];
        ++x;
    };
    while (y < height) {
        uint8_t count, value;
        if (!r.u8(&count) || !r.u8(&value))
            return;
        if (count) {
            for (int i = 0; i < count; ++i) {
                // At 4 bits the value holds two indices used in turn, high nibble first: count 5
                // with value 0x12 gives 1, 2, 1, 2, 1.
                if (h.bpp == 8)
                    put(value);
                else
                    put((i & 1) ? (value & 0x0F) : (value >> 4));
            }
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            uint8_t dx, dy;
            if (!r.u8(&dx) || !r.u8(&dy))
                return;
            // Only the position moves; the pixels jumped over keep the fill. A y at or past the
            // height ends the loop.
            x += dx;
            y += dy;
        } else { // absolute run of `value` pixels, padded to a word
            const int n = value;
            // Five pixels at 4 bits take 3 bytes, and the skip below rounds that up to 4.
            const int bytes = h.bpp == 8 ? n : (n + 1) / 2;
            if (static_cast<size_t>(bytes) > r.remaining())
                return;
            const uint8_t* p = r.ptr();
            for (int i = 0; i < n; ++i)
                put(h.bpp == 8 ? p[i] : ((i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)));
            r.skip(static_cast<size_t>((bytes + 1) & ~1));
        }
    }
}

// Decodes the DIB whose header starts at `start`. `pixelOffset` is where the bits begin when a
// file header says so (0: right after the palette).
KitError decodeDibAt(Bytes data, size_t start, size_t pixelOffset, bool icon,
                     const KitLimits& limits, QImage* out)
{
    ByteReader r(data);
    DibHeader h;
    if (KitError e = readHeader(r, start, &h); e != KitError::None)
        return e;
    bool topDown = h.height < 0;
    // From here on height is positive for both row orders, and topDown alone remembers the sign.
    int64_t height = topDown ? -h.height : h.height;
    if (icon) {
        // An icon's stored height counts the colour rows and the mask rows together: 64 stands for
        // a picture 32 high.
        height /= 2;
        topDown = false;
    }
    if (topDown && (h.compression == kBiRle4 || h.compression == kBiRle8))
        return KitError::InvalidData;
    // The limits are checked before the narrowing to int and before any size arithmetic below.
    if (KitError e = checkSize(h.width, height, limits); e != KitError::None)
        return e;
    const int width = static_cast<int>(h.width);
    const int rows = static_cast<int>(height);

    QRgb palette[256];
    // Pixels may name entries beyond a short palette; those come out black, not uninitialised.
    std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
    size_t paletteSize = 0;
    if (h.bpp <= 8) {
        // A count of 0 means the full palette of the depth, such as 16 entries at 4 bits. Larger
        // counts are capped at the array size.
        paletteSize = h.colorsUsed ? std::min<uint32_t>(h.colorsUsed, 256) : (1u << h.bpp);
        const size_t entry = h.core ? 3 : 4;
        if (!r.seek(h.paletteOffset))
            return KitError::Truncated;
        for (size_t i = 0; i < paletteSize; ++i) {
            if (r.remaining() < entry)
                return KitError::Truncated;
            const uint8_t* p = r.ptr();
            // Entries are stored blue, green, red.
            palette[i] = qRgb(p[2], p[1], p[0]);
            r.skip(entry);
        }
    }
    size_t bitsPos = pixelOffset ? pixelOffset
                                 : h.paletteOffset + paletteSize * (h.core ? 3 : 4);
    // This comes first because the subtraction below would wrap around if bitsPos lay past the
    // end.
    if (bitsPos > data.size())
        return KitError::Truncated;

    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, which round up to 16 bytes.
    const size_t stride = ((size_t(width) * size_t(h.bpp) + 31) / 32) * 4;
    const bool rle = h.compression == kBiRle4 || h.compression == kBiRle8;
    // Checked before allocating, so a short file with a large claimed size costs no memory.
    // Run-length data has no length known in advance and is bounded inside decodeRle.
    if (!rle && stride * size_t(rows) > data.size() - bitsPos)
        return KitError::Truncated;
    // A 32-bit icon may carry alpha in its fourth byte without naming a mask for it.
    const bool useAlpha = h.alpha.mask != 0 || (icon && h.bpp == 32);
    QImage image;
    if (KitError e = allocateImage(width, rows, icon || useAlpha, limits, &image);
        e != KitError::None)
        return e;

    if (rle) {
        // Rows and pixels the coded data leaves out show palette entry 0.
        image.fill(palette[0]);
        r.seek(bitsPos);
        decodeRle(r, h, palette, &image, rows);
        image = image.convertToFormat(QImage::Format_RGB32);
        *out = std::move(image);
        return KitError::None;
    }
    bool anyAlpha = false;
    for (int row = 0; row < rows; ++row) {
        const uint8_t* src = data.data() + bitsPos + stride * size_t(row);
        // Stored row 0 is the bottom one unless the header said top-down.
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(topDown ? row : rows - 1 - row));
        for (int x = 0; x < width; ++x) {
            switch (h.bpp) {
            // The leftmost pixel is the top bit: x = 10 reads byte 1, bit 5.
            case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: dst[x] = palette[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)]; break;
            case 8: dst[x] = palette[src[x]]; break;
            case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            case 16: {
                const uint32_t p = uint32_t(src[2 * x]) | (uint32_t(src[2 * x + 1]) << 8);
                const int a = h.alpha.mask ? h.alpha.get(p) : 255;
                dst[x] = qRgba(h.red.get(p), h.green.get(p), h.blue.get(p), a);
                anyAlpha |= a != 0;
                break;
            }
            case 32: {
                const uint8_t* q = src + 4 * x;
                const uint32_t p = uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16) |
                                   (uint32_t(q[3]) << 24);
                // A named mask wins; without one, only icons take the fourth byte as alpha, and
                // other pictures are opaque.
                const int a = h.alpha.mask ? h.alpha.get(p) : (icon ? q[3] : 255);
                dst[x] = qRgba(h.red.get(p), h.green.get(p), h.blue.get(p), a);
                anyAlpha |= a != 0;
                break;
            }
            }
        }
    }
    // An alpha channel that is zero everywhere was never meant as one.
    if (useAlpha && !anyAlpha) {
        for (int y = 0; y < rows; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xFF000000u;
        }
    }
    // Real alpha in a 32-bit icon replaces the AND mask. If that alpha was zero throughout, the
    // pixels were just made opaque and the mask decides after all.
    if (icon && !(h.bpp == 32 && anyAlpha)) {
        // The AND mask follows the colour bits: a set bit is a transparent pixel.
        const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
        const size_t maskPos = bitsPos + stride * size_t(rows);
        // A mask that does not fit in the data is skipped as a whole, and the icon is kept without
        // it. The first test guards the subtraction in the second.
        if (maskPos <= data.size() && maskStride * size_t(rows) <= data.size() - maskPos) {
            for (int row = 0; row < rows; ++row) {
                const uint8_t* m = data.data() + maskPos + maskStride * size_t(row);
                auto* dst = reinterpret_cast<QRgb*>(image.scanLine(rows - 1 - row));
                for (int x = 0; x < width; ++x)
                    dst[x] = ((m[x >> 3] >> (7 - (x & 7))) & 1) ? qRgba(0, 0, 0, 0)
                                                               : (dst[x] | 0xFF000000u);
            }
        }
    }
    if (!icon && !useAlpha)
        image = image.convertToFormat(QImage::Format_RGB32);
    *out = std::move(image);
    return KitError::None;
}

} // namespace

// The header is at 0, and a pixel offset of 0 makes the bits start right after the palette.
KitError decodeDib(Bytes data, bool icon, const KitLimits& limits, QImage* out)
{
    return decodeDibAt(data, 0, 0, icon, limits, out);
}

KitError decodeBmp(Bytes data, const KitLimits& limits, QImage* out)
{
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        return KitError::NotThisFormat;
    ByteReader r(data);
    uint32_t fileSize, offBits;
    uint16_t reserved1, reserved2;
    if (!r.skip(2) || !r.u32(&fileSize) || !r.u16(&reserved1) || !r.u16(&reserved2) ||
        !r.u32(&offBits))
        return KitError::Truncated;
    // 14 + 12 is the least space that the file header and the shortest DIB header take. Zero is
    // let through because decodeDibAt then works out the position itself.
    if (offBits < 14 + 12 && offBits != 0)
        return KitError::InvalidData;
    // The whole file is passed, not the part after its header, because offBits counts from the
    // start of the file.
    return decodeDibAt(data, 14, offBits, false, limits, out);
}

// Appends to *out, and only after the size checks, so a refused picture leaves *out as it was.
// Transparency is lost: the picture is laid over white first.
KitError encodeBmp(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const QImage src = flattenOnWhite(image);
    if (src.isNull())
        return KitError::OutOfMemory;
    const uint32_t w = static_cast<uint32_t>(src.width()), h = static_cast<uint32_t>(src.height());
    const uint64_t stride = ((uint64_t(w) * 24 + 31) / 32) * 4;
    const uint64_t bitsSize = stride * h;
    // The file size field has 32 bits, and the total includes the 14 + 40 header bytes.
    if (bitsSize + 54 > 0xFFFFFFFFull)
        return KitError::OverLimit;
    // The whole file at once: grown step by step it would need half as much again in between.
    out->reserve(out->size() + size_t(54 + bitsSize));
    ByteWriter wr(out);
    wr.u8('B');
    wr.u8('M');
    wr.u32(static_cast<uint32_t>(54 + bitsSize));
    wr.u32(0);
    wr.u32(54);
    wr.u32(40);
    wr.u32(w);
    wr.u32(h);
    wr.u16(1);
    wr.u16(24);
    wr.u32(kBiRgb);
    wr.u32(static_cast<uint32_t>(bitsSize));
    wr.u32(3780); // 96 dpi
    wr.u32(3780);
    wr.u32(0);
    wr.u32(0);
    // The padding bytes are zeroed once here; the loop writes only the first 3 * w bytes of the
    // row.
    std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
    // The height was written as a positive number, which means bottom-up rows, so the last row
    // goes first.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (uint32_t x = 0; x < w; ++x) {
            row[3 * x] = static_cast<uint8_t>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<uint8_t>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<uint8_t>(qRed(line[x]));
        }
        wr.bytes(row.data(), row.size());
    }
    return KitError::None;
}

// For 10 x 10 pixels this gives 54 + 300 + 30 = 384, while the real file has rows of 32 bytes and
// takes 374.
int64_t maxEncodedBmp(int64_t pixels, int64_t side)
{
    // 24-bit rows padded to 4 bytes: at most 3 more per row.
    return 54 + 3 * pixels + 3 * side;
}

} // namespace kit
