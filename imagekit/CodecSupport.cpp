/*
 * Decoders get their picture memory from allocateImage, which applies the limits and may first
 * enter the gate for large pictures. A SizeProbeScope turns that same call into a size query
 * through a pointer kept per thread, so a probe on one thread does not disturb decoding on
 * another. The other helpers answer for transparency and remove it, for formats that cannot store
 * it.
 */
#include "imagekit/CodecSupport.h"

#include "imagekit/LargePictureGate.h"

namespace kit {

KitError checkSize(int64_t width, int64_t height, const KitLimits& limits)
{
    if (width <= 0 || height <= 0)
        return KitError::InvalidData;
    // The sides are capped before they are multiplied, which bounds the product.
    if (width > limits.maxSide || height > limits.maxSide)
        return KitError::OverLimit;
    if (width * height > limits.maxPixels)
        return KitError::OverLimit;
    return KitError::None;
}

namespace {
thread_local QSize* t_sizeProbe = nullptr;
} // namespace

// The previous probe is kept and put back by the destructor, so scopes can nest but must end in
// reverse order.
SizeProbeScope::SizeProbeScope(QSize* size) : m_outer(t_sizeProbe) { t_sizeProbe = size; }
SizeProbeScope::~SizeProbeScope() { t_sizeProbe = m_outer; }

KitError allocateImage(int width, int height, bool alpha, const KitLimits& limits, QImage* out)
{
    if (t_sizeProbe) {
        // Only the first size asked for is noted, and only if *size was invalid beforehand, as a
        // default QSize is. The limits are not applied to it.
        if (!t_sizeProbe->isValid())
            *t_sizeProbe = QSize(width, height);
        return KitError::Unsupported;
    }
    if (KitError e = checkSize(width, height, limits); e != KitError::None)
        return e;
    // The gate is entered before the memory is taken, at 4 bytes a pixel, and not again when this
    // hold is already set.
    if (LargePictureHold* hold = CurrentLargePictureHold();
        hold && !*hold && int64_t(width) * height * 4 > kLargePictureBytes)
        *hold = EnterLargePictureGate();
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return KitError::OutOfMemory;
    *out = std::move(image);
    return KitError::None;
}

bool hasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    // Recurses once at most, since the converted copy has the format tested for. Straight alpha
    // leaves a single layout to scan.
    if (image.format() != QImage::Format_ARGB32)
        return hasTransparency(image.convertToFormat(QImage::Format_ARGB32));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// A picture that is RGB32 already comes back as it is. The result is null when memory runs out, so
// callers must test it.
QImage flattenOnWhite(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    const QImage src = image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32);
    QImage dst(src.width(), src.height(), QImage::Format_RGB32);
    if (dst.isNull())
        return dst;
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* outLine = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x];
            const int a = qAlpha(p);
            if (a == 255) {
                outLine[x] = p;
                continue;
            }
            const int inv = 255 - a;
            // Adding 127 rounds to the nearest value: red 200 at alpha 128 gives (25600 + 32385 +
            // 127) / 255 = 227, and alpha 0 gives 255.
            outLine[x] = qRgb((qRed(p) * a + 255 * inv + 127) / 255,
                              (qGreen(p) * a + 255 * inv + 127) / 255,
                              (qBlue(p) * a + 255 * inv + 127) / 255);
        }
    }
    return dst;
}

} // namespace kit
