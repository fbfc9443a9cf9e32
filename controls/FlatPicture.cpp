#include "controls/FlatPicture.h"

#include <cctype>

#include <QPainter>

#include "controls/OlePicture.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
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

QImage LoadThroughKit(const std::string& path)
{
    int format = -1;
    if (!IsKitConvertedExtension(path) || !ImageFormatFromExtension(path, &format))
        return {};
    KitImage kit;
    if (!kit.Load(path, format))
        return {};
    QImage bitmap = kit.MakeBitmap(); // opaque, transparent parts over white
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return {};
    return bitmap;
}

} // namespace

QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device)
{
    COlePicture holder;
    if (!holder.LoadFromFile(path))
        return LoadThroughKit(path);
    const QSize size = holder.GetImageSize(device);
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // A metafile measured on a device of high dpi can outgrow the limit it was read under.
    if (CheckKitLimits(size.width(), size.height(), KitLimits()) != KitError::None)
        return {};
    // The allocation is checked, so that a picture too large for memory leaves the previous one
    // on screen.
    QImage flat(size, QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.fill(Qt::white);
    QPainter painter(&flat);
    holder.Render(painter, QRect(QPoint(0, 0), size));
    painter.end();
    return flat;
}
