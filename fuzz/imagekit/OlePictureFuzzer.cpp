// Feeds arbitrary bytes to the picture holder's loader (content detection, BMP/GIF/JPEG/ICO,
// placeable WMF, EMF through SVG) and renders what loads.
#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "controls/OlePicture.h"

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
