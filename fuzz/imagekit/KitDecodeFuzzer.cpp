// Feeds arbitrary bytes to one decoder of the image kit (KIT_FORMAT), then round-trips what
// decoded through an encoder of the same format where the kit has one.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "imagekit/KitImage.h"

namespace {
void ensureApplication()
{
    // Metafile text needs the font database of a GUI application.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = nullptr; // never destroyed: it must outlive every static
    if (!app && !QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = new QGuiApplication(argc, argv);
        // The font machinery keeps what it sets up on first use; do that before the inputs,
        // so that it is not taken for a leak of one of them.
        QImage warm(32, 16, QImage::Format_RGB32);
        QPainter painter(&warm);
        painter.drawText(0, 12, QStringLiteral("Warm"));
    }
}
} // namespace

// fontconfig keeps a little memory per font pattern it matches, out of the program's reach.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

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
