// PNG through libpng's simplified interface (it keeps its own error recovery, so no setjmp here).
#include <cstring>
#include <vector>

#include <QImage>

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

KitError decodePng(Bytes data, const KitLimits& limits, QImage* out)
{
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
        return KitError::NotThisFormat;
    PngImageOwner owner;
    png_image& png = owner.image;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return classify(png.message);
    // Deflate shrinks data at most about 1032 to 1: a file too small for even one bit per
    // pixel is cut off, and is refused before the picture is allocated.
    const uint64_t leastRaw = uint64_t(png.height) * (1 + (uint64_t(png.width) + 7) / 8);
    if (uint64_t(data.size()) * 1032 < leastRaw)
        return KitError::Truncated;
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    QImage image;
    if (KitError e = allocateImage(static_cast<int>(std::min<png_uint_32>(png.width, INT32_MAX)),
                                   static_cast<int>(std::min<png_uint_32>(png.height, INT32_MAX)),
                                   alpha, limits, &image);
        e != KitError::None)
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

} // namespace kit
