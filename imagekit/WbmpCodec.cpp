// Wireless bitmap (type 0, one bit per pixel): our own reader and writer.
#include <vector>

#include <QImage>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// Each byte adds seven bits, highest group first, and its top bit says that another follows: 0x81
// 0x00 gives 1, then 1 * 128 + 0 = 128. Fails when the data ends or a fifth byte still asks for
// more.
bool readMultiByte(ByteReader& r, uint32_t* value)
{
    *value = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t b;
        if (!r.u8(&b))
            return false;
        *value = (*value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

void writeMultiByte(ByteWriter& wr, uint32_t value)
{
    uint8_t bytes[5];
    int n = 0;
    // Collects the groups lowest first and then emits them in reverse, with the top bit on all but
    // the last. 300 is 2 * 128 + 44 and becomes 0x82 0x2C; the do-while makes 0 take one byte.
    do {
        bytes[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 1)
        wr.u8(static_cast<uint8_t>(bytes[--n] | 0x80));
    wr.u8(bytes[0]);
}

} // namespace

KitError decodeWbmp(Bytes data, const KitLimits& limits, QImage* out)
{
    ByteReader r(data);
    uint8_t type, fixed;
    // Bits 5 and 6 of the second byte may be set; any other bit means a different format.
    if (!r.u8(&type) || !r.u8(&fixed) || type != 0 || (fixed & 0x9F) != 0)
        return KitError::NotThisFormat;
    uint32_t w, h;
    if (!readMultiByte(r, &w) || !readMultiByte(r, &h))
        return KitError::Truncated;
    if (KitError e = checkSize(w, h, limits); e != KitError::None)
        return e;
    const size_t stride = (size_t(w) + 7) / 8;
    // The rows are checked as a whole before the picture is allocated, so the loops below need no
    // checks. Bytes after the last row are ignored.
    if (r.remaining() < stride * h)
        return KitError::Truncated;
    QImage image;
    if (KitError e = allocateImage(static_cast<int>(w), static_cast<int>(h), false, limits, &image);
        e != KitError::None)
        return e;
    for (uint32_t y = 0; y < h; ++y) {
        // The leftmost pixel is the highest bit: in a row 10 wide, stride is 2 and x = 9 reads bit
        // 6 of the second byte. A set bit is white.
        const uint8_t* src = r.ptr() + stride * y;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < w; ++x)
            dst[x] = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    *out = std::move(image);
    return KitError::None;
}

KitError encodeWbmp(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const QImage src = flattenOnWhite(image);
    if (src.isNull())
        return KitError::OutOfMemory;
    ByteWriter wr(out);
    wr.u8(0);
    wr.u8(0);
    writeMultiByte(wr, static_cast<uint32_t>(src.width()));
    writeMultiByte(wr, static_cast<uint32_t>(src.height()));
    std::vector<uint8_t> row((size_t(src.width()) + 7) / 8);
    for (int y = 0; y < src.height(); ++y) {
        // Bits are only ever switched on below, so the previous row has to be cleared first.
        std::fill(row.begin(), row.end(), 0);
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // qGray weighs green most and blue least: pure red has grey 87 and turns black, while
        // yellow has 215 and turns white.
        for (int x = 0; x < src.width(); ++x)
            if (qGray(line[x]) >= 128)
                row[size_t(x) >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        wr.bytes(row.data(), row.size());
    }
    return KitError::None;
}

// The division drops a fraction and each row may be padded by up to 7 bits; side makes up for
// both.
int64_t maxEncodedWbmp(int64_t pixels, int64_t side)
{
    // Two header bytes and two sizes of up to five bytes each; rows of whole bytes.
    return 12 + pixels / 8 + side;
}

} // namespace kit
