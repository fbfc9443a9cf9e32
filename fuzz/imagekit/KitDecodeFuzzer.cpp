// Feeds arbitrary bytes to one decoder of the image kit (KIT_FORMAT), then round-trips what
// decoded through an encoder of the same format where the kit has one.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "fuzz/imagekit/FuzzGuiApplication.h"
#include "imagekit/KitImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (KIT_FORMAT == IMGFMT_WMF)
        ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (KIT_FORMAT == IMGFMT_WMF)
        ensureApplication();
    KitLimits limits;
    limits.maxPixels = 4 << 20;
    limits.maxBytes = 64 << 20;
    KitImage image;
    image.SetLimits(limits);
    // Read to be made smaller too: the JPEG's DCT scales and the PNG's rows.
    if (image.DecodeReduced(data, size, KIT_FORMAT, [](QSize full) { return full / 3; }) && image.IsValid() &&
        (image.GetWidth() <= 0 || image.GetHeight() <= 0))
        abort();
    if (!image.Decode(data, size, KIT_FORMAT))
        return 0;
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        abort(); // a decoded picture always has a size
    if (image.GetWidth() * int64_t(image.GetHeight()) <= 4096) {
        std::vector<uint8_t> out;
        if (image.Encode(&out, KIT_FORMAT)) {
            KitImage back;
            if (!back.Decode(out.data(), out.size(), KIT_FORMAT))
                abort(); // what the kit writes it reads back
        }
    }
    return 0;
}
