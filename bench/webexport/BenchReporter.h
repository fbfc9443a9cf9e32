// Console reporter of the export benchmarks that also keeps the mean time per run of each
// benchmark, so the ratio to the same-run baseline can be printed. Benchmark thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
        state.ResumeTiming();
        if (!once())
            state.SkipWithError("the export did not run to its end");
    }
    state.counters["pictures_per_s"] =
        benchmark::Counter(double(pictures), benchmark::Counter::kIsIterationInvariantRate);
}
