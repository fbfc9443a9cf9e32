// JPEG through libjpeg-turbo, decoding straight into the picture's scanlines.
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

// Reads every scanline into rows of `stride` bytes starting at `bits`. CMYK data goes through
// `cmykRow` (width x 4 bytes) and is converted.
bool readScanlines(Decompressor* d, uint8_t* bits, size_t stride, uint8_t* cmykRow, bool inverted)
{
    if (setjmp(d->err.jump))
        return false;
    j_decompress_ptr c = &d->cinfo;
    while (c->output_scanline < c->output_height) {
        uint8_t* row = bits + stride * c->output_scanline;
        JSAMPROW target = cmykRow ? cmykRow : row;
        if (jpeg_read_scanlines(c, &target, 1) != 1)
            return false;
        if (cmykRow) {
            auto* out = reinterpret_cast<QRgb*>(row);
            for (JDIMENSION x = 0; x < c->output_width; ++x) {
                int cc = cmykRow[4 * x], m = cmykRow[4 * x + 1], y = cmykRow[4 * x + 2],
                    k = cmykRow[4 * x + 3];
                if (!inverted) {
                    cc = 255 - cc;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                out[x] = qRgb(cc * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(c);
    return true;
}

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
    int eighths = 8;
    if (target && *target) {
        const QSize wanted = (*target)(QSize(int(w), int(h)));
        if (wanted.isValid() && wanted.isEmpty()) {
            // The caller needs only the size.
            *out = QImage();
            if (fullSize)
                *fullSize = QSize(int(w), int(h));
            return KitError::None;
        }
        if (wanted.isValid())
            eighths = jpegScaleEighths(int(w), int(h), wanted.width(), wanted.height());
    }
    if (!startDecode(&d, eighths))
        return failure(d);
    QImage image;
    if (KitError e = allocateImage(static_cast<int>(d.cinfo.output_width),
                                   static_cast<int>(d.cinfo.output_height), false, limits, &image);
        e != KitError::None)
        return e;
    std::vector<uint8_t> cmykRow;
    const bool cmyk = d.cinfo.out_color_space == JCS_CMYK;
    if (cmyk)
        cmykRow.resize(size_t(d.cinfo.output_width) * 4);
    if (!readScanlines(&d, image.bits(), static_cast<size_t>(image.bytesPerLine()),
                       cmyk ? cmykRow.data() : nullptr, d.cinfo.saw_Adobe_marker))
        return failure(d);
    // Data that ran out before the last row of blocks means a cut-off file; a file that lacks
    // only its end marker still counts as whole.
    const JDIMENSION blockRows = JDIMENSION(d.cinfo.max_v_samp_factor * d.cinfo.min_DCT_scaled_size);
    if (d.err.inputEnded && d.err.scanlineAtEnd + blockRows < d.cinfo.output_height)
        return KitError::Truncated;
    *out = std::move(image);
    if (fullSize)
        *fullSize = QSize(int(w), int(h));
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
    *fullSize = QSize(int(d.cinfo.image_width), int(d.cinfo.image_height));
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

} // namespace kit
