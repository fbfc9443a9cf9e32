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

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

struct Picture {
    std::string path;
    int format;
};

struct Setup {
    QTemporaryDir dir;
    std::string album;
    std::vector<Picture> pictures;
} *g_setup = nullptr;

// A smooth picture with some structure, so the codecs do realistic work.
QImage MakeContent(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = (x * 255 / width + seed * 37) & 255;
            const int g = (y * 255 / height + int(40 * std::sin((x + seed) * 0.01))) & 255;
            const int b = ((x ^ y) >> 3) & 255;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

void CreatePictures(const std::string& folder, int count, int width, int height, std::vector<Picture>& out)
{
    const char* extensions[] = {".jpg", ".png", ".bmp"};
    const int formats[] = {IMGFMT_JPG, IMGFMT_PNG, IMGFMT_BMP};
    out.resize(count);
    for (int i = 0; i < count; ++i)
        out[i] = {folder + "/Picture" + std::to_string(1000 + i) + extensions[i % 3], formats[i % 3]};
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = int(t); i < count; i += int(threads)) {
                KitImage picture(MakeContent(width, height, i));
                if (!picture.Save(out[i].path, out[i].format))
                    std::fprintf(stderr, "cannot write %s\n", out[i].path.c_str());
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
}

// The album: four folders of pictures under the root, saved as a ".www" file.
bool CreateAlbum(const std::string& path, const std::vector<Picture>& pictures)
{
    theWebsiteProperty.Reset(true);
    theLayoutProperty.Reset();
    Album album;
    album.NewAlbum();
    AlbumTree& tree = album.Tree();
    std::vector<TreeItemHandle> folders;
    for (int f = 0; f < 4; ++f) {
        auto folder = std::make_unique<CSiteFolder>();
        folder->m_nId = album.m_nNextFolderId++;
        const std::string caption = "Folder " + std::to_string(f + 1);
        folder->m_strCaption = caption;
        folders.push_back(tree.InsertLast(tree.GetRootItem(), caption, std::move(folder)));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        CSiteFolder* folder = tree.GetFolder(folders[i % folders.size()]);
        auto link = std::make_unique<CSiteLink>();
        link->m_nId = int(folder->m_links.size());
        link->m_strCaption = fs::path(pictures[i].path).stem().string();
        link->m_strUrl = pictures[i].path;
        folder->m_links.push_back(std::move(link));
        folder->RenumberLinks();
    }
    return album.SaveAlbum(path);
}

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
    for (auto _ : state) {
        state.PauseTiming();
        RemoveAll(out);
        state.ResumeTiming();
        BaselineOnce(out);
    }
    state.counters["pictures_per_s"] =
        benchmark::Counter(double(g_setup->pictures.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Export(benchmark::State& state)
{
    const std::string out = g_setup->dir.path().toStdString() + "/site";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveAll(out);
        state.ResumeTiming();
        const HeadlessExportResult result = RunHeadlessExport(g_setup->album, out);
        if (!result.exported)
            state.SkipWithError("the export did not run to its end");
    }
    state.counters["pictures_per_s"] =
        benchmark::Counter(double(g_setup->pictures.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Collects the mean real time per iteration of each benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs, or the means when only aggregates are reported.
            const bool single = run.run_type == Run::RT_Iteration;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (!(single || mean) || run.error_occurred || run.iterations == 0)
                continue;
            Times& t = times[run.run_name.function_name];
            t.real += run.real_accumulated_time / double(run.iterations);
            t.cpu += run.cpu_accumulated_time / double(run.iterations);
            ++t.count;
        }
    }
    // Mean seconds per run, wall clock or CPU of the running thread.
    double Mean(const std::string& name, bool cpu = false) const
    {
        auto it = times.find(name);
        if (it == times.end() || it->second.count == 0)
            return 0.0;
        return (cpu ? it->second.cpu : it->second.real) / it->second.count;
    }

private:
    struct Times {
        double real = 0, cpu = 0;
        int count = 0;
    };
    std::map<std::string, Times> times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int count = EnvInt("WEBEXPORT_BENCH_PICTURES", 200);
    const int width = EnvInt("WEBEXPORT_BENCH_WIDTH", 3000);
    const int height = EnvInt("WEBEXPORT_BENCH_HEIGHT", 2000);
    Setup setup;
    g_setup = &setup;
    const std::string base = setup.dir.path().toStdString();
    fs::create_directories(base + "/pictures");
    std::fprintf(stderr, "Making %d pictures of %dx%d in %s ...\n", count, width, height, base.c_str());
    CreatePictures(base + "/pictures", count, width, height, setup.pictures);
    setup.album = base + "/album.www";
    if (!CreateAlbum(setup.album, setup.pictures)) {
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
