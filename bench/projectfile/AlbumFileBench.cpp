// Load and save of a generated album of 1,000 folders and 20,000 links, measured against a
// baseline in the same run that only reads the file and splits each line at its first "=";
// and the parse of an album whose one caption is a line of 20 MB against the same baseline on
// its bytes. Prints the ratios at the end.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "model/Album.h"
#include "model/AlbumLineSource.h"
#include "model/AlbumStaging.h"
#include "model/AlbumTextParser.h"
#include "model/WebsiteProperty.h"
#include "platform/ScriptedUiServices.h"

namespace {

constexpr int kFolders = 1000;
constexpr int kLinksPerFolder = 20;

// The vector items holds the handle of folder i at index i, so a new folder finds its parent by
// arithmetic. Folders must go in by rising i, or the parent's handle would not be there yet.
void BuildAlbum(Album& album)
{
    album.NewAlbum();
    theWebsiteProperty.m_strHeader = "<b>My pictures</b>\r\nTaken in 2003";
    AlbumTree& tree = album.Tree();
    std::vector<TreeItemHandle> items{tree.GetRootItem()};
    for (int i = 0; i < kFolders; ++i) {
        // Folder 0 fills the folder the root already has; for the others, made owns the new folder
        // until it is inserted.
        CSiteFolder* folder = i == 0 ? tree.GetFolder(items[0]) : nullptr;
        std::unique_ptr<CSiteFolder> made;
        if (!folder) {
            made = std::make_unique<CSiteFolder>();
            folder = made.get();
            folder->m_nId = i;
            folder->m_strCaption = "Folder " + std::to_string(i);
            folder->m_strDesc = "Pictures of day " + std::to_string(i % 365);
        }
        for (int k = 0; k < kLinksPerFolder; ++k) {
            auto link = std::make_unique<CSiteLink>();
            link->m_nId = k;
            // The number runs on across folders: link 4 of folder 3 is 3 * 20 + 4, IMG_64.jpg.
            link->m_strCaption = "IMG_" + std::to_string(i * kLinksPerFolder + k) + ".jpg";
            link->m_strUrl = "/home/user/Pictures/trip" + std::to_string(i) + "/" + link->m_strCaption;
            link->m_strDesc = k % 5 == 0 ? "A view from the hill, late afternoon" : "";
            folder->m_links.push_back(std::move(link));
        }
        folder->m_nLinkCount = kLinksPerFolder;
        if (made) {
            // Copied first because made is given up in the call below, where arguments have no
            // fixed order of evaluation.
            const std::string caption = made->m_strCaption;
            // Ten children per parent: folders 1 to 10 go under folder 0, 11 to 20 under folder 1,
            // and 999 under folder 99, three levels below the root.
            items.push_back(tree.InsertLast(items[std::size_t((i - 1) / 10)], caption, std::move(made)));
        }
    }
}

// Works on views and copies no text. A line without "=" is passed over, and a "\r" before the line
// end stays in the value.
std::size_t SplitLines(std::string_view bytes)
{
    // What any reader must at least do: take each line and find its key.
    std::size_t keys = 0;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(0, end);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            benchmark::DoNotOptimize(line.substr(0, eq));
            benchmark::DoNotOptimize(line.substr(eq + 1));
            ++keys;
        }
        // Drops the newline too, unless there is none: for "a=1\nb=2" the first pass drops 4
        // characters, the second just the 3 left, as removing more than the view holds is
        // undefined.
        bytes.remove_prefix(end == bytes.size() ? end : end + 1);
    }
    return keys;
}

// Keeps the mean real time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A later run of the same name replaces the earlier time. Times are in each benchmark's own
    // unit; all here use milliseconds, so the ratios need no conversion.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

// The album is saved before the benchmarks run, since several of them read that file. Their
// lambdas hold references to locals of main, so they must run before it returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScriptedUiServices ui;
    ScopedUiServices scope(ui);
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/bench.www").toStdString();
    const std::string savePath = (dir.path() + "/saved.www").toStdString();
    Album album;
    BuildAlbum(album);
    if (!album.SaveAlbum(path))
        return 1;

    benchmark::RegisterBenchmark("baseline_read_split", [&](benchmark::State& state) {
        for (auto _ : state) {
            // Opened anew in each iteration, so opening and reading count in the baseline.
            QFile file(QString::fromStdString(path));
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(SplitLines(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
        }
    })->Unit(benchmark::kMillisecond);
    // Loads into the same album that the save benchmark writes, so a save that runs afterwards
    // writes the loaded album.
    benchmark::RegisterBenchmark("load", [&](benchmark::State& state) {
        for (auto _ : state)
            if (!album.LoadAlbum(path))
                state.SkipWithError("load failed");
    })->Unit(benchmark::kMillisecond);
    // The file is read once before the loop, so its reading is not timed. The version line must be
    // taken from the source before the parser goes on with the rest.
    benchmark::RegisterBenchmark("parse_only", [&](benchmark::State& state) {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        for (auto _ : state) {
            AlbumStaging staging;
            AlbumLineSource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            albumfile::ReadVersionLine(source);
            AlbumTextParser parser(staging);
            benchmark::DoNotOptimize(parser.ParseAlbumText(source));
        }
    })->Unit(benchmark::kMillisecond);
    // One caption of 20 MB: read in pieces of 1023 bytes, it must cost no more than its length.
    const std::string longLine =
        "version=3\r\nobject=folder\r\ncaption=" + std::string(20 << 20, 'x') + "\r\nrows=2\r\n";
    // Finds 4 keys; nearly all the time goes into the search for the newline behind 20 << 20, or
    // 20,971,520, characters.
    benchmark::RegisterBenchmark("baseline_split_long_line", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(SplitLines(longLine));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("parse_long_line", [&](benchmark::State& state) {
        for (auto _ : state) {
            AlbumStaging staging;
            AlbumLineSource source(longLine);
            albumfile::ReadVersionLine(source);
            AlbumTextParser parser(staging);
            benchmark::DoNotOptimize(parser.ParseAlbumText(source));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save", [&](benchmark::State& state) {
        for (auto _ : state)
            if (!album.SaveAlbum(savePath))
                state.SkipWithError("save failed");
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The map gives 0 for a name that did not run, for instance when filtered out; the check then
    // prevents a division by zero.
    const double baseline = reporter.times["baseline_read_split"];
    if (baseline > 0) {
        std::printf("load/baseline ratio: %.2f (target at most 3)\n", reporter.times["load"] / baseline);
        std::printf("save/baseline ratio: %.2f\n", reporter.times["save"] / baseline);
    }
    const double longBaseline = reporter.times["baseline_split_long_line"];
    if (longBaseline > 0)
        std::printf("long line parse/baseline ratio: %.2f\n", reporter.times["parse_long_line"] / longBaseline);
    benchmark::Shutdown();
    return 0;
}
