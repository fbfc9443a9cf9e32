// The GUI application that the picture fuzz targets need: metafile text uses the font database.
// Include it in exactly one file of a fuzz target.
#pragma once

#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

inline void ensureApplication()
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

// fontconfig keeps a little memory per font pattern it matches, out of the program's reach.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
