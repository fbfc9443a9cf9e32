// Photo-album export of the web export benchmark's generated album through the headless driver,
// with an export limit so every picture is decoded, shrunk and encoded again, against a baseline
// in the same run that does only that unavoidable picture work through the image kit (and the
// title pictures). Prints the ratio export / baseline and pictures per second.
//
// WEBEXPORT_BENCH_PICTURES (default 200), WEBEXPORT_BENCH_WIDTH / _HEIGHT (3000 x 2000),
// PHOTOALBUM_BENCH_MAX_X / _Y (the export limit, 1600 x 1200).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>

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

constexpr int kFolders = 5; // the root and its four folders

// Each picture shrunk to the limit in its own format (or copied), and one title per folder.
void BaselineOnce(const std::vector<BenchPicture>& pictures, const std::string& out, std::size_t limit)
{
    const std::string images = out + "/image";
    fs::create_directories(images);
    const int maxX = theEnvSetting.m_nExportMaxX, maxY = theEnvSetting.m_nExportMaxY;
    int n = 0;
    for (int f = 0; f < kFolders; ++f)
        RenderTextImage("Folder", "", images + "/title" + std::to_string(f) + ".jpg");
    for (const BenchPicture& p : pictures) {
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    theEnvSetting.m_nExportMaxX = BenchEnvInt("PHOTOALBUM_BENCH_MAX_X", 1600);
    theEnvSetting.m_nExportMaxY = BenchEnvInt("PHOTOALBUM_BENCH_MAX_Y", 1200);
    BenchSetup setup;
    if (!PrepareBenchSetup(setup, BaselineOnce))
        return 1;

    CollectingReporter reporter;
    const ExportComparison compared{
        .kind = "photo-album",
        .detail = ", limit " + std::to_string(theEnvSetting.m_nExportMaxX) + "x" +
                  std::to_string(theEnvSetting.m_nExportMaxY),
        .baselineName = "BM_AlbumBaseline",
        .baseline = BaselineOnce,
        .exportName = "BM_PhotoAlbumExport",
        .exportFolder = "album",
        .exportRun = [](const std::string& album, const std::string& out) {
            return RunHeadlessExport(album, out, HeadlessExportKind::PhotoAlbum).exported;
        }};
    RunBaselineAndExport(setup, compared, reporter);
    return 0;
}
