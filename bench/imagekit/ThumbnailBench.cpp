// Kit against bare libjpeg-turbo: (1) the thumbnail path of the exports: decode a large JPEG,
// resample to 150 pixels with the nearest pixel, pass through the device bitmap, encode at 75;
// (2) a full-size decode and re-encode at 75. Both sides work in memory.
#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QImage>

#include <benchmark/benchmark.h>

#include "BareJpeg.h"
#include "imagekit/KitImage.h"

namespace {

constexpr int kWidth = 3000, kHeight = 2000, kThumb = 150;

// The fixed seed gives the same pixels on every run, so timings of different runs compare like
// with like.
std::vector<uint8_t> makeLargeJpeg()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Takes bits 16 to 20, a value of 0 to 31, because the lowest bits of such a generator
            // repeat after a few steps.
            const int noise = (seed >> 16) & 31;
            line[x] = qRgb((x / 12 + noise) & 255, (y / 8 + noise) & 255, ((x + y) / 20) & 255);
        }
    }
    std::vector<uint8_t> bytes;
    KitImage(image).Encode(&bytes, IMGFMT_JPG);
    return bytes;
}

// Built on the first call and kept until the program ends, so all four benchmarks read the same
// bytes and may hold the reference.
const std::vector<uint8_t>& largeJpeg()
{
    static const std::vector<uint8_t> bytes = makeLargeJpeg();
    return bytes;
}

void BM_BareThumbnail(benchmark::State& state)
{
    const std::vector<uint8_t>& in = largeJpeg();
    // Declared outside the loop so that later iterations reuse the memory already allocated.
    std::vector<uint8_t> pixels, thumb, out;
    for (auto _ : state) {
        int w = 0, h = 0;
        // Without a target this decodes at full size, 3000 * 2000 * 4 = 24,000,000 bytes, rather
        // than at a reduced DCT scale.
        BareDecode(in, &pixels, &w, &h);
        // Keeps the proportions in whole numbers: 2000 * 150 / 3000 = 100 rows.
        const int tw = kThumb, th = h * kThumb / w;
        BareNearest(pixels, w, h, tw, th, &thumb);
        BareEncode(thumb.data(), tw, th, &out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_KitThumbnail(benchmark::State& state)
{
    const std::vector<uint8_t>& in = largeJpeg();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        // Made anew in each iteration, so building and destroying the image count in the kit's
        // time.
        KitImage image;
        image.Decode(in.data(), in.size(), IMGFMT_JPG);
        const int w = image.GetWidth(), h = image.GetHeight();
        image.Resample(kThumb, h * kThumb / w, 1);
        // The bare side has no such step, so the cost of going through the bitmap shows in the
        // ratio.
        const KitImage saved(image.MakeBitmap());
        out.clear();
        saved.Encode(&out, IMGFMT_JPG);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_BareReencode(benchmark::State& state)
{
    const std::vector<uint8_t>& in = largeJpeg();
    std::vector<uint8_t> pixels, out;
    for (auto _ : state) {
        int w = 0, h = 0;
        BareDecode(in, &pixels, &w, &h);
        BareEncode(pixels.data(), w, h, &out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_KitReencode(benchmark::State& state)
{
    const std::vector<uint8_t>& in = largeJpeg();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        KitImage image;
        image.Decode(in.data(), in.size(), IMGFMT_JPG);
        const KitImage saved(image.MakeBitmap());
        out.clear();
        saved.Encode(&out, IMGFMT_JPG);
        benchmark::DoNotOptimize(out.data());
    }
}

// Five repetitions of at least one second each give RatioReporter several times to take the
// fastest from. The function names are also the keys main looks up, so renaming one means changing
// its string there.
BENCHMARK(BM_BareThumbnail)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_KitThumbnail)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_BareReencode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_KitReencode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

// Keeps each benchmark's best CPU time per iteration (steadier than wall time on a busy machine) for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the bare function name, without the suffixes for minimum time and repetitions.
    // Times are in each benchmark's own unit, so a ratio needs the same unit on both sides.
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The runs can include mean, median and deviation rows; only real repetitions count, or a
        // deviation could pass for the fastest time.
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                // The fastest repetition: load from other programs only ever adds time.
                auto [it, added] = perIteration.emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
                // emplace leaves an existing entry alone, so a later repetition has to be compared
                // here: 21 ms, then 20 ms, keeps 20.
                if (!added)
                    it->second = std::min(it->second, run.GetAdjustedCPUTime());
            }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    largeJpeg(); // made once, outside the timings
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* kit, const char* bare) {
        // A benchmark left out by a command-line filter has no entry, and then its ratio line is
        // skipped.
        const auto k = reporter.perIteration.find(kit), b = reporter.perIteration.find(bare);
        if (k == reporter.perIteration.end() || b == reporter.perIteration.end() || b->second <= 0)
            return;
        // kit + 3 drops the "BM_" prefix. With 22 ms against 20 ms the line shows 1.100; the
        // target is only printed and does not change the exit code.
        std::printf("%-16s kit / bare libjpeg-turbo = %.3f (target <= 1.10)\n", kit + 3,
                    k->second / b->second);
    };
    ratio("BM_KitThumbnail", "BM_BareThumbnail");
    ratio("BM_KitReencode", "BM_BareReencode");
    benchmark::Shutdown();
    return 0;
}
