// Web export of a generated album of large pictures (JPEG, PNG and BMP mixed; copying and
// conversion on) through the headless driver, against a baseline in the same run that does only
// the unavoidable picture work: the same decodes, resamples and encodes through the image kit
// and the same file copies. Prints the ratio export / baseline and pictures per second.
//
// WEBEXPORT_BENCH_PICTURES (default 200), WEBEXPORT_BENCH_WIDTH / _HEIGHT (3000 x 2000).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "BenchAlbum.h"
#include "BenchReporter.h"
#include "HeadlessExport.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// The picture work no export can avoid, as the export does it: a thumbnail from each picture
// the thumbnail maker reads, and the full picture converted to JPEG or copied.
void BaselineOnce(const std::vector<BenchPicture>& pictures, const std::string& out, std::size_t limit)
{
    fs::create_directories(out + "/files/image");
    fs::create_directories(out + "/files/thumbnail");
    const int maxX = theEnvSetting.m_nThumbMaxX, maxY = theEnvSetting.m_nThumbMaxY;
    int n = 0;
    for (const BenchPicture& p : pictures) {
        if (std::size_t(n) >= limit)
            break;
        const std::string name = LowerCaseFileName(fs::path(p.path).filename().string());
        KitImage thumb;
        if (thumb.Load(p.path, p.format)) {
            const int w = thumb.GetWidth(), h = thumb.GetHeight();
            const int tw = w >= h ? maxX : std::max(1, int(double(w) / h * maxX));
            const int th = w >= h ? std::max(1, int(double(h) / w * maxX)) : maxY;
            thumb.Resample(tw, th);
            thumb.Save(out + "/files/thumbnail/thumbnail" + std::to_string(n) + ".jpg", IMGFMT_JPG);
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    BenchSetup setup;
    if (!PrepareBenchSetup(setup, BaselineOnce))
        return 1;

    CollectingReporter reporter;
    const ExportComparison compared{
        .kind = "web",
        .detail = "",
        .baselineName = "BM_Baseline",
        .baseline = BaselineOnce,
        .exportName = "BM_Export",
        .exportFolder = "site",
        .exportRun = [](const std::string& album, const std::string& out) {
            return RunHeadlessExport(album, out).exported;
        }};
    if (RunBaselineAndExport(setup, compared, reporter)) {
        const double baselineCpu = reporter.Mean(compared.baselineName, true);
        const double exportedCpu = reporter.Mean(compared.exportName, true);
        if (baselineCpu > 0)
            std::printf("CPU time: baseline %.2f s, export %.2f s, ratio %.3f\n", baselineCpu, exportedCpu,
                        exportedCpu / baselineCpu);
    }
    return 0;
}
