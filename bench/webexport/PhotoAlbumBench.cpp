// Photo-album export of the web export benchmark's generated album through the headless driver,
// with an export limit so every picture is decoded, shrunk and encoded again, against a baseline
// in the same run that does only that unavoidable picture work through the image kit (and the
// title pictures). Prints the ratio export / baseline and pictures per second.
//
// WEBEXPORT_BENCH_PICTURES (default 200), WEBEXPORT_BENCH_WIDTH / _HEIGHT (3000 x 2000),
// PHOTOALBUM_BENCH_MAX_X / _Y (the export limit, 1600 x 1200).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchAlbum.h"
#include "BenchReporter.h"
#include "HeadlessExport.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"
#include "model/ImageHelpers.h"
#include "platform/Paths.h"
#include "platform/ShellHelpers.h"

namespace fs = std::filesystem;

namespace {

struct Setup {
    QTemporaryDir dir;
    std::string album;
    std::vector<BenchPicture> pictures;
} *g_setup = nullptr;

constexpr int kFolders = 5; // the root and its four folders

void RemoveAll(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Each picture shrunk to the limit in its own format (or copied), and one title per folder.
void BaselineOnce(const std::string& out, std::size_t limit = SIZE_MAX)
{
    const std::string images = out + "/image";
    fs::create_directories(images);
    const int maxX = theEnvSetting.m_nExportMaxX, maxY = theEnvSetting.m_nExportMaxY;
    int n = 0;
    for (int f = 0; f < kFolders; ++f)
        RenderTextImage("Folder", "", images + "/title" + std::to_string(f) + ".jpg");
    for (const BenchPicture& p : g_setup->pictures) {
        if (std::size_t(n) >= limit)
            break;
        const std::string destination =
            images + "/" + PadNumber(n++, 8, "") + fs::path(p.path).extension().string();
        KitImage picture;
        if (!picture.Load(p.path, p.format))
            continue;
        const int w = picture.GetWidth(), h = picture.GetHeight();
        if (w <= maxX && h <= maxY) {
            CopyFileOverwrite(p.path, destination);
            continue;
        }
        const double s = std::min(double(maxX) / w, double(maxY) / h);
        picture.Resample(std::max(1, int(w * s)), std::max(1, int(h * s)));
        picture.Save(destination, p.format);
    }
}

void BM_AlbumBaseline(benchmark::State& state)
{
    const std::string out = g_setup->dir.path().toStdString() + "/baseline";
    TimeIntoFreshFolder(state, out, g_setup->pictures.size(), [&] {
        BaselineOnce(out);
        return true;
    });
}

void BM_PhotoAlbumExport(benchmark::State& state)
{
    const std::string out = g_setup->dir.path().toStdString() + "/album";
    TimeIntoFreshFolder(state, out, g_setup->pictures.size(),
                        [&] { return RunHeadlessExport(g_setup->album, out, HeadlessExportKind::PhotoAlbum).exported; });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int count = BenchEnvInt("WEBEXPORT_BENCH_PICTURES", 200);
    const int width = BenchEnvInt("WEBEXPORT_BENCH_WIDTH", 3000);
    const int height = BenchEnvInt("WEBEXPORT_BENCH_HEIGHT", 2000);
    theEnvSetting.m_nExportMaxX = BenchEnvInt("PHOTOALBUM_BENCH_MAX_X", 1600);
    theEnvSetting.m_nExportMaxY = BenchEnvInt("PHOTOALBUM_BENCH_MAX_Y", 1200);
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

    benchmark::RegisterBenchmark("BM_AlbumBaseline", BM_AlbumBaseline)
        ->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("BM_PhotoAlbumExport", BM_PhotoAlbumExport)
        ->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double baseline = reporter.Mean("BM_AlbumBaseline");
    const double exported = reporter.Mean("BM_PhotoAlbumExport");
    if (baseline > 0 && exported > 0) {
        std::printf("photo-album export: %d pictures of %dx%d, limit %dx%d\n", count, width, height,
                    theEnvSetting.m_nExportMaxX, theEnvSetting.m_nExportMaxY);
        std::printf("baseline %.2f s (%.1f pictures/s), export %.2f s (%.1f pictures/s)\n", baseline,
                    count / baseline, exported, count / exported);
        std::printf("ratio export/baseline: %.3f (target at most 1.3)\n", exported / baseline);
    }
    return 0;
}
