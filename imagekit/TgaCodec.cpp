// Truevision TGA: our own reader (colour-mapped, true-colour and grey, plain or run-length) and
// writer (plain true colour).
#include <vector>

#include <QImage>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// Filled field by field in file order rather than copied over as a block, so the compiler's
// padding does not matter. The picture's origin is read past and not kept.
struct TgaHeader {
    uint8_t idLength, colorMapType, type;
    uint16_t mapFirst, mapLength;
    uint8_t mapDepth;
    uint16_t width, height;
    uint8_t depth, descriptor;
};

// Turns one stored colour into a QRgb; the caller must make sure that the bytes for depth are
// there. Colours are stored blue first. The 15 and 16-bit forms hold 5 bits a channel, scaled so
// that 31 becomes 255 and 16 becomes 131, and their top bit is ignored.
QRgb readColor(const uint8_t* p, int depth, bool alpha)
{
    switch (depth) {
    case 8: return qRgb(p[0], p[0], p[0]);
    case 15:
    case 16: {
        const int v = p[0] | (p[1] << 8);
        const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        return qRgb(r * 255 / 31, g * 255 / 31, b * 255 / 31);
    }
    case 24: return qRgb(p[2], p[1], p[0]);
    default: return qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
    }
}

} // namespace

// Reads the header, the optional colour map and then the pixels in file order, placing each by the
// descriptor's direction bits. *out is assigned only at the end, so a failed decode leaves it
// untouched.
KitError decodeTga(Bytes data, const KitLimits& limits, QImage* out)
{
    ByteReader r(data);
    TgaHeader h{};
    uint16_t xOrigin, yOrigin;
    // No signature is checked, so a header that is too short or has an unknown type is reported as
    // another format rather than as damage.
    if (!r.u8(&h.idLength) || !r.u8(&h.colorMapType) || !r.u8(&h.type) || !r.u16(&h.mapFirst) ||
        !r.u16(&h.mapLength) || !r.u8(&h.mapDepth) || !r.u16(&xOrigin) || !r.u16(&yOrigin) ||
        !r.u16(&h.width) || !r.u16(&h.height) || !r.u8(&h.depth) || !r.u8(&h.descriptor))
        return KitError::NotThisFormat;
    const bool mapped = h.type == 1 || h.type == 9;
    const bool truecolor = h.type == 2 || h.type == 10;
    const bool gray = h.type == 3 || h.type == 11;
    const bool rle = h.type >= 9;
    if (!mapped && !truecolor && !gray)
        return KitError::NotThisFormat;
    if (h.colorMapType > 1 || (mapped && (h.colorMapType != 1 || h.depth != 8)) ||
        (gray && h.depth != 8) ||
        (truecolor && h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32))
        return KitError::InvalidData;
    if (KitError e = checkSize(h.width, h.height, limits); e != KitError::None)
        return e;
    if (!r.skip(h.idLength))
        return KitError::Truncated;

    std::vector<QRgb> palette;
    // A true-colour or grey file may carry a map too. It is not used, but its entries must still
    // be stepped over for the pixel data to start at the right place.
    if (h.colorMapType == 1) {
        if (h.mapDepth != 15 && h.mapDepth != 16 && h.mapDepth != 24 && h.mapDepth != 32)
            return KitError::InvalidData;
        const size_t entry = (h.mapDepth + 7) / 8;
        if (r.remaining() < entry * h.mapLength)
            return KitError::Truncated;
        // The table is indexed by the raw pixel value, so it starts at 0 and the slots before
        // mapFirst are black. With mapFirst 16 and mapLength 4 it has 20 slots, and pixel value 18
        // is the third stored entry.
        if (mapped)
            palette.resize(size_t(h.mapFirst) + h.mapLength, qRgb(0, 0, 0));
        for (size_t i = 0; i < h.mapLength; ++i) {
            if (mapped)
                palette[h.mapFirst + i] = readColor(r.ptr(), h.mapDepth, h.mapDepth == 32);
            r.skip(entry);
        }
    }

    const size_t bpp = (h.depth + 7) / 8;
    const uint64_t pixels = uint64_t(h.width) * h.height;
    // A packet covers at most 128 pixels and takes at least 1 + bpp bytes: 300 pixels at 24 bits
    // need 3 packets, so 12 bytes. Testing this first keeps a tiny file from causing a large
    // allocation.
    const uint64_t leastBytes = rle ? (pixels + 127) / 128 * (1 + bpp) : pixels * bpp;
    if (r.remaining() < leastBytes)
        return KitError::Truncated;
    // The fourth byte counts as alpha only if the descriptor's low four bits declare some;
    // otherwise readColor makes the pixel opaque.
    const bool alpha = truecolor && h.depth == 32 && (h.descriptor & 0x0F) != 0;
    QImage image;
    if (KitError e = allocateImage(h.width, h.height, alpha, limits, &image); e != KitError::None)
        return e;
    const bool topDown = (h.descriptor & 0x20) != 0;
    const bool rightToLeft = (h.descriptor & 0x10) != 0;
    auto toColor = [&](const uint8_t* p) -> QRgb {
        // Pixel values beyond the end of the map become black instead of reading outside the
        // table.
        if (mapped)
            return p[0] < palette.size() ? palette[p[0]] : qRgb(0, 0, 0);
        return readColor(p, h.depth, alpha);
    };

    const int w = h.width, ht = h.height;
    // Packet state is kept across rows, since a packet may run on from one row into the next.
    int runLeft = 0;
    bool runIsRepeat = false;
    QRgb runColor = 0;
    bool anyAlpha = false;
    for (int row = 0; row < ht; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(topDown ? row : ht - 1 - row));
        for (int col = 0; col < w; ++col) {
            QRgb color;
            if (!rle) {
                if (r.remaining() < bpp)
                    return KitError::Truncated;
                color = toColor(r.ptr());
                r.skip(bpp);
            } else {
                if (runLeft == 0) {
                    uint8_t packet;
                    if (!r.u8(&packet))
                        return KitError::Truncated;
                    // The low seven bits hold the count less one: 0x82 repeats the next colour 3
                    // times, while 0x02 is followed by 3 separate colours.
                    runLeft = (packet & 0x7F) + 1;
                    runIsRepeat = (packet & 0x80) != 0;
                    if (runIsRepeat) {
                        if (r.remaining() < bpp)
                            return KitError::Truncated;
                        runColor = toColor(r.ptr());
                        r.skip(bpp);
                    }
                }
                if (runIsRepeat) {
                    color = runColor;
                } else {
                    if (r.remaining() < bpp)
                        return KitError::Truncated;
                    color = toColor(r.ptr());
                    r.skip(bpp);
                }
                --runLeft;
            }
            anyAlpha |= qAlpha(color) != 0;
            line[rightToLeft ? w - 1 - col : col] = color;
        }
    }
    // One pixel with nonzero alpha is enough to keep the channel.
    if (alpha && !anyAlpha) // an all-zero alpha channel was never meant as one
        image = image.convertToFormat(QImage::Format_RGB32);
    *out = std::move(image);
    return KitError::None;
}

KitError encodeTga(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    if (image.width() > 65535 || image.height() > 65535)
        return KitError::OverLimit;
    const bool alpha = image.hasAlphaChannel();
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (src.isNull())
        return KitError::OutOfMemory;
    ByteWriter wr(out);
    wr.u8(0);
    wr.u8(0);
    wr.u8(2);
    wr.u16(0);
    wr.u16(0);
    wr.u8(0);
    wr.u16(0);
    wr.u16(0);
    wr.u16(static_cast<uint16_t>(src.width()));
    wr.u16(static_cast<uint16_t>(src.height()));
    wr.u8(alpha ? 32 : 24);
    // The low bits declare 8 bits of alpha, which decodeTga needs to see before it keeps the
    // channel. The direction bits stay clear, so the loop below must write the last row first.
    wr.u8(alpha ? 8 : 0); // bottom-up rows
    std::vector<uint8_t> row(size_t(src.width()) * (alpha ? 4 : 3));
    for (int y = src.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uint8_t* p = row.data();
        for (int x = 0; x < src.width(); ++x) {
            *p++ = static_cast<uint8_t>(qBlue(line[x]));
            *p++ = static_cast<uint8_t>(qGreen(line[x]));
            *p++ = static_cast<uint8_t>(qRed(line[x]));
            if (alpha)
                *p++ = static_cast<uint8_t>(qAlpha(line[x]));
        }
        wr.bytes(row.data(), row.size());
    }
    return KitError::None;
}

// Rows are not padded, so the side does not matter: 100 pixels take at most 18 + 400 = 418 bytes.
int64_t maxEncodedTga(int64_t pixels, int64_t)
{
    return 18 + 4 * pixels; // uncompressed, 32 bits with alpha
}

} // namespace kit
