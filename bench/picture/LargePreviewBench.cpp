// A camera-sized panorama (240 Mpx, a JPEG of about 4 MB) shown where the editor shows pictures
// small: the property pane's picture and the image preview's fitted picture. Each is measured in
// a process of its own (time of the show, peak resident memory), against a baseline in the same
// run: bare libjpeg-turbo decoding the file at the smallest DCT scale that covers the shown size
// and taking the nearest pixel down to it. Targets: time within 3x of the baseline; peak memory
// above an idle process never more than one whole decoded picture (and, in fact, near the
// baseline's). For information it also prints the preview opened at 100 % (a whole decode), the
// Convert Images of the picture to BMP, and one whole decode through the kit.
//
// LARGE_PREVIEW_WIDTH / _HEIGHT (default 20000 x 12000), LARGE_PREVIEW_RUNS (default 3; the
// best time and the largest peak of the runs are taken).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <jpeglib.h>

#include "BareJpeg.h"
#include "editor/explorer/ImagePreviewDlg.h"
#include "editor/propform/PropertyFormView.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/ConvertImages.h"

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Written row by row, so making the picture never holds it whole: a sky over land with a little
// texture, which compresses as a real panorama does.
bool MakePanorama(const std::string& path, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const int sky = y * 255 / height;
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = uint8_t(sky);
            row[size_t(x) * 3 + 1] = uint8_t((x * 255 / width + y / 64) & 255);
            row[size_t(x) * 3 + 2] = uint8_t(((x / 397 + y / 389) * 13) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// ---- the probes: each prints "seconds peakKiB width height"

int Probe(int argc, char** argv)
{
    const std::string kind = argv[2];
    const std::string path = argc > 3 ? argv[3] : std::string();
    QElapsedTimer clock;
    QSize shown;
    if (kind == "idle") {
        clock.start();
    } else if (kind == "bare") {
        const int tw = std::atoi(argv[4]), th = std::atoi(argv[5]);
        clock.start();
        const std::vector<uint8_t> in = ReadAll(path);
        std::vector<uint8_t> pixels, out;
        int w = 0, h = 0, fullW = 0, fullH = 0;
        BareDecode(in, &pixels, &w, &h, [&](int, int, int* x, int* y) { *x = tw; *y = th; }, &fullW, &fullH);
        BareNearest(pixels, w, h, tw, th, &out);
        shown = QSize(tw, th);
    } else if (kind == "kit-whole") {
        clock.start();
        KitImage image;
        image.Load(path, IMGFMT_JPG);
        shown = QSize(image.GetWidth(), image.GetHeight());
    } else if (kind == "pane") {
        Album album;
        album.NewAlbum();
        CPropertyFormView pane(nullptr, &album);
        pane.show();
        clock.start();
        pane.ShowPreview(path);
        shown = pane.PictureRect().size();
    } else if (kind == "preview-fit" || kind == "preview-open") {
        // Fitted: stepped to from a small picture with Fit Window chosen, as a user looks through
        // a folder. Opened: the dialog starts at 100 %, which shows the picture's own pixels.
        const bool fit = kind == "preview-fit";
        const std::string small = fit ? argv[4] : std::string();
        clock.start();
        CImagePreviewDlg dialog(fit ? std::vector<std::string>{small, path} : std::vector<std::string>{path}, 0);
        dialog.resize(1600, 1000);
        dialog.show();
        if (fit) {
            dialog.OnFitWindow();
            clock.restart();
            dialog.ShowImage(1);
        }
        shown = dialog.Picture().size();
    } else if (kind == "convert-bmp") {
        QTemporaryDir out;
        ConvertTarget target;
        target.folder = out.path().toStdString();
        target.extension = "bmp";
        target.format = IMGFMT_BMP;
        clock.start();
        ConvertImageFiles({path}, target);
    } else {
        return 2;
    }
    std::printf("%.3f %ld %d %d\n", clock.nsecsElapsed() / 1e9, PeakKiB(), shown.width(), shown.height());
    return 0;
}

struct Figures {
    double seconds = 1e9;
    long peakKiB = 0;
    QSize shown;
    bool ok = false;
};

Figures Run(const char* program, const QStringList& arguments, int runs)
{
    Figures f;
    for (int i = 0; i < runs; ++i) {
        QProcess probe;
        probe.start(QString::fromLocal8Bit(program), QStringList{"--probe"} + arguments);
        if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
            return f;
        double seconds = 0;
        long peak = 0;
        int w = 0, h = 0;
        if (std::sscanf(probe.readAllStandardOutput().constData(), "%lf %ld %d %d", &seconds, &peak, &w, &h) != 4)
            return f;
        f.seconds = std::min(f.seconds, seconds);
        f.peakKiB = std::max(f.peakKiB, peak);
        f.shown = QSize(w, h);
        f.ok = true;
    }
    return f;
}

void Row(const char* name, const Figures& f, long idleKiB)
{
    std::printf("%-28s %9.3f s  peak %8.1f MiB  (+%8.1f MiB over idle)  %dx%d\n", name, f.seconds,
                f.peakKiB / 1024.0, (f.peakKiB - idleKiB) / 1024.0, f.shown.width(), f.shown.height());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(argc, argv);

    const int width = EnvInt("LARGE_PREVIEW_WIDTH", 20000), height = EnvInt("LARGE_PREVIEW_HEIGHT", 12000);
    const int runs = EnvInt("LARGE_PREVIEW_RUNS", 3);
    QTemporaryDir dir;
    const std::string big = QDir(dir.path()).filePath("panorama.jpg").toStdString();
    const std::string small = QDir(dir.path()).filePath("small.jpg").toStdString();
    if (!MakePanorama(big, width, height) || !MakePanorama(small, 640, 480)) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    const QString bigArg = QString::fromStdString(big);
    const double wholeMiB = double(width) * height * 4 / (1 << 20);
    std::printf("picture: %dx%d JPEG of %.2f MB; one whole decoded picture: %.1f MiB; best of %d runs\n\n", width,
                height, QFile(bigArg).size() / 1e6, wholeMiB, runs);

    const char* self = argv[0];
    const Figures idle = Run(self, {"idle"}, 1);
    const Figures pane = Run(self, {"pane", bigArg}, runs);
    const Figures fit = Run(self, {"preview-fit", bigArg, QString::fromStdString(small)}, runs);
    if (!idle.ok || !pane.ok || !fit.ok) {
        std::fprintf(stderr, "a probe failed\n");
        return 1;
    }
    const auto bare = [&](QSize size) {
        return Run(self, {"bare", bigArg, QString::number(size.width()), QString::number(size.height())}, runs);
    };
    const Figures paneBase = bare(pane.shown);
    const Figures fitBase = bare(fit.shown);
    const Figures open = Run(self, {"preview-open", bigArg}, 1);
    const Figures convert = Run(self, {"convert-bmp", bigArg}, 1);
    const Figures whole = Run(self, {"kit-whole", bigArg}, 1);

    Row("idle process", idle, idle.peakKiB);
    Row("baseline for the pane", paneBase, idle.peakKiB);
    Row("property pane's picture", pane, idle.peakKiB);
    Row("baseline for the preview", fitBase, idle.peakKiB);
    Row("preview's fitted picture", fit, idle.peakKiB);
    std::printf("\nfor information:\n");
    Row("kit: one whole decode", whole, idle.peakKiB);
    Row("preview opened at 100 %", open, idle.peakKiB);
    Row("Convert Images to BMP", convert, idle.peakKiB);

    const long wholeKiB = long(wholeMiB * 1024);
    const auto verdict = [&](const char* name, const Figures& f, const Figures& base) {
        const double ratio = f.seconds / base.seconds;
        const long over = f.peakKiB - idle.peakKiB;
        const bool ok = ratio <= 3.0 && over <= wholeKiB;
        std::printf("%-26s time %.2fx the baseline (target <= 3x); memory +%.1f MiB, baseline +%.1f MiB "
                    "(target <= %.1f MiB): %s\n",
                    name, ratio, over / 1024.0, (base.peakKiB - idle.peakKiB) / 1024.0, wholeMiB, ok ? "met" : "MISSED");
        return ok;
    };
    std::printf("\n");
    const bool paneOk = verdict("property pane's picture:", pane, paneBase);
    const bool fitOk = verdict("preview's fitted picture:", fit, fitBase);
    return paneOk && fitOk ? 0 : 1;
}
