// ZSoft PCX: our own reader (mono, 16-colour planar or packed, 256-colour, 24/32-bit planes)
// and writer (24-bit, run-length encoded).
#include <algorithm>
#include <vector>

#include <QImage>

#include "imagekit/CodecSupport.h"

namespace kit {

// Checks the header, the size and the least possible data length before allocating, then unpacks
// one line of all planes at a time and turns it into 32-bit pixels. *out is assigned only on
// success, so a failure halfway leaves the caller's image as it was.
KitError decodePcx(Bytes data, const KitLimits& limits, QImage* out)
{
    // Short data that starts with the right byte counts as a cut-off PCX; empty data or another
    // first byte lets the caller try other formats. Past this point 128 bytes are known to exist,
    // so the header reads below go unchecked.
    if (data.size() < 128 || data[0] != 0x0A)
        return data.size() < 128 && !data.empty() && data[0] == 0x0A ? KitError::Truncated
                                                                     : KitError::NotThisFormat;
    ByteReader r(data);
    uint8_t version, encoding, bpp;
    uint16_t xmin, ymin, xmax, ymax;
    r.skip(1);
    r.u8(&version);
    r.u8(&encoding);
    r.u8(&bpp);
    r.u16(&xmin);
    r.u16(&ymin);
    r.u16(&xmax);
    r.u16(&ymax);
    const uint8_t* headerPalette = data.data() + 16;
    const int planes = data[65];
    const size_t bytesPerLine = size_t(data[66]) | (size_t(data[67]) << 8);
    if (encoding > 1 || xmax < xmin || ymax < ymin)
        return KitError::InvalidData;
    // The header stores the first and last column and row, both inclusive: 0 to 639 is 640 pixels
    // wide.
    const int w = xmax - xmin + 1, h = ymax - ymin + 1;
    const bool supported = (bpp == 8 && (planes == 1 || planes == 3 || planes == 4)) ||
                           (bpp == 1 && planes >= 1 && planes <= 4) ||
                           ((bpp == 2 || bpp == 4) && planes == 1);
    if (!supported)
        return KitError::Unsupported;
    // Each plane's row must hold all w pixels, rounded up to whole bytes: 10 pixels at 1 bit need
    // 2 bytes. The pixel loop indexes the line without further checks and relies on this.
    if (bytesPerLine < (size_t(w) * bpp + 7) / 8)
        return KitError::InvalidData;
    if (KitError e = checkSize(w, h, limits); e != KitError::None)
        return e;
    const size_t lineBytes = bytesPerLine * size_t(planes);
    const uint64_t expanded = uint64_t(lineBytes) * uint64_t(h);
    // Checked before the picture is made: a run stands for at most 63 bytes, so a short file
    // cannot claim a large picture.
    const uint64_t leastBytes = encoding == 1 ? (expanded + 62) / 63 * 2 : expanded;
    if (data.size() - 128 < leastBytes)
        return KitError::Truncated;

    QRgb palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, i, i);
    // The grey ramp set above stays in force for an 8-bit single-plane file that has no palette
    // marker 769 bytes from its end.
    if (bpp == 8 && planes == 1) {
        if (data.size() >= 769 && data[data.size() - 769] == 0x0C) {
            const uint8_t* p = data.data() + data.size() - 768;
            for (int i = 0; i < 256; ++i)
                palette[i] = qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
        }
    } else if (bpp == 1 && planes == 1) {
        // Mono pictures are always black and white here; the header's palette is not consulted.
        palette[0] = qRgb(0, 0, 0);
        palette[1] = qRgb(255, 255, 255);
    } else {
        for (int i = 0; i < 16; ++i)
            palette[i] = qRgb(headerPalette[3 * i], headerPalette[3 * i + 1], headerPalette[3 * i + 2]);
    }

    const bool alpha = bpp == 8 && planes == 4;
    QImage image;
    if (KitError e = allocateImage(w, h, alpha, limits, &image); e != KitError::None)
        return e;
    // Expanded a line at a time, so nothing but the picture grows with it; a run may go on
    // past the end of a plane or a line.
    std::vector<uint8_t> raw(lineBytes);
    r.seek(128);
    // The run state lives outside the row loop so that a run can carry over. With 100-byte lines
    // and two runs of 63, the second gives 37 bytes to the first line and 26 to the next.
    size_t runLeft = 0;
    uint8_t runValue = 0;
    for (int y = 0; y < h; ++y) {
        size_t filled = 0;
        while (filled < lineBytes) {
            if (runLeft > 0) {
                const size_t n = std::min(runLeft, lineBytes - filled);
                std::fill_n(raw.begin() + static_cast<ptrdiff_t>(filled), n, runValue);
                filled += n;
                runLeft -= n;
                continue;
            }
            uint8_t c;
            if (!r.u8(&c))
                return KitError::Truncated;
            // With encoding 1, a byte with both top bits set is a count for the byte after it:
            // 0xC5 0x10 gives five bytes of 0x10. A count of zero adds nothing and the loop reads
            // on. With encoding 0 every byte is a literal.
            if (encoding == 1 && (c & 0xC0) == 0xC0) {
                if (!r.u8(&runValue))
                    return KitError::Truncated;
                runLeft = c & 0x3F;
            } else {
                raw[filled++] = c;
            }
        }
        const uint8_t* line = raw.data();
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (bpp == 8 && planes == 1) {
                dst[x] = palette[line[x]];
            } else if (bpp == 8) {
                // The planes lie one after another within the line, in the order red, green, blue
                // and, if there is a fourth, alpha.
                const uint8_t a = alpha ? line[3 * bytesPerLine + size_t(x)] : 255;
                dst[x] = qRgba(line[x], line[bytesPerLine + size_t(x)],
                               line[2 * bytesPerLine + size_t(x)], a);
            } else if (bpp == 1) {
                int index = 0;
                // Each plane supplies one bit of the palette index, plane 0 the lowest. Pixel 10
                // is bit 5 of byte 1 in every plane.
                for (int p = 0; p < planes; ++p)
                    index |= ((line[size_t(p) * bytesPerLine + size_t(x >> 3)] >> (7 - (x & 7))) & 1) << p;
                dst[x] = palette[index];
            } else { // 2 or 4 bits, packed
                const int perByte = 8 / bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits the shifts are 4 and 0,
                // at 2 bits they are 6, 4, 2 and 0.
                const int shift = 8 - bpp * (1 + x % perByte);
                dst[x] = palette[(line[size_t(x / perByte)] >> shift) & ((1 << bpp) - 1)];
            }
        }
    }
    *out = std::move(image);
    return KitError::None;
}

namespace {
// A single byte with both top bits set would read back as a count, so it goes out as a run of one:
// 0xC5 becomes 0xC1 0xC5. The count must be 1 to 63 to fit the low six bits.
void putRun(ByteWriter& wr, uint8_t value, int count)
{
    if (count > 1 || (value & 0xC0) == 0xC0)
        wr.u8(static_cast<uint8_t>(0xC0 | count));
    wr.u8(value);
}
} // namespace

KitError encodePcx(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    if (image.width() > 65535 || image.height() > 65535)
        return KitError::OverLimit;
    const QImage src = flattenOnWhite(image);
    if (src.isNull())
        return KitError::OutOfMemory;
    const int w = src.width(), h = src.height();
    // Rows are padded to an even length, so 5 pixels take 6 bytes. A width of 65535 pads to 65536,
    // which the 16-bit header field cannot hold, so the widest picture accepted is 65534.
    const size_t bytesPerLine = (size_t(w) + 1) & ~size_t(1);
    if (bytesPerLine > 65535)
        return KitError::OverLimit;
    ByteWriter wr(out);
    wr.u8(0x0A);
    wr.u8(5);
    wr.u8(1);
    wr.u8(8);
    wr.u16(0);
    wr.u16(0);
    wr.u16(static_cast<uint16_t>(w - 1));
    wr.u16(static_cast<uint16_t>(h - 1));
    wr.u16(96);
    wr.u16(96);
    wr.fill(0, 48);
    wr.u8(0);
    wr.u8(3);
    wr.u16(static_cast<uint16_t>(bytesPerLine));
    wr.u16(1);
    wr.fill(0, 58);
    std::vector<uint8_t> plane(bytesPerLine);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < w; ++x)
                plane[size_t(x)] = static_cast<uint8_t>(
                    channel == 0 ? qRed(line[x]) : channel == 1 ? qGreen(line[x]) : qBlue(line[x]));
            if (bytesPerLine > size_t(w))
                plane[bytesPerLine - 1] = 0;
            // Runs stop at each plane's end, as older readers expect.
            size_t i = 0;
            while (i < bytesPerLine) {
                const uint8_t v = plane[i];
                int n = 1;
                // Runs are capped at 63, the most a count byte can carry; 100 equal bytes become
                // runs of 63 and 37.
                while (i + size_t(n) < bytesPerLine && plane[i + size_t(n)] == v && n < 63)
                    ++n;
                putRun(wr, v, n);
                i += size_t(n);
            }
        }
    }
    return KitError::None;
}

// The side term covers the padding, at most one byte per row and plane. A 3 x 2 picture is bounded
// by 128 + 6 * (6 + 3) = 182 bytes, while its worst case is 128 + 2 * 3 * 2 * 4 = 176.
int64_t maxEncodedPcx(int64_t pixels, int64_t side)
{
    // Three planes of rows padded to an even length; a lone byte of 0xC0 or more takes two.
    return 128 + 2 * 3 * (pixels + side);
}

} // namespace kit
