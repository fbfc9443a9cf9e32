// webexport_driver <album.www> <folder>: exports the album's web pages into folder, headless.
// Exit code 0 when the export ran to its end, 1 when it did not, 2 for a usage error.
#include <cstdio>

#include <QCoreApplication>

#include "HeadlessExport.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <album.www> <folder>\n", argv[0]);
        return 2;
    }
    const HeadlessExportResult result = RunHeadlessExport(argv[1], argv[2]);
    for (const std::string& message : result.messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    if (!result.loaded) {
        std::fprintf(stderr, "cannot read the album %s\n", argv[1]);
        return 1;
    }
    if (!result.exported) {
        std::fprintf(stderr, "the export did not run to its end\n");
        return 1;
    }
    return 0;
}
