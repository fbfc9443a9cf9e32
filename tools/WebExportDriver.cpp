// webexport_driver [--photo-album] <album.www> <folder>: exports the album's web pages (or its
// photo album) into folder, headless.
// Exit code 0 when the export ran to its end, 1 when it did not, 2 for a usage error.
#include <cstdio>
#include <cstring>

#include <QGuiApplication>

#include "HeadlessExport.h"
#include "platform/FileSizeSignal.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    const bool photoAlbum = argc == 4 && std::strcmp(argv[1], "--photo-album") == 0;
    // A GUI application, as the editor runs the exports under one: metafiles and the photo
    // album's title pictures are drawn with fonts. No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && !photoAlbum) {
        std::fprintf(stderr, "usage: %s [--photo-album] <album.www> <folder>\n", argv[0]);
        return 2;
    }
    char** args = argv + (photoAlbum ? 2 : 1);
    const HeadlessExportResult result = RunHeadlessExport(
        args[0], args[1], photoAlbum ? HeadlessExportKind::PhotoAlbum : HeadlessExportKind::WebPages);
    for (const std::string& message : result.messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    if (!result.loaded) {
        std::fprintf(stderr, "cannot read the album %s\n", args[0]);
        return 1;
    }
    if (!result.exported) {
        std::fprintf(stderr, "the export did not run to its end\n");
        return 1;
    }
    return 0;
}
