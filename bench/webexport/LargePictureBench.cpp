// Exports of an album of very large pictures (a stitched panorama's size), half JPEG and half
// PNG, in one thread and on all cores: the peak memory of each export in a process of its own,
// against a baseline measured in the same run, the peak of a process that decodes one of those
// pictures whole through the image kit. The web export converts every PNG at full size and makes
// thumbnails; the photo album shrinks every picture to its limit. Target: an export's peak at
// most the baseline + 64 MB + 64 MB per thread (small work per thread, at most one full-size
// picture at a time). Prints the time of each export too, for information.
//
// LARGE_BENCH_PICTURES (default 8), LARGE_BENCH_WIDTH / _HEIGHT (10000 x 8000); the photo
// album's limit is 1600 x 1200.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "BenchAlbum.h"
#include "ExportMeasure.h"
#include "imagekit/KitImage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitX = 1600, kLimitY = 1200;

// A smooth picture with gentle structure, as a panorama of sky and land is: it compresses as a
// real one does, so a PNG of it stays a few megabytes.
QImage MakePanorama(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int sky = y * 255 / height;
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((sky + seed * 40) & 255, (x * 255 / width + y / 64) & 255, ((x / 97 + y / 89) * 13) & 255);
    }
    return image;
}

// The pictures, JPEG and PNG in turn, each written by a thread of its own.
std::vector<BenchPicture> MakePictures(const std::string& folder, int count, int width, int height)
{
    std::vector<BenchPicture> pictures(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool jpeg = i % 2 == 0;
        pictures[size_t(i)] = {folder + "/Panorama" + std::to_string(i) + (jpeg ? ".jpg" : ".png"),
                               jpeg ? IMGFMT_JPG : IMGFMT_PNG};
    }
    // Two at a time: each takes some hundreds of megabytes while it is made.
    for (int i = 0; i < count; i += 2) {
        std::vector<std::thread> writers;
        for (int j = i; j < std::min(count, i + 2); ++j)
            writers.emplace_back([&, j] {
                const BenchPicture& p = pictures[size_t(j)];
                if (!KitImage(MakePanorama(width, height, j)).Save(p.path, p.format))
                    std::fprintf(stderr, "cannot write %s\n", p.path.c_str());
            });
        for (std::thread& w : writers)
            w.join();
    }
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    // The photo album's title pictures are drawn with fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0)
        return DecodeProbe(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--probe") == 0)
        return ExportProbe(argv[2], argv[3], argv[4], kLimitX, kLimitY);

    const int count = BenchEnvInt("LARGE_BENCH_PICTURES", 8);
    const int width = BenchEnvInt("LARGE_BENCH_WIDTH", 10000);
    const int height = BenchEnvInt("LARGE_BENCH_HEIGHT", 8000);
    const int cores = std::max(1, QThread::idealThreadCount());
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::fprintf(stderr, "Making %d pictures of %dx%d in %s ...\n", count, width, height, base.c_str());
    fs::create_directories(base + "/pictures");
    const std::vector<BenchPicture> pictures = MakePictures(base + "/pictures", count, width, height);
    const std::string album = base + "/album.www";
    if (!CreateBenchAlbum(album, pictures)) {
        std::fprintf(stderr, "cannot save the album\n");
        return 1;
    }

    // The larger of one JPEG and one PNG decoded whole.
    long baseline = -1;
    for (size_t i = 0; i < std::min<size_t>(2, pictures.size()); ++i)
        baseline = std::max(baseline, ProbePeakKiB(argv[0], {"--decode", QString::fromStdString(pictures[i].path)}));
    std::printf("cores: %d; %d pictures of %dx%d (JPEG and PNG) in 4 folders; one picture decoded whole: %.1f MB\n",
                cores, count, width, height, baseline / 1024.0);
    std::printf("%-12s %7s %9s %9s %9s %7s\n", "export", "threads", "seconds", "peak_MB", "bound_MB", "ratio");
    bool within = baseline > 0;
    for (const int threads : {1, cores}) {
        setenv("TESSAVO_THREADS", std::to_string(threads).c_str(), 1);
        const long bound = baseline + (64 + 64 * long(threads)) * 1024;
        for (const char* kind : {"web", "photo-album"}) {
            const std::string out = base + "/out";
            RemoveBenchFolder(out);
            long peak = -1;
            const double seconds = Seconds([&] { peak = ProbeExportPeakKiB(argv[0], kind, album, out); });
            within = within && peak > 0 && peak <= bound;
            std::printf("%-12s %7d %9.2f %9.1f %9.1f %7.2f\n", kind, threads, seconds, peak / 1024.0, bound / 1024.0,
                        double(peak) / double(baseline));
            std::fflush(stdout);
        }
    }
    RemoveBenchFolder(base + "/out");
    std::printf("target: every peak at most one picture decoded whole + 64 MB + 64 MB per thread: %s\n",
                within ? "met" : "NOT MET");
    return within ? 0 : 2;
}
