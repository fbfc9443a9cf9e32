// Windows icons and cursors: our own reader (DIB or PNG entries) and writer.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QImage>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// One directory entry as decodeIco reads it. pickEntry compares size and depth; bytes and offset
// then locate the picture data, counted from the start of the file.
struct IconEntry {
    int width;  // 0 in the directory means 256
    int height;
    // Stored as 0 for cursors, whose directory keeps a hotspot coordinate in this field instead of
    // a depth. Cursor entries at equal distance therefore go to the first one.
    int bitCount;
    uint32_t bytes;
    uint32_t offset;
};

// The entry the system's picture loader would show: the one closest to the 32 x 32 icon size,
// the deeper one on a tie, the first one among equals.
size_t pickEntry(const std::vector<IconEntry>& entries)
{
    size_t best = 0;
    // Start values that entry 0 beats at once. The returned index is valid for a non-empty list,
    // which decodeIco ensures by refusing a count of 0.
    int bestDistance = INT32_MAX;
    int bestBits = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Both differences are added: 48 x 48 gives 16 + 16 = 32 and so does 16 x 16, so these two
        // tie and the depth decides.
        const int distance = std::abs(entries[i].width - 32) + std::abs(entries[i].height - 32);
        if (distance < bestDistance || (distance == bestDistance && entries[i].bitCount > bestBits)) {
            best = i;
            bestDistance = distance;
            bestBits = entries[i].bitCount;
        }
    }
    return best;
}

} // namespace

KitError decodeIco(Bytes data, const KitLimits& limits, QImage* out)
{
    ByteReader r(data);
    uint16_t reserved, type, count;
    if (!r.u16(&reserved) || !r.u16(&type) || !r.u16(&count))
        return data.size() < 6 ? KitError::NotThisFormat : KitError::Truncated;
    if (reserved != 0 || (type != 1 && type != 2) || count == 0)
        return KitError::NotThisFormat;
    std::vector<IconEntry> entries;
    for (int i = 0; i < count; ++i) {
        uint8_t w, h, colors, res;
        uint16_t planes, bits;
        uint32_t bytes, offset;
        if (!r.u8(&w) || !r.u8(&h) || !r.u8(&colors) || !r.u8(&res) || !r.u16(&planes) ||
            !r.u16(&bits) || !r.u32(&bytes) || !r.u32(&offset))
            return KitError::Truncated;
        entries.push_back({w ? w : 256, h ? h : 256, type == 1 ? bits : 0, bytes, offset});
    }
    const IconEntry& entry = entries[pickEntry(entries)];
    if (entry.offset >= data.size())
        return KitError::Truncated;
    const size_t available = data.size() - entry.offset;
    // A stated size that runs past the end is cut to what is there: with 1000 bytes of file,
    // offset 900 and size 300, the picture decoder gets 100 bytes.
    const Bytes image = data.subspan(entry.offset, std::min<size_t>(entry.bytes, available));
    static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    if (image.size() >= 4 && std::memcmp(image.data(), kPng, 4) == 0)
        return decodePng(image, limits, out);
    return decodeDib(image, true, limits, out);
}

// Builds the picture data in body first, because the directory entry in front of it has to state
// its size.
KitError encodeIco(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    if (src.isNull())
        return KitError::OutOfMemory;
    const int w = src.width(), h = src.height();
    if (w > 65535 || h > 32767)
        return KitError::OverLimit;
    std::vector<uint8_t> body;
    if (w > 256 || h > 256) {
        // Larger than a directory entry can state: a PNG entry, as newer icon files use.
        if (KitError e = encodePng(src, &body); e != KitError::None)
            return e;
    } else {
        ByteWriter b(&body);
        b.u32(40);
        b.u32(static_cast<uint32_t>(w));
        // The height counts the colour rows and the mask rows below them, so a 32-row icon states
        // 64.
        b.u32(static_cast<uint32_t>(h * 2));
        b.u16(1);
        b.u16(32);
        b.u32(0);
        b.u32(0);
        b.u32(0);
        b.u32(0);
        b.u32(0);
        b.u32(0);
        // Rows go out bottom-up, which is what a positive DIB height means.
        for (int y = h - 1; y >= 0; --y) {
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                b.u8(static_cast<uint8_t>(qBlue(line[x])));
                b.u8(static_cast<uint8_t>(qGreen(line[x])));
                b.u8(static_cast<uint8_t>(qRed(line[x])));
                b.u8(static_cast<uint8_t>(qAlpha(line[x])));
            }
        }
        // One bit per pixel, padded to 4 bytes: width 33 gives (33 + 31) / 32 = 2 words, so 8
        // bytes.
        const size_t maskStride = ((size_t(w) + 31) / 32) * 4;
        std::vector<uint8_t> mask(maskStride);
        for (int y = h - 1; y >= 0; --y) {
            // The row buffer is reused and bits are only ever set below, so the previous row must
            // be cleared first.
            std::fill(mask.begin(), mask.end(), 0);
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            // A set bit marks a fully transparent pixel, the leftmost in the highest bit: x = 10
            // sets 0x20 in byte 1.
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) == 0)
                    mask[size_t(x) >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
            b.bytes(mask.data(), mask.size());
        }
    }
    ByteWriter wr(out);
    wr.u16(0);
    wr.u16(1);
    wr.u16(1);
    // A byte cannot hold 256, so 0 stands for it. Larger pictures also get 0 here, and their real
    // size is in the PNG data.
    wr.u8(static_cast<uint8_t>(w >= 256 ? 0 : w));
    wr.u8(static_cast<uint8_t>(h >= 256 ? 0 : h));
    wr.u8(0);
    wr.u8(0);
    wr.u16(1);
    wr.u16(32);
    wr.u32(static_cast<uint32_t>(body.size()));
    // The picture follows the 6-byte header and the single 16-byte entry.
    wr.u32(22);
    wr.bytes(body.data(), body.size());
    return KitError::None;
}

int64_t maxEncodedIco(int64_t pixels, int64_t side)
{
    // Up to 256 by 256 a 32-bit DIB and its mask; larger a PNG entry.
    const int64_t dibPixels = std::min<int64_t>(pixels, 256 * 256);
    // The last term covers the mask's row padding, under 4 bytes a row. For 16 x 16 this gives 40
    // + 1024 + 32 + 64 = 1160, while encodeIco writes a DIB of 40 + 1024 + 64 = 1128.
    const int64_t dib = 40 + 4 * dibPixels + dibPixels / 8 + 4 * std::min<int64_t>(side, 256);
    return 6 + 16 + std::max(dib, maxEncodedPng(pixels, side));
}

} // namespace kit
