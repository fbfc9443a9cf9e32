// PNG through libpng's simplified interface (it keeps its own error recovery), and row by row
// through its own interface for pictures read only to be made smaller.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <QImage>
#include <QSize>

#include <png.h>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr png_uint_32 kArgb32Layout = PNG_FORMAT_BGRA;
#else
constexpr png_uint_32 kArgb32Layout = PNG_FORMAT_ARGB;
#endif

struct PngImageOwner {
    png_image image{};
    PngImageOwner() { image.version = PNG_IMAGE_VERSION; }
    ~PngImageOwner() { png_image_free(&image); }
};

KitError classify(const char* message)
{
    if (std::strstr(message, "Read Error") || std::strstr(message, "Not enough") ||
        std::strstr(message, "EOF") || std::strstr(message, "end of"))
        return KitError::Truncated;
    if (std::strstr(message, "memory") || std::strstr(message, "too large") ||
        std::strstr(message, "exceeds"))
        return KitError::OverLimit;
    return KitError::InvalidData;
}

} // namespace

namespace {

// The header as the whole decode reads it: size, alpha, and the refusals that come before any
// pixel is allocated (over the limits first, then data too short to hold the picture).
KitError readPngHeader(Bytes data, const KitLimits& limits, PngImageOwner* owner)
{
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
        return KitError::NotThisFormat;
    // A size over the limits is the answer even for a file that ends after its header.
    if (data.size() >= 24 && std::memcmp(data.data() + 12, "IHDR", 4) == 0) {
        auto be32 = [&](size_t at) {
            return int64_t(data[at]) << 24 | int64_t(data[at + 1]) << 16 | int64_t(data[at + 2]) << 8 | data[at + 3];
        };
        if (checkSize(be32(16), be32(20), limits) == KitError::OverLimit)
            return KitError::OverLimit;
    }
    png_image& png = owner->image;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return classify(png.message);
    if (KitError e = checkSize(png.width, png.height, limits); e != KitError::None)
        return e;
    // Deflate shrinks data at most about 1032 to 1: a file too small for even one bit per
    // pixel is cut off, and is refused before the picture is allocated.
    const uint64_t leastRaw = uint64_t(png.height) * (1 + (uint64_t(png.width) + 7) / 8);
    if (uint64_t(data.size()) * 1032 < leastRaw)
        return KitError::Truncated;
    return KitError::None;
}

// ---- Row by row, for pictures read only to be made smaller. libpng's own interface gives the
// same pixels as the simplified one where neither changes gamma: 8 bits or fewer per sample,
// not interlaced, no gamma other than sRGB's.

struct PngRows {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Bytes data;
    size_t pos = 8; // the signature is read already
    char message[160] = {};
    ~PngRows() { png_destroy_read_struct(&png, &info, nullptr); }
};

void onRowsError(png_structp png, png_const_charp message)
{
    auto* rows = static_cast<PngRows*>(png_get_error_ptr(png));
    std::snprintf(rows->message, sizeof rows->message, "%s", message);
    png_longjmp(png, 1);
}

void onRowsWarning(png_structp, png_const_charp) {}

void readRowsData(png_structp png, png_bytep out, size_t length)
{
    auto* rows = static_cast<PngRows*>(png_get_io_ptr(png));
    if (length > rows->data.size() - rows->pos)
        png_error(png, "Read Error");
    std::memcpy(out, rows->data.data() + rows->pos, length);
    rows->pos += length;
}

// Reads the header and sets the reader up to give 32-bit rows in the picture's layout; false
// when the picture is not one this reader gives the simplified interface's pixels for (or on a
// library error, with its message).
bool startRows(PngRows* r)
{
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    png_set_read_fn(r->png, r, readRowsData);
    png_set_sig_bytes(r->png, 8);
    png_read_info(r->png, r->info);
    if (png_get_bit_depth(r->png, r->info) > 8 || png_get_interlace_type(r->png, r->info) != PNG_INTERLACE_NONE)
        return false;
    png_fixed_point gamma = 0;
    if (!png_get_valid(r->png, r->info, PNG_INFO_sRGB) && png_get_gAMA_fixed(r->png, r->info, &gamma)) {
        // The simplified interface leaves a gamma within 5% of sRGB's as it is.
        const int64_t ratio = (int64_t(gamma) * 11 + 2) / 5;
        if (ratio < 95000 || ratio > 105000)
            return false;
    }
    png_set_expand(r->png);
    png_set_gray_to_rgb(r->png);
    const bool alpha = png_get_valid(r->png, r->info, PNG_INFO_tRNS) ||
                       (png_get_color_type(r->png, r->info) & PNG_COLOR_MASK_ALPHA);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(r->png);
    if (!alpha)
        png_set_filler(r->png, 0xFF, PNG_FILLER_AFTER);
#else
    if (alpha)
        png_set_swap_alpha(r->png);
    else
        png_set_filler(r->png, 0xFF, PNG_FILLER_BEFORE);
#endif
    png_read_update_info(r->png, r->info);
    return png_get_rowbytes(r->png, r->info) == size_t(png_get_image_width(r->png, r->info)) * 4;
}

bool readRow(PngRows* r, uint8_t* row)
{
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    png_read_row(r->png, row, nullptr);
    return true;
}

// The picture at width x height, each pixel the nearest of the source, as KitImage::Resample
// takes it. False when the file needs the whole decode; *error tells a failure of the data.
bool decodePngRows(Bytes data, bool alpha, QSize size, const KitLimits& limits, QImage* out, KitError* error)
{
    PngRows r;
    r.data = data;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onRowsError, onRowsWarning);
    if (!r.png || !(r.info = png_create_info_struct(r.png)))
        return false;
    if (!startRows(&r)) {
        if (r.message[0])
            *error = classify(r.message);
        return false;
    }
    const int srcW = int(png_get_image_width(r.png, r.info)), srcH = int(png_get_image_height(r.png, r.info));
    QImage image;
    if (KitError e = allocateImage(size.width(), size.height(), alpha, limits, &image); e != KitError::None) {
        *error = e;
        return false;
    }
    std::vector<uint8_t> row(size_t(srcW) * 4);
    std::vector<int> columns(static_cast<size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columns[size_t(x)] = nearestSource(x, srcW, size.width());
    int next = 0; // the next row of the picture to fill
    // Every row is read, so a cut-off file fails as it does whole.
    for (int y = 0; y < srcH; ++y) {
        if (!readRow(&r, row.data())) {
            *error = classify(r.message);
            return false;
        }
        const auto* src = reinterpret_cast<const QRgb*>(row.data());
        for (; next < size.height() && nearestSource(next, srcH, size.height()) == y; ++next) {
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(next));
            for (int x = 0; x < size.width(); ++x)
                dst[x] = src[columns[size_t(x)]];
        }
    }
    *out = std::move(image);
    return true;
}

} // namespace

KitError decodePng(Bytes data, const KitLimits& limits, QImage* out)
{
    return decodePngReduced(data, limits, nullptr, out, nullptr);
}

KitError decodePngReduced(Bytes data, const KitLimits& limits, const std::function<QSize(QSize)>* target,
                          QImage* out, QSize* fullSize)
{
    PngImageOwner owner;
    if (KitError e = readPngHeader(data, limits, &owner); e != KitError::None)
        return e;
    png_image& png = owner.image;
    const QSize full(int(png.width), int(png.height));
    if (fullSize)
        *fullSize = full;
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (target && *target) {
        const QSize wanted = (*target)(full);
        if (wanted.isValid() && wanted.isEmpty()) {
            *out = QImage(); // the caller needs only the size
            return KitError::None;
        }
        if (wanted.isValid() && wanted.width() <= full.width() && wanted.height() <= full.height() && wanted != full) {
            KitError error = KitError::None;
            if (decodePngRows(data, alpha, wanted, limits, out, &error) || error != KitError::None)
                return error;
        }
    }
    QImage image;
    if (KitError e = allocateImage(full.width(), full.height(), alpha, limits, &image); e != KitError::None)
        return e;
    png.format = kArgb32Layout;
    // Opaque pictures come out with alpha 255, which is what RGB32 keeps in the unused byte.
    if (!png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr))
        return classify(png.message);
    *out = std::move(image);
    return KitError::None;
}

KitError encodePng(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const bool alpha = image.hasAlphaChannel();
    const QImage src = alpha ? image.convertToFormat(QImage::Format_ARGB32)
                             : image.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return KitError::OutOfMemory;
    PngImageOwner owner;
    png_image& png = owner.image;
    png.width = static_cast<png_uint_32>(src.width());
    png.height = static_cast<png_uint_32>(src.height());
    png.format = alpha ? kArgb32Layout : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, src.constBits(), src.bytesPerLine(),
                                   nullptr))
        return KitError::EncodeFailed;
    const size_t start = out->size();
    out->resize(start + size);
    if (!png_image_write_to_memory(&png, out->data() + start, &size, 0, src.constBits(),
                                   src.bytesPerLine(), nullptr)) {
        out->resize(start);
        return KitError::EncodeFailed;
    }
    out->resize(start + size);
    return KitError::None;
}

int64_t maxEncodedPng(int64_t pixels, int64_t side)
{
    // Rows of 4 bytes a pixel (with alpha) and a filter byte; libpng's own bounds of deflate and
    // of its chunks around it.
    const int64_t raw = 4 * pixels + side;
    const int64_t compressed = PNG_ZLIB_MAX_SIZE(raw);
    return 8 + 25 + 16 + 44 + 12 + 12 + 12 * (compressed / PNG_ZBUF_SIZE + 1) + compressed;
}

} // namespace kit
