#include "controls/FlatPicture.h"

#include <cctype>

#include <QPainter>

#include "controls/OlePicture.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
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

QImage LoadThroughKit(const std::string& path, KitError* error)
{
    int format = -1;
    if (!ImageFormatFromExtension(path, &format))
        return {};
    KitImage kit;
    if (!kit.Load(path, format)) {
        *error = kit.GetLastError();
        return {};
    }
    QImage bitmap = kit.MakeBitmap(); // opaque, transparent parts over white
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return {};
    return bitmap;
}

} // namespace

QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device, KitError* error)
{
    KitError ignored;
    KitError& why = error ? *error : ignored;
    why = KitError::None;
    COlePicture holder;
    if (!holder.LoadFromFile(path)) {
        why = holder.GetLastError();
        return IsKitConvertedExtension(path) ? LoadThroughKit(path, &why) : QImage();
    }
    const QSize size = holder.GetImageSize(device);
    if (size.width() <= 0 || size.height() <= 0) {
        why = KitError::EmptyImage;
        return {};
    }
    // A metafile measured on a device of high dpi can outgrow the limit it was read under.
    if (KitError e = CheckKitLimits(size.width(), size.height(), KitLimits()); e != KitError::None) {
        why = e;
        return {};
    }
    // The allocation is checked, so that a picture too large for memory is reported, not drawn
    // into nothing.
    QImage flat(size, QImage::Format_RGB32);
    if (flat.isNull()) {
        why = KitError::OutOfMemory;
        return {};
    }
    flat.fill(Qt::white);
    QPainter painter(&flat);
    holder.Render(painter, QRect(QPoint(0, 0), size));
    painter.end();
    return flat;
}

bool IsPictureTooLarge(KitError error)
{
    return error == KitError::OverLimit || error == KitError::OutOfMemory;
}

QString PictureTooLargeMessage(const std::string& path, KitError error)
{
    const std::string name = FileNamePart(path);
    return QString::fromLocal8Bit(name.data(), qsizetype(name.size())) + QStringLiteral(": ") +
           QString::fromLatin1(DescribeKitError(error));
}
