/*
 * Loads a picture from bytes, a file or a built-in resource, and paints it. The bytes decide the
 * route: bitmap formats are decoded to one QImage, while the two metafile kinds keep a parsed
 * player that draws on demand. Each load frees the old picture before storing a new one, so at
 * most one of the three holders is set and the size and paint methods simply ask which. Every
 * accepted picture also gets a HIMETRIC size, though only metafiles are measured by it afterwards.
 */
#include "controls/OlePicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QPaintDevice>
#include <QPainter>

#include "imagekit/EmfDocument.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "imagekit/WmfPlayer.h"
#include "platform/Resources.h"

namespace {

constexpr int kDefaultDpi = 96;

// Computes a * b / c in 64 bits, rounded to nearest with halves away from zero; a zero divisor
// gives -1. The rounding is done on magnitudes and the sign put back last. 1000 HIMETRIC at 96
// dpi: (96000 + 1270) / 2540 = 38 pixels.
int mulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = a * b;
    const int64_t q = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>((product < 0) != (c < 0) ? -q : q);
}

} // namespace

int HimetricToPixels(int himetric, int dpi)
{
    return mulDiv(himetric, dpi, 2540);
}

bool ResampleToShownSize(KitImage& image, const KitImage::TargetSize& shown)
{
    const QSize wanted = shown(image.GetSourceSize());
    const QSize held(image.GetWidth(), image.GetHeight());
    // Returning true here means there was nothing to do: no usable target size, a target larger
    // than the held picture on either axis, or one already met. A picture is therefore never
    // enlarged.
    if (!wanted.isValid() || wanted.isEmpty() || wanted.width() > held.width() || wanted.height() > held.height() ||
        wanted == held)
        return true;
    return image.Resample(wanted.width(), wanted.height());
}

// These are defaulted here rather than in the header because unique_ptr needs the complete
// WmfPlayer and EmfDocument types to destroy them, and the header only declares those.
COlePicture::COlePicture() = default;
COlePicture::~COlePicture() = default;
COlePicture::COlePicture(COlePicture&& other) noexcept = default;
COlePicture& COlePicture::operator=(COlePicture&& other) noexcept = default;

void COlePicture::Free()
{
    // The limits and the last error are left alone, so SetLimits holds for later loads and a
    // caller can still ask why one failed.
    m_raster = QImage();
    m_rasterSource = QSize();
    m_wmf.reset();
    m_emf.reset();
    m_himetric = QSize();
}

bool COlePicture::IsLoaded() const
{
    return !m_raster.isNull() || m_wmf || m_emf;
}

bool COlePicture::LoadFromResource(int id)
{
    // Built-in pictures are our own drawings (SVG or PNG), accepted whatever their format.
    const QString path = ResourcePicturePath("image", id);
    Free();
    if (path.isEmpty())
        return false;
    QImage image(path);
    if (image.isNull())
        return false;
    m_raster = image.convertToFormat(QImage::Format_ARGB32);
    // Nothing is reduced on this path, so the source size equals the held size.
    m_rasterSource = m_raster.size();
    m_himetric = QSize(mulDiv(m_raster.width(), 2540, kDefaultDpi),
                       mulDiv(m_raster.height(), 2540, kDefaultDpi));
    return true;
}

bool COlePicture::LoadFromFile(const std::string& path, const KitImage::TargetSize& shown)
{
    std::vector<uint8_t> bytes;
    m_error = ReadPictureFile(path, MaxPictureFileBytes(m_limits), &bytes);
    // The && keeps the held picture when reading fails: LoadFromData, which starts by freeing it,
    // is then not reached.
    return m_error == KitError::None && LoadFromData(bytes.data(), bytes.size(), &shown);
}

QImage COlePicture::TakeRaster()
{
    QImage raster = std::move(m_raster);
    // Moving the image out leaves its sizes behind, so the rest is cleared too. A held metafile is
    // also released by this call, although null is returned.
    Free();
    return raster;
}

bool COlePicture::LoadFromData(const QByteArray& data)
{
    return LoadFromData(reinterpret_cast<const uint8_t*>(data.constData()),
                        static_cast<size_t>(data.size()));
}

bool COlePicture::LoadFromData(const uint8_t* data, size_t size, const KitImage::TargetSize* shown)
{
    Free();
    m_error = KitError::None;
    const int format = DetectImageFormat(data, size);
    switch (format) {
    case IMGFMT_BMP:
    case IMGFMT_GIF:
    case IMGFMT_JPG:
    case IMGFMT_ICO: {
        KitImage image;
        image.SetLimits(m_limits);
        // Both the pointer and the function behind it are tested, since LoadFromFile passes the
        // address of its argument even when that is an empty function.
        const bool decoded = shown && *shown ? image.DecodeReduced(data, size, format, *shown)
                                             : image.Decode(data, size, format);
        if (!decoded) {
            m_error = image.GetLastError();
            return false;
        }
        // The reduced decode may stop above the wanted size; this step brings it down to exactly
        // that size.
        if (shown && *shown && !ResampleToShownSize(image, *shown)) {
            m_error = image.GetLastError();
            return false;
        }
        m_rasterSource = image.GetSourceSize();
        m_raster = image.GetImage();
        // Raster pictures measure their pixels at the screen's 96 dpi.
        m_himetric = QSize(mulDiv(m_raster.width(), 2540, kDefaultDpi),
                           mulDiv(m_raster.height(), 2540, kDefaultDpi));
        return true;
    }
    case IMGFMT_WMF: {
        // The player stays local until every check has passed, so a refused metafile leaves the
        // holder empty.
        auto player = std::make_unique<WmfPlayer>();
        // Only placeable metafiles carry the size the loader needs.
        if (!player->Load(data, size) || !player->IsPlaceable()) {
            m_error = player->IsPlaceable() ? player->GetLastError() : KitError::Unsupported;
            return false;
        }
        if (!WithinLimits(player->SizeHimetric()))
            return false;
        // The size is read before the move, after which player is null.
        m_himetric = player->SizeHimetric();
        m_wmf = std::move(player);
        return true;
    }
    case IMGFMT_EMF: {
        auto document = std::make_unique<EmfDocument>();
        if (!document->Load(data, size)) {
            m_error = KitError::InvalidData;
            return false;
        }
        if (!WithinLimits(document->SizeHimetric()))
            return false;
        m_himetric = document->SizeHimetric();
        m_emf = std::move(document);
        return true;
    }
    default:
        m_error = KitError::UnknownFormat;
        return false;
    }
}

bool COlePicture::WithinLimits(const QSize& himetric)
{
    // A metafile is drawn into a bitmap of its size by the viewers; one larger than the kit
    // decodes is refused like an unreadable picture rather than drawn into a bitmap that cannot
    // be had.
    if (CheckKitLimits(HimetricToPixels(himetric.width(), kDefaultDpi),
                       HimetricToPixels(himetric.height(), kDefaultDpi), m_limits) != KitError::OverLimit)
        return true;
    m_error = KitError::OverLimit;
    return false;
}

QSize COlePicture::GetSourceSize(const QPaintDevice* device) const
{
    return m_raster.isNull() ? GetImageSize(device) : m_rasterSource;
}

QSize COlePicture::GetImageSize(const QPaintDevice* device) const
{
    if (!IsLoaded())
        return QSize(0, 0);
    // A raster picture is as many pixels as it holds on any device; only metafiles scale
    // with the device's dpi.
    if (!m_raster.isNull())
        return m_raster.size();
    const int dpiX = device ? device->logicalDpiX() : kDefaultDpi;
    const int dpiY = device ? device->logicalDpiY() : kDefaultDpi;
    return QSize(HimetricToPixels(m_himetric.width(), dpiX),
                 HimetricToPixels(m_himetric.height(), dpiY));
}

bool COlePicture::Render(QPainter& painter, const QRect& rect) const
{
    if (!IsLoaded())
        return false;
    QRect target = rect;
    // Only a zero-sized rectangle at the origin is replaced by the natural size; one placed
    // elsewhere is passed on as it is.
    if (target.isNull() && target.topLeft() == QPoint(0, 0))
        target = QRect(QPoint(0, 0), GetImageSize(painter.device()));
    if (!m_raster.isNull()) {
        painter.save();
        // Scaling takes the nearest pixel instead of smoothing; save and restore keep this hint
        // from leaking into the caller's painter.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(target), m_raster);
        painter.restore();
        return true;
    }
    if (m_wmf)
        return m_wmf->Play(painter, QRectF(target));
    // The raster and WMF cases have returned and IsLoaded was true, so m_emf is set here.
    return m_emf->Render(painter, QRectF(target));
}
