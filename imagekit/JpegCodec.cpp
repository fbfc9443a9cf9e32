// JPEG through libjpeg-turbo, decoding straight into the picture's scanlines.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QImage>
#include <QSize>

#include <jpeglib.h>
#include <jerror.h>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_XRGB;
#endif

constexpr int kMaxScans = 1000; // progressive files with more scans are refused (decode bomb)

// Plain data only: the setjmp functions below must have no object with a destructor in scope.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    bool inputEnded;           // the decoder hit the end of the data
    JDIMENSION scanlineAtEnd; // output_scanline when it did
};

void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    if (level < 0 && cinfo->is_decompressor && err->pub.msg_code == JWRN_JPEG_EOF &&
        !err->inputEnded) {
        err->inputEnded = true;
        err->scanlineAtEnd = reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline;
    }
}

void onProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = JERR_BAD_PROGRESSION;
        (*cinfo->err->error_exit)(cinfo);
    }
}

bool memoryError(int code)
{
    return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
}

void initErrors(JpegErrorManager* err)
{
    jpeg_std_error(&err->pub);
    err->pub.error_exit = onError;
    err->pub.emit_message = onMessage;
    err->inputEnded = false;
    err->scanlineAtEnd = 0;
}

// Owns the decompressor once created.
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};
    jpeg_progress_mgr progress{};
    bool created = false;
    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

struct Compressor {
    jpeg_compress_struct cinfo{};
    JpegErrorManager err{};
    unsigned char* buffer = nullptr; // from jpeg_mem_dest, malloc'd
    unsigned long size = 0;
    bool created = false;
    ~Compressor()
    {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

// Reads the header. Returns false on a library error.
bool readHeader(Decompressor* d, const uint8_t* data, size_t size, int64_t maxMemory)
{
    if (setjmp(d->err.jump))
        return false;
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->cinfo.mem->max_memory_to_use = static_cast<long>(maxMemory);
    d->progress.progress_monitor = onProgress;
    d->cinfo.progress = &d->progress;
    jpeg_mem_src(&d->cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d->cinfo, TRUE);
    return true;
}

// Starts decompression at eighths/8 of the full size. Returns false on a library error.
bool startDecode(Decompressor* d, int eighths)
{
    if (setjmp(d->err.jump))
        return false;
    const bool cmyk = d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK;
    d->cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
    d->cinfo.scale_num = static_cast<unsigned>(eighths);
    d->cinfo.scale_denom = 8;
    jpeg_start_decompress(&d->cinfo);
    return true;
}

KitError failure(const Decompressor& d)
{
    return memoryError(d.err.pub.msg_code) ? KitError::OverLimit
           : d.err.inputEnded              ? KitError::Truncated
                                           : KitError::InvalidData;
}

// Reads scanlines into rows[0..count) until count are read or the picture ends: the number
// read, or -1 on a library error.
int readRows(Decompressor* d, JSAMPROW* rows, int count)
{
    if (setjmp(d->err.jump))
        return -1;
    j_decompress_ptr c = &d->cinfo;
    int got = 0;
    while (got < count && c->output_scanline < c->output_height) {
        const JDIMENSION n = jpeg_read_scanlines(c, rows + got, JDIMENSION(count - got));
        if (n == 0)
            break;
        got += int(n);
    }
    return got;
}

bool finishDecode(Decompressor* d)
{
    if (setjmp(d->err.jump))
        return false;
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

// CMYK rows as the decoder gives them (Adobe files store them inverted) turned into RGB32, in
// place: each pixel keeps its four bytes.
void cmykToRgb(uint8_t* row, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        uint8_t* p = row + 4 * x;
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        *reinterpret_cast<QRgb*>(p) = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Reads a 16-bit or 32-bit value of an EXIF block in its byte order.
struct ExifReader {
    Bytes data;
    bool bigEndian;
    bool has(size_t at, size_t n) const { return at <= data.size() && n <= data.size() - at; }
    uint32_t u16(size_t at) const
    {
        return bigEndian ? uint32_t(data[at] << 8 | data[at + 1]) : uint32_t(data[at + 1] << 8 | data[at]);
    }
    uint32_t u32(size_t at) const
    {
        return bigEndian ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
    }
};

// The orientation tag of the first directory of an EXIF block (its TIFF header onwards).
int tiffOrientation(Bytes tiff)
{
    constexpr uint32_t kOrientationTag = 0x0112, kShort = 3;
    if (tiff.size() < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M'))
        return 1;
    const ExifReader r{tiff, tiff[0] == 'M'};
    if (r.u16(2) != 42)
        return 1;
    const size_t directory = r.u32(4);
    if (!r.has(directory, 2))
        return 1;
    const uint32_t entries = r.u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + size_t(12) * i;
        if (!r.has(entry, 12))
            break;
        if (r.u16(entry) != kOrientationTag)
            continue;
        const uint32_t value = r.u16(entry + 8);
        return r.u16(entry + 2) == kShort && r.u32(entry + 4) >= 1 && value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

// Where the decoded pixel (x, y) of a sw x sh picture goes in the upright picture, for the
// EXIF orientations 2 to 8 (5 to 8 swap the sides).
struct Orienter {
    int orientation;
    int sw, sh;
    uint8_t* bits;
    size_t stride;

    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits + stride * size_t(y)); }

    // Places `count` decoded rows from row y0 on, each `rowBytes` apart from `band`.
    void place(const uint8_t* band, size_t rowBytes, int y0, int count) const
    {
        if (orientation <= 4) {
            for (int i = 0; i < count; ++i) {
                const auto* src = reinterpret_cast<const QRgb*>(band + rowBytes * size_t(i));
                const int y = y0 + i;
                QRgb* dst = line(orientation == 2 ? y : sh - 1 - y);
                if (orientation == 4)
                    std::copy(src, src + sw, dst);
                else
                    std::reverse_copy(src, src + sw, dst);
            }
            return;
        }
        // Each decoded column becomes a row; the band gives `count` neighbouring pixels of it.
        const bool rowsForward = orientation == 5 || orientation == 6;
        const bool columnsForward = orientation == 5 || orientation == 8;
        for (int x = 0; x < sw; ++x) {
            QRgb* dst = line(rowsForward ? x : sw - 1 - x);
            for (int i = 0; i < count; ++i) {
                const QRgb p = reinterpret_cast<const QRgb*>(band + rowBytes * size_t(i))[x];
                dst[columnsForward ? y0 + i : sh - 1 - (y0 + i)] = p;
            }
        }
    }
};

bool runCompress(Compressor* c, const uint8_t* bits, size_t stride, int width, int height,
                 int quality)
{
    if (setjmp(c->err.jump))
        return false;
    jpeg_create_compress(&c->cinfo);
    c->created = true;
    jpeg_mem_dest(&c->cinfo, &c->buffer, &c->size);
    c->cinfo.image_width = static_cast<JDIMENSION>(width);
    c->cinfo.image_height = static_cast<JDIMENSION>(height);
    c->cinfo.input_components = 4;
    c->cinfo.in_color_space = kRgb32Space;
    jpeg_set_defaults(&c->cinfo);
    jpeg_set_quality(&c->cinfo, quality, TRUE);
    jpeg_start_compress(&c->cinfo, TRUE);
    while (c->cinfo.next_scanline < c->cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(bits + stride * c->cinfo.next_scanline);
        jpeg_write_scanlines(&c->cinfo, &row, 1);
    }
    jpeg_finish_compress(&c->cinfo);
    return true;
}

} // namespace

int jpegScaleEighths(int width, int height, int minWidth, int minHeight)
{
    // The decoder rounds scaled sides up.
    for (int n = 1; n < 8; ++n)
        if ((int64_t(width) * n + 7) / 8 >= minWidth && (int64_t(height) * n + 7) / 8 >= minHeight)
            return n;
    return 8;
}

int jpegOrientation(Bytes data)
{
    constexpr uint8_t kApp1 = 0xE1, kStartOfScan = 0xDA, kEndOfImage = 0xD9;
    size_t pos = 2;
    while (pos + 4 <= data.size()) {
        if (data[pos] != 0xFF)
            return 1;
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // no length
            pos += 2;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            return 1;
        const size_t length = size_t(data[pos + 2]) << 8 | data[pos + 3];
        if (length < 2 || length > data.size() - pos - 2)
            return 1;
        static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == kApp1 && length >= 2 + sizeof kExif &&
            std::equal(kExif, kExif + sizeof kExif, data.begin() + pos + 4))
            return tiffOrientation(data.subspan(pos + 4 + sizeof kExif, length - 2 - sizeof kExif));
        pos += 2 + length;
    }
    return 1;
}

KitError decodeJpeg(Bytes data, const KitLimits& limits, QImage* out)
{
    return decodeJpegReduced(data, limits, nullptr, out, nullptr);
}

KitError decodeJpegReduced(Bytes data, const KitLimits& limits, const std::function<QSize(QSize)>* target,
                           QImage* out, QSize* fullSize)
{
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8)
        return KitError::NotThisFormat;
    Decompressor d;
    initErrors(&d.err);
    d.cinfo.err = &d.err.pub;
    if (!readHeader(&d, data.data(), data.size(), limits.maxBytes))
        return failure(d);
    const int64_t w = d.cinfo.image_width, h = d.cinfo.image_height;
    if (w * h > limits.maxPixels)
        return KitError::OverLimit;
    // Sizes given and asked for are of the upright picture; the decoder works on the stored one.
    const int orientation = jpegOrientation(data);
    const bool turned = orientation >= 5;
    const QSize upright = turned ? QSize(int(h), int(w)) : QSize(int(w), int(h));
    int eighths = 8;
    if (target && *target) {
        const QSize wanted = (*target)(upright);
        if (wanted.isValid() && wanted.isEmpty()) {
            // The caller needs only the size.
            *out = QImage();
            if (fullSize)
                *fullSize = upright;
            return KitError::None;
        }
        if (wanted.isValid()) {
            const QSize stored = turned ? wanted.transposed() : wanted;
            eighths = jpegScaleEighths(int(w), int(h), stored.width(), stored.height());
        }
    }
    if (!startDecode(&d, eighths))
        return failure(d);
    const int sw = int(d.cinfo.output_width), sh = int(d.cinfo.output_height);
    QImage image;
    if (KitError e = allocateImage(turned ? sh : sw, turned ? sw : sh, false, limits, &image); e != KitError::None)
        return e;
    const bool cmyk = d.cinfo.out_color_space == JCS_CMYK;
    const bool inverted = d.cinfo.saw_Adobe_marker;
    // Upright pictures are decoded straight into their rows; others a band of rows at a time.
    constexpr int kBandRows = 16;
    const Orienter orienter{orientation, sw, sh, image.bits(), size_t(image.bytesPerLine())};
    const size_t rowBytes = size_t(sw) * 4;
    std::vector<uint8_t> band(orientation == 1 ? 0 : rowBytes * kBandRows);
    JSAMPROW rows[kBandRows];
    for (int y = 0; y < sh;) {
        const int n = std::min(kBandRows, sh - y);
        for (int i = 0; i < n; ++i)
            rows[i] = orientation == 1 ? orienter.bits + orienter.stride * size_t(y + i) : band.data() + rowBytes * size_t(i);
        const int got = readRows(&d, rows, n);
        if (got < 0)
            return failure(d);
        if (got == 0)
            break;
        if (cmyk)
            for (int i = 0; i < got; ++i)
                cmykToRgb(rows[i], JDIMENSION(sw), inverted);
        if (orientation != 1)
            orienter.place(band.data(), rowBytes, y, got);
        y += got;
    }
    if (d.cinfo.output_scanline < d.cinfo.output_height || !finishDecode(&d))
        return failure(d);
    // Data that ran out before the last row of blocks means a cut-off file; a file that lacks
    // only its end marker still counts as whole.
    const JDIMENSION blockRows = JDIMENSION(d.cinfo.max_v_samp_factor * d.cinfo.min_DCT_scaled_size);
    if (d.err.inputEnded && d.err.scanlineAtEnd + blockRows < d.cinfo.output_height)
        return KitError::Truncated;
    *out = std::move(image);
    if (fullSize)
        *fullSize = upright;
    return KitError::None;
}

bool peekJpegSize(Bytes data, QSize* fullSize)
{
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    Decompressor d;
    initErrors(&d.err);
    d.cinfo.err = &d.err.pub;
    if (!readHeader(&d, data.data(), data.size(), KitLimits().maxBytes))
        return false;
    const QSize stored(int(d.cinfo.image_width), int(d.cinfo.image_height));
    *fullSize = jpegOrientation(data) >= 5 ? stored.transposed() : stored;
    return true;
}

KitError encodeJpeg(const QImage& image, int quality, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const QImage flat = flattenOnWhite(image);
    if (flat.isNull())
        return KitError::OutOfMemory;
    Compressor c;
    initErrors(&c.err);
    c.cinfo.err = &c.err.pub;
    if (!runCompress(&c, flat.constBits(), static_cast<size_t>(flat.bytesPerLine()), flat.width(),
                     flat.height(), quality))
        return KitError::EncodeFailed;
    out->insert(out->end(), c.buffer, c.buffer + c.size);
    return KitError::None;
}

int64_t maxEncodedJpeg(int64_t pixels, int64_t side)
{
    // The codec's own worst case, 6 bytes a pixel of the picture padded to whole 16 x 16 blocks
    // (as for unsubsampled colour at the highest quality, above what quality 75 can give), and
    // its allowance for the headers.
    return 6 * (pixels + 30 * side + 225) + 2048;
}

} // namespace kit
