#include "controls/FlatPicture.h"

#include <cctype>

#include <QPainter>

#include "controls/OlePicture.h"
#include "imagekit/ImageFormat.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"

namespace {

// Extensions the picture holder refuses that the image kit reads.
bool IsKitConvertedExtension(const std::string& path)
{
    std::string ext = GetFileExtension(path);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "pcx" || ext == "png" || ext == "tga" || ext == "tif" || ext == "tiff";
}

// The picture over white in its own pixels: a picture as large as the limits allow has no room
// for a second copy.
QImage FlattenInPlace(QImage image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    if (image.format() != QImage::Format_ARGB32)
        return image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p), inv = 255 - a;
            line[x] = qRgb((qRed(p) * a + 255 * inv + 127) / 255, (qGreen(p) * a + 255 * inv + 127) / 255,
                           (qBlue(p) * a + 255 * inv + 127) / 255);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QImage LoadThroughKit(const std::string& path, KitError* error, const KitImage::TargetSize& shown,
                      QSize* naturalSize)
{
    int format = -1;
    if (!ImageFormatFromExtension(path, &format))
        return {};
    KitImage kit;
    if (!(shown ? kit.LoadReduced(path, format, shown) : kit.Load(path, format))) {
        *error = kit.GetLastError();
        return {};
    }
    if (shown && !ResampleToShownSize(kit, shown)) {
        *error = kit.GetLastError();
        return {};
    }
    *naturalSize = kit.GetSourceSize();
    QImage bitmap = kit.GetImage(); // shared: the kit's copy goes with it
    kit.Destroy();
    bitmap = FlattenInPlace(std::move(bitmap)); // opaque, transparent parts over white
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return {};
    return bitmap;
}

} // namespace

QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device, KitError* error,
                       const KitImage::TargetSize& shown, QSize* naturalSize)
{
    KitError ignored;
    KitError& why = error ? *error : ignored;
    why = KitError::None;
    QSize natural;
    QSize& size = naturalSize ? *naturalSize : natural;
    size = QSize();
    COlePicture holder;
    if (!holder.LoadFromFile(path, shown)) {
        why = holder.GetLastError();
        return IsKitConvertedExtension(path) ? LoadThroughKit(path, &why, shown, &size) : QImage();
    }
    const QSize full = holder.GetSourceSize(device);
    if (full.width() <= 0 || full.height() <= 0) {
        why = KitError::EmptyImage;
        return {};
    }
    // A metafile measured on a device of high dpi can outgrow the limit it was read under.
    if (KitError e = CheckKitLimits(full.width(), full.height(), KitLimits()); e != KitError::None) {
        why = e;
        return {};
    }
    size = full;
    QImage raster = holder.TakeRaster();
    if (!raster.isNull())
        return FlattenInPlace(std::move(raster));
    QSize drawn = shown ? shown(full) : QSize();
    if (!drawn.isValid() || drawn.isEmpty() || drawn.width() > full.width() || drawn.height() > full.height())
        drawn = full;
    // The allocation is checked, so that a picture too large for memory is reported, not drawn
    // into nothing.
    QImage flat(drawn, QImage::Format_RGB32);
    if (flat.isNull()) {
        why = KitError::OutOfMemory;
        return {};
    }
    flat.fill(Qt::white);
    QPainter painter(&flat);
    holder.Render(painter, QRect(QPoint(0, 0), drawn));
    painter.end();
    return flat;
}

bool IsPictureTooLarge(KitError error)
{
    return error == KitError::OverLimit || error == KitError::OutOfMemory;
}

QString PictureTooLargeMessage(const std::string& path, KitError error, const std::string& overLimitText,
                               const std::string& outOfMemoryText)
{
    const std::string name = FileNamePart(path);
    QString text = QString::fromLocal8Bit(error == KitError::OutOfMemory ? outOfMemoryText : overLimitText);
    const QString shownName = QString::fromLocal8Bit(name.data(), qsizetype(name.size()));
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at < 0)
        return shownName + QStringLiteral(": ") + text; // a cause alone, as the export's table holds it
    text.replace(at, 2, shownName);
    return text;
}
