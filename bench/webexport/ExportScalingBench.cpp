// The web export and the photo-album export (export limit 1024 x 768) of generated JPEG albums,
// in one thread and on all cores, against a baseline in the same run that does only the
// unavoidable picture work with libjpeg-turbo directly: a decode at the smallest DCT scale that
// covers the target, the nearest-pixel resample, an encode at quality 75, and a plain copy of
// each picture that is not made smaller. The photo album's baseline also encodes one black title
// picture per folder and copies the viewer, which every photo album must carry. Prints the ratio
// export / baseline, pictures per second and the peak memory of the export in a process of its own.
//
// EXPORT_BENCH_PICTURES (default 200), EXPORT_BENCH_RUNS (best of, default 2; short cases run
// more often),
// EXPORT_BENCH_SIZES ("3000x2000,1024x768").
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include "BareJpeg.h"
#include "BenchAlbum.h"
#include "HeadlessExport.h"
#include "ExportMeasure.h"
#include "model/EnvSetting.h"
#include "model/ViewerProgram.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kThumbMax = 150;
constexpr int kLimitX = 1024, kLimitY = 768;
constexpr int kFolders = 5; // the root and its four folders, one title picture each

// ---- The baseline: its picture work is bare libjpeg-turbo (BareJpeg), its files plain reads and copies. ----
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

void CopyPlain(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

// Runs work(i) for i in [0, count) on `threads` threads.
void Spread(int count, int threads, const std::function<void(int)>& work)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = t; i < count; i += threads)
                work(i);
        });
    for (std::thread& w : workers)
        w.join();
}

void WebBaseline(const std::vector<BenchPicture>& pictures, const std::string& out, int threads)
{
    fs::create_directories(out + "/files/image");
    fs::create_directories(out + "/files/thumbnail");
    Spread(int(pictures.size()), threads, [&](int i) {
        const std::string& path = pictures[size_t(i)].path;
        std::vector<uint8_t> pixels, thumb;
        int w, h, fw, fh;
        auto bounds = [](int fw, int fh, int* tw, int* th) {
            *tw = fw >= fh ? kThumbMax : std::max(1, int(double(fw) / fh * kThumbMax));
            *th = fw >= fh ? std::max(1, int(double(fh) / fw * kThumbMax)) : kThumbMax;
        };
        if (BareDecode(ReadBytes(path), &pixels, &w, &h, bounds, &fw, &fh)) {
            int tw, th;
            bounds(fw, fh, &tw, &th);
            BareNearest(pixels, w, h, tw, th, &thumb);
            BareEncodeToFile(thumb.data(), tw, th, out + "/files/thumbnail/thumbnail" + std::to_string(i) + ".jpg");
        }
        CopyPlain(path, out + "/files/image/" + LowerCaseFileName(fs::path(path).filename().string()));
    });
}

void PhotoBaseline(const std::vector<BenchPicture>& pictures, const std::string& out, int threads)
{
    fs::create_directories(out + "/image");
    CopyPlain(JoinPath(ProgramFolder(), kViewerProgramName), out + "/" + kViewerProgramName);
    const std::vector<uint8_t> black(size_t(kLimitX) * kLimitY * 4, 0);
    Spread(kFolders, threads, [&](int f) {
        BareEncodeToFile(black.data(), kLimitX, kLimitY, out + "/image/title" + std::to_string(f) + ".jpg");
    });
    Spread(int(pictures.size()), threads, [&](int i) {
        const std::string& path = pictures[size_t(i)].path;
        const std::string destination = out + "/image/" + std::to_string(100000 + i) + ".jpg";
        const std::vector<uint8_t> bytes = ReadBytes(path);
        int fw = 0, fh = 0;
        BareSize(bytes, &fw, &fh);
        if (fw <= kLimitX && fh <= kLimitY) {
            CopyPlain(path, destination);
            return;
        }
        auto shrink = [](int fw, int fh, int* tw, int* th) {
            const double s = std::min(double(kLimitX) / fw, double(kLimitY) / fh);
            *tw = std::max(1, int(fw * s));
            *th = std::max(1, int(fh * s));
        };
        std::vector<uint8_t> pixels, small;
        int w, h;
        if (BareDecode(bytes, &pixels, &w, &h, shrink, &fw, &fh)) {
            int tw, th;
            shrink(fw, fh, &tw, &th);
            BareNearest(pixels, w, h, tw, th, &small);
            BareEncodeToFile(small.data(), tw, th, destination);
        }
    });
}

// ---- Measuring. ----
struct Figures {
    double baseline = 1e30, exported = 1e30;
    long peakKiB = 0;
};

Figures Measure(int runs, const std::string& out, const std::function<void(const std::string&)>& baseline,
                const std::function<bool(const std::string&)>& exportRun, const std::function<long()>& probe)
{
    // A case of a few milliseconds is at the mercy of the scheduler: it runs until both sides
    // have had a few seconds, so its best run is as sure as a long case's.
    constexpr double kMinSeconds = 3.0;
    constexpr int kMaxRuns = 100;
    Figures f;
    double spent = 0;
    for (int r = 0; r < runs || (spent < kMinSeconds && r < kMaxRuns); ++r) {
        RemoveBenchFolder(out);
        const double b = Seconds([&] { baseline(out); });
        f.baseline = std::min(f.baseline, b);
        RemoveBenchFolder(out);
        bool ok = false;
        const double e = Seconds([&] { ok = exportRun(out); });
        f.exported = std::min(f.exported, e);
        spent += b + e;
        if (!ok)
            std::fprintf(stderr, "the export did not run to its end\n");
    }
    RemoveBenchFolder(out);
    f.peakKiB = probe();
    RemoveBenchFolder(out);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // The photo album's title pictures are drawn with fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--probe") == 0)
        return ExportProbe(argv[2], argv[3], argv[4], kLimitX, kLimitY);
    const int count = BenchEnvInt("EXPORT_BENCH_PICTURES", 200);
    const int runs = BenchEnvInt("EXPORT_BENCH_RUNS", 2);
    const int cores = std::max(1, QThread::idealThreadCount());
    std::string sizes = qEnvironmentVariableIsEmpty("EXPORT_BENCH_SIZES")
                            ? std::string("3000x2000,1024x768")
                            : qgetenv("EXPORT_BENCH_SIZES").toStdString();

    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::printf("cores: %d; %d pictures per album in 4 folders; best of %d runs (of more for cases under 3 s)\n",
                cores, count, runs);
    std::printf("%-10s %7s %-12s %10s %9s %7s %11s %9s %9s\n", "pictures", "threads", "export", "baseline_s",
                "export_s", "ratio", "pictures/s", "peak_MB", "bound_MB");

    std::stringstream list(sizes);
    std::string size;
    while (std::getline(list, size, ',')) {
        const int width = std::atoi(size.c_str());
        const int height = std::atoi(size.c_str() + size.find('x') + 1);
        if (width <= 0 || height <= 0)
            continue;
        const std::string folder = base + "/pictures" + size;
        fs::create_directories(folder);
        std::vector<BenchPicture> pictures;
        CreateBenchPictures(folder, count, width, height, pictures, true);
        const std::string album = base + "/album" + size + ".www";
        if (!CreateBenchAlbum(album, pictures)) {
            std::fprintf(stderr, "cannot save the album\n");
            return 1;
        }
        WebBaseline(pictures, base + "/warmup", cores); // the file cache and the codecs
        RemoveBenchFolder(base + "/warmup");

        for (const int threads : {1, cores}) {
            setenv("TESSAVO_THREADS", std::to_string(threads).c_str(), 1);
            const long bound = 64 + 64 * threads;
            auto row = [&](const char* kind, const Figures& f) {
                std::printf("%-10s %7d %-12s %10.3f %9.3f %7.3f %11.1f %9.1f %9ld\n", size.c_str(), threads, kind,
                            f.baseline, f.exported, f.exported / f.baseline, count / f.exported,
                            f.peakKiB / 1024.0, bound);
                std::fflush(stdout);
            };

            const std::string out = base + "/out";
            theEnvSetting.Reset();
            row("web", Measure(
                           runs, out, [&](const std::string& out) { WebBaseline(pictures, out, threads); },
                           [&](const std::string& out) { return RunHeadlessExport(album, out).exported; },
                           [&] { return ProbeExportPeakKiB(argv[0], "web", album, out); }));

            theEnvSetting.m_nExportMaxX = kLimitX;
            theEnvSetting.m_nExportMaxY = kLimitY;
            row("photo-album", Measure(
                                   runs, out, [&](const std::string& out) { PhotoBaseline(pictures, out, threads); },
                                   [&](const std::string& out) {
                                       return RunHeadlessExport(album, out, HeadlessExportKind::PhotoAlbum).exported;
                                   },
                                   [&] { return ProbeExportPeakKiB(argv[0], "photo-album", album, out); }));
            theEnvSetting.Reset();
        }
        RemoveBenchFolder(folder);
    }
    std::printf("targets: ratio at most 1.5 on all cores, at most 1.15 in one thread; "
                "peak below 64 MB + 64 MB per thread for 3000x2000 pictures\n");
    return 0;
}
