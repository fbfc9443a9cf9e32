// Exports of an album of photos as current cameras write them: 12 and 20 Mpx JPEGs at quality 97
// with a sensor's grain, 10 to 25 MB each, exported with thumbnails and the export size limit
// 800 x 600 (web pages: thumbnail and shown size of each; photo album: each shrunk to the limit).
// The peak memory of each export in a process of its own, in one thread and on all cores,
// against the export's target, 64 MB + 64 MB per thread; for comparison, in the same run, the
// peak of a process that only starts and of one that decodes one such photo whole. Prints the
// time of each export too, for information.
//
// CAMERA_BENCH_PICTURES (default 8).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "BenchAlbum.h"
#include "ExportMeasure.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitX = 800, kLimitY = 600;
constexpr int kCameraQuality = 97;

// A scene of smooth light with a sensor's grain in every channel: at quality 97 the grain is
// what fills the file, as in a camera's photo.
QImage MakePhoto(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t state = 2463534242u + uint32_t(seed) * 2654435761u;
    const auto grain = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state & 127) - 64;
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = std::clamp(60 + x * 140 / width + seed * 9 + grain(), 0, 255);
            const int g = std::clamp(90 + y * 120 / height + grain(), 0, 255);
            const int b = std::clamp(200 - (x + y) * 120 / (width + height) + grain(), 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// The photos, 12 Mpx (4000 x 3000) and 20 Mpx (5472 x 3648) in turn, written by a few threads.
std::vector<BenchPicture> MakePhotos(const std::string& folder, int count)
{
    std::vector<BenchPicture> photos(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        photos[size_t(i)] = {folder + "/IMG_" + std::to_string(1000 + i) + ".JPG", IMGFMT_JPG};
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&, t] {
            for (int i = t; i < count; i += threads) {
                const bool large = i % 2 == 1;
                const QImage photo = MakePhoto(large ? 5472 : 4000, large ? 3648 : 3000, i);
                if (!photo.save(QString::fromStdString(photos[size_t(i)].path), "JPG", kCameraQuality))
                    std::fprintf(stderr, "cannot write %s\n", photos[size_t(i)].path.c_str());
            }
        });
    for (std::thread& w : writers)
        w.join();
    return photos;
}

// The baselines' probes: a process that only starts, and one that decodes a photo whole.
int IdleProbe()
{
    std::printf("%ld\n", PeakKiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The photo album's title pictures are drawn with fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0)
        return IdleProbe();
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0)
        return DecodeProbe(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--probe") == 0) {
        // Both exports under the size limit; the thumbnails keep their default bounds.
        theEnvSetting.m_nExportMaxX = kLimitX;
        theEnvSetting.m_nExportMaxY = kLimitY;
        return ExportProbe(argv[2], argv[3], argv[4], kLimitX, kLimitY);
    }

    const int count = BenchEnvInt("CAMERA_BENCH_PICTURES", 8);
    const int cores = std::max(1, QThread::idealThreadCount());
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::fprintf(stderr, "Making %d camera photos in %s ...\n", count, base.c_str());
    fs::create_directories(base + "/photos");
    const std::vector<BenchPicture> photos = MakePhotos(base + "/photos", count);
    std::uintmax_t smallest = UINTMAX_MAX, largest = 0;
    for (const BenchPicture& p : photos) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(p.path, ec);
        smallest = std::min(smallest, ec ? 0 : size);
        largest = std::max(largest, ec ? 0 : size);
    }
    const std::string album = base + "/album.www";
    if (!CreateBenchAlbum(album, photos)) {
        std::fprintf(stderr, "cannot save the album\n");
        return 1;
    }

    const long idle = ProbePeakKiB(argv[0], {"--idle"});
    long decoded = -1;
    for (size_t i = 0; i < std::min<size_t>(2, photos.size()); ++i)
        decoded = std::max(decoded, ProbePeakKiB(argv[0], {"--decode", QString::fromStdString(photos[i].path)}));
    std::printf("cores: %d; %d photos of 12 and 20 Mpx at quality %d, %.1f to %.1f MB each; thumbnails and the "
                "limit %dx%d\n",
                cores, count, kCameraQuality, smallest / 1e6, largest / 1e6, kLimitX, kLimitY);
    std::printf("baselines: a process that only starts %.1f MB; one photo decoded whole %.1f MB\n", idle / 1024.0,
                decoded / 1024.0);
    std::printf("%-12s %7s %9s %9s %9s %11s %13s\n", "export", "threads", "seconds", "peak_MB", "target_MB",
                "peak/target", "peak/decoded");
    bool within = idle > 0 && decoded > 0;
    for (const int threads : {1, cores}) {
        setenv("TESSAVO_THREADS", std::to_string(threads).c_str(), 1);
        const long target = (64 + 64 * long(threads)) * 1024;
        for (const char* kind : {"web", "photo-album"}) {
            const std::string out = base + "/out";
            RemoveBenchFolder(out);
            long peak = -1;
            const double seconds = Seconds([&] { peak = ProbeExportPeakKiB(argv[0], kind, album, out); });
            within = within && peak > 0 && peak < target;
            std::printf("%-12s %7d %9.2f %9.1f %9.1f %11.2f %13.2f\n", kind, threads, seconds, peak / 1024.0,
                        target / 1024.0, double(peak) / double(target), double(peak) / double(decoded));
            std::fflush(stdout);
        }
    }
    RemoveBenchFolder(base + "/out");
    std::printf("target: every peak below 64 MB + 64 MB per thread: %s\n", within ? "met" : "NOT MET");
    return within ? 0 : 2;
}
