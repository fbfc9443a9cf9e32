// Web export of a generated album of large pictures (JPEG, PNG and BMP mixed; copying and
// conversion on) through the headless driver, against a baseline in the same run that does only
// the unavoidable picture work: the same decodes, resamples and encodes through the image kit
// and the same file copies. Prints the ratio export / baseline and pictures per second.
//
// WEBEXPORT_BENCH_PICTURES (default 200), WEBEXPORT_BENCH_WIDTH / _HEIGHT (3000 x 2000).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchAlbum.h"
#include "BenchReporter.h"
#include "HeadlessExport.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/EnvSetting.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kThumbnailSourceLimit = 10240000; // larger pictures get no thumbnail

using Picture = BenchPicture;

struct Setup {
    QTemporaryDir dir;
    std::string album;
    std::vector<Picture> pictures;
} *g_setup = nullptr;

void RemoveAll(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// The picture work no export can avoid, as the export does it: a thumbnail from each picture
// the thumbnail maker reads, and the full picture converted to JPEG or copied.
void BaselineOnce(const std::string& out, std::size_t limit = SIZE_MAX)
{
    fs::create_directories(out + "/files/image");
    fs::create_directories(out + "/files/thumbnail");
    const int maxX = theEnvSetting.m_nThumbMaxX, maxY = theEnvSetting.m_nThumbMaxY;
    int n = 0;
    for (const Picture& p : g_setup->pictures) {
        if (std::size_t(n) >= limit)
            break;
        const std::string name = LowerCaseFileName(fs::path(p.path).filename().string());
        if (fs::file_size(p.path) < std::uintmax_t(kThumbnailSourceLimit)) {
            KitImage thumb;
            if (thumb.Load(p.path, p.format)) {
                const int w = thumb.GetWidth(), h = thumb.GetHeight();
                const int tw = w >= h ? maxX : std::max(1, int(double(w) / h * maxX));
                const int th = w >= h ? std::max(1, int(double(h) / w * maxX)) : maxY;
                thumb.Resample(tw, th);
                thumb.Save(out + "/files/thumbnail/thumbnail" + std::to_string(n) + ".jpg", IMGFMT_JPG);
            }
        }
        ++n;
        if (p.format == IMGFMT_JPG) {
            CopyFileOverwrite(p.path, out + "/files/image/" + name);
        } else {
            KitImage full;
            if (full.Load(p.path, p.format))
                full.Save(out + "/files/image/" + fs::path(name).stem().string() + ".jpg", IMGFMT_JPG);
        }
    }
}

void BM_Baseline(benchmark::State& state)
{
    const std::string out = g_setup->dir.path().toStdString() + "/baseline";
    TimeIntoFreshFolder(state, out, g_setup->pictures.size(), [&] {
        BaselineOnce(out);
        return true;
    });
}

void BM_Export(benchmark::State& state)
{
    const std::string out = g_setup->dir.path().toStdString() + "/site";
    TimeIntoFreshFolder(state, out, g_setup->pictures.size(),
                        [&] { return RunHeadlessExport(g_setup->album, out).exported; });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int count = BenchEnvInt("WEBEXPORT_BENCH_PICTURES", 200);
    const int width = BenchEnvInt("WEBEXPORT_BENCH_WIDTH", 3000);
    const int height = BenchEnvInt("WEBEXPORT_BENCH_HEIGHT", 2000);
    Setup setup;
    g_setup = &setup;
    const std::string base = setup.dir.path().toStdString();
    fs::create_directories(base + "/pictures");
    std::fprintf(stderr, "Making %d pictures of %dx%d in %s ...\n", count, width, height, base.c_str());
    CreateBenchPictures(base + "/pictures", count, width, height, setup.pictures);
    setup.album = base + "/album.www";
    if (!CreateBenchAlbum(setup.album, setup.pictures)) {
        std::fprintf(stderr, "cannot save the album\n");
        return 1;
    }

    // Warm up the codecs and the file cache before the first timed run.
    BaselineOnce(base + "/warmup", 6);
    RemoveAll(base + "/warmup");

    benchmark::RegisterBenchmark("BM_Baseline", BM_Baseline)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("BM_Export", BM_Export)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double baseline = reporter.Mean("BM_Baseline");
    const double exported = reporter.Mean("BM_Export");
    if (baseline > 0 && exported > 0) {
        std::printf("web export: %d pictures of %dx%d\n", count, width, height);
        std::printf("baseline %.2f s (%.1f pictures/s), export %.2f s (%.1f pictures/s)\n", baseline,
                    count / baseline, exported, count / exported);
        std::printf("ratio export/baseline: %.3f (target at most 1.3)\n", exported / baseline);
        const double baselineCpu = reporter.Mean("BM_Baseline", true);
        const double exportedCpu = reporter.Mean("BM_Export", true);
        if (baselineCpu > 0)
            std::printf("CPU time: baseline %.2f s, export %.2f s, ratio %.3f\n", baselineCpu, exportedCpu,
                        exportedCpu / baselineCpu);
    }
    return 0;
}
