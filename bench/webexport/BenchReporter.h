// The timing side of the web and photo-album export benchmarks: a console reporter that keeps
// the mean time per run of each benchmark, and the run of a baseline against an export with the
// printed ratio. Benchmark thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAlbum.h"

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

// Runs one export or baseline per iteration into a freshly emptied folder (the emptying is not
// timed) and reports pictures per second. once returns false when the run failed.
inline void TimeIntoFreshFolder(benchmark::State& state, const std::string& out, std::size_t pictures,
                                const std::function<bool()>& once)
{
    for (auto _ : state) {
        state.PauseTiming();
        RemoveBenchFolder(out);
        state.ResumeTiming();
        if (!once())
            state.SkipWithError("the export did not run to its end");
    }
    state.counters["pictures_per_s"] =
        benchmark::Counter(double(pictures), benchmark::Counter::kIsIterationInvariantRate);
}

// The two runs an export benchmark times against each other. The baseline writes into
// "<base>/baseline", the export into "<base>/<exportFolder>".
struct ExportComparison {
    const char* kind;   // the summary's first word
    std::string detail; // added to the summary's first line
    const char* baselineName;
    BenchBaseline baseline;
    const char* exportName;
    const char* exportFolder;
    std::function<bool(const std::string& album, const std::string& out)> exportRun; // false when it failed
};

// Times the baseline and the export once each by the wall clock, then prints
// "<kind> export: <pictures><detail>", both times and rates, and their ratio. False when either
// did not report a time (nothing is printed then).
inline bool RunBaselineAndExport(const BenchSetup& setup, const ExportComparison& compared, CollectingReporter& reporter)
{
    using Once = std::function<bool(const std::string& out)>;
    const auto timeOnce = [&setup](const char* name, const std::string& folder, Once once) {
        const std::string out = setup.base + "/" + folder;
        benchmark::RegisterBenchmark(name, [&setup, out, once](benchmark::State& state) {
            TimeIntoFreshFolder(state, out, setup.pictures.size(), [&] { return once(out); });
        })->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    };
    timeOnce(compared.baselineName, "baseline", [&](const std::string& out) {
        compared.baseline(setup.pictures, out, SIZE_MAX);
        return true;
    });
    timeOnce(compared.exportName, compared.exportFolder,
             [&](const std::string& out) { return compared.exportRun(setup.album, out); });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double baseline = reporter.Mean(compared.baselineName);
    const double exported = reporter.Mean(compared.exportName);
    if (baseline <= 0 || exported <= 0)
        return false;
    std::printf("%s export: %d pictures of %dx%d%s\n", compared.kind, setup.count, setup.width, setup.height,
                compared.detail.c_str());
    std::printf("baseline %.2f s (%.1f pictures/s), export %.2f s (%.1f pictures/s)\n", baseline,
                setup.count / baseline, exported, setup.count / exported);
    std::printf("ratio export/baseline: %.3f (target at most 1.3)\n", exported / baseline);
    return true;
}
