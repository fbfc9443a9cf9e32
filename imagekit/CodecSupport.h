#pragma once
// Shared pieces of the codec wrappers: checked allocation of the decoded picture, a bounds-checked
// little-endian reader and a growing writer. Internal to the image kit.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include <QImage>
#include <QSize>

#include "imagekit/KitError.h"

namespace kit {

using Bytes = std::span<const uint8_t>;

// Checks the size against the limits, then allocates a 32-bit picture: Format_ARGB32 when
// `alpha`, Format_RGB32 otherwise.
KitError allocateImage(int width, int height, bool alpha, const KitLimits& limits, QImage* out);

// While it lives, allocateImage on this thread makes no picture: it notes the size asked for in
// *size and fails with Unsupported, so a decode stops once the size is known.
class SizeProbeScope {
public:
    explicit SizeProbeScope(QSize* size);
    ~SizeProbeScope();
    SizeProbeScope(const SizeProbeScope&) = delete;
    SizeProbeScope& operator=(const SizeProbeScope&) = delete;

private:
    QSize* m_outer;
};

// True when width x height fits the limits (both positive).
KitError checkSize(int64_t width, int64_t height, const KitLimits& limits);

// The source row or column that the nearest-pixel resampling takes for index i of `to` from `from`.
inline int nearestSource(int i, int from, int to)
{
    return static_cast<int>(int64_t(i) * from / to);
}

// The picture as opaque RGB32, composited over white where it has alpha.
QImage flattenOnWhite(const QImage& image);

// True when some pixel is not fully opaque.
bool hasTransparency(const QImage& image);

class ByteReader {
public:
    explicit ByteReader(Bytes data) : m_data(data) {}
    size_t size() const { return m_data.size(); }
    size_t pos() const { return m_pos; }
    size_t remaining() const { return m_data.size() - m_pos; }
    bool seek(size_t pos)
    {
        if (pos > m_data.size())
            return false;
        m_pos = pos;
        return true;
    }
    bool skip(size_t n) { return n <= remaining() ? (m_pos += n, true) : false; }
    bool u8(uint8_t* v)
    {
        if (remaining() < 1)
            return false;
        *v = m_data[m_pos++];
        return true;
    }
    bool u16(uint16_t* v)
    {
        if (remaining() < 2)
            return false;
        *v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool u32(uint32_t* v)
    {
        if (remaining() < 4)
            return false;
        const uint8_t* p = m_data.data() + m_pos;
        *v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        m_pos += 4;
        return true;
    }
    bool i16(int16_t* v)
    {
        uint16_t u;
        if (!u16(&u))
            return false;
        *v = static_cast<int16_t>(u);
        return true;
    }
    bool i32(int32_t* v)
    {
        uint32_t u;
        if (!u32(&u))
            return false;
        *v = static_cast<int32_t>(u);
        return true;
    }
    const uint8_t* ptr() const { return m_data.data() + m_pos; }
    const uint8_t* at(size_t pos) const { return m_data.data() + pos; }

private:
    Bytes m_data;
    size_t m_pos = 0;
};

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>* out) : m_out(out) {}
    void u8(uint8_t v) { m_out->push_back(v); }
    void u16(uint16_t v)
    {
        m_out->push_back(static_cast<uint8_t>(v));
        m_out->push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        m_out->insert(m_out->end(), b, b + n);
    }
    void fill(uint8_t v, size_t n) { m_out->insert(m_out->end(), n, v); }
    size_t size() const { return m_out->size(); }
    void put32At(size_t pos, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            (*m_out)[pos + i] = static_cast<uint8_t>(v >> (8 * i));
    }

private:
    std::vector<uint8_t>* m_out;
};

// Decoders: fill *out with a Format_RGB32 or Format_ARGB32 picture.
KitError decodeJpeg(Bytes data, const KitLimits& limits, QImage* out);
// A JPEG decoded at the smallest DCT scale (n/8) that still covers the size *target gives for
// the full size (an invalid size: full scale; an empty one: no pixels, *out stays null);
// *fullSize gets the full size. Every size is of the picture turned upright.
KitError decodeJpegReduced(Bytes data, const KitLimits& limits, const std::function<QSize(QSize)>* target,
                           QImage* out, QSize* fullSize);
// The eighths of the smallest scale whose size covers minWidth x minHeight.
int jpegScaleEighths(int width, int height, int minWidth, int minHeight);
// The full upright size from a JPEG header, without decoding.
bool peekJpegSize(Bytes data, QSize* fullSize);
// The EXIF orientation of a JPEG (1 to 8): how its stored rows turn to stand upright; 1 without
// a readable tag. The decoders turn the pixels, and give and take sizes of the upright picture.
int jpegOrientation(Bytes data);
KitError decodePng(Bytes data, const KitLimits& limits, QImage* out);
// As decodeJpegReduced's contract, but a PNG that libpng can give row by row comes out at the
// target size itself (each pixel the nearest of the source, as nearestSource picks it) when
// that is smaller; anything else is decoded whole.
KitError decodePngReduced(Bytes data, const KitLimits& limits, const std::function<QSize(QSize)>* target,
                          QImage* out, QSize* fullSize);
KitError decodeGif(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeBmp(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeIco(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeTiff(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeTga(Bytes data, const KitLimits& limits, QImage* out);
KitError decodePcx(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeWbmp(Bytes data, const KitLimits& limits, QImage* out);
KitError decodeJpeg2000(Bytes data, bool j2kCodestream, const KitLimits& limits, QImage* out);
KitError decodeWmf(Bytes data, const KitLimits& limits, QImage* out);

// Encoders take a Format_RGB32 or Format_ARGB32 picture and append to *out.
constexpr int kJpegQuality = 75;
KitError encodeJpeg(const QImage& image, int quality, std::vector<uint8_t>* out);
KitError encodePng(const QImage& image, std::vector<uint8_t>* out);
KitError encodeGif(const QImage& image, std::vector<uint8_t>* out);
KitError encodeBmp(const QImage& image, std::vector<uint8_t>* out);
KitError encodeIco(const QImage& image, std::vector<uint8_t>* out);
KitError encodeTiff(const QImage& image, std::vector<uint8_t>* out);
KitError encodeTga(const QImage& image, std::vector<uint8_t>* out);
KitError encodePcx(const QImage& image, std::vector<uint8_t>* out);
KitError encodeWbmp(const QImage& image, std::vector<uint8_t>* out);
KitError encodeJpeg2000(const QImage& image, bool j2kCodestream, std::vector<uint8_t>* out);

// The largest file each encoder above writes, headers included, for a picture of at most `pixels`
// pixels whose sides are at most `side` pixels: the worst case of its coding, as noise gives it.
int64_t maxEncodedJpeg(int64_t pixels, int64_t side);
int64_t maxEncodedPng(int64_t pixels, int64_t side);
int64_t maxEncodedGif(int64_t pixels, int64_t side);
int64_t maxEncodedBmp(int64_t pixels, int64_t side);
int64_t maxEncodedIco(int64_t pixels, int64_t side);
int64_t maxEncodedTiff(int64_t pixels, int64_t side);
int64_t maxEncodedTga(int64_t pixels, int64_t side);
int64_t maxEncodedPcx(int64_t pixels, int64_t side);
int64_t maxEncodedWbmp(int64_t pixels, int64_t side);
int64_t maxEncodedJpeg2000(int64_t pixels, int64_t side);

// DIB without its file header (as inside an ICO or a metafile record). `icon` halves the stored
// height and applies the AND mask that follows the colour bits.
KitError decodeDib(Bytes data, bool icon, const KitLimits& limits, QImage* out);

} // namespace kit
