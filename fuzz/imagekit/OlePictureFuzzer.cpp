// Feeds arbitrary bytes to the picture holder's loader (content detection, BMP/GIF/JPEG/ICO,
// placeable WMF, EMF through SVG) and renders what loads.
#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "controls/OlePicture.h"
#include "fuzz/imagekit/FuzzGuiApplication.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    COlePicture picture;
    KitLimits limits;
    limits.maxPixels = 4 << 20;
    limits.maxBytes = 64 << 20;
    picture.SetLimits(limits);
    if (!picture.LoadFromData(data, size))
        return 0;
    QImage target(64, 48, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    picture.Render(painter, QRect(0, 0, 64, 48));
    return 0;
}
