// Web exports of albums whose shape, not their size, makes the output large: 999 folders one
// inside the other with many folders at the bottom (every page carries the long history line), and
// many folders under Index (every page carries the long top folder bar).
//
// 1. Peak memory of the export of a deep-and-wide album (DEEP_BENCH_LEAVES folders at the bottom,
//    default 2,000) on one worker, in a process of its own, beside the peak of a process that only
//    loads the same album. Target: the export's peak below 128 MB.
// 2. What that export found it would write before it wrote anything, beside what it wrote: pages
//    (to the byte), copied files (by their sizes), converted pictures and thumbnails (by a bound).
//    Target: pages equal, the others at least what was written.
// 3. The time to reach the estimate (the export is stopped by a disk reported full, so nothing is
//    written) of 30,000 folders under Index (DEEP_BENCH_WIDE) and of 999 levels with 20,000 at the
//    bottom (DEEP_BENCH_MANY_LEAVES), against the time to load the album. Target: seconds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "BenchAlbum.h"
#include "ExportMeasure.h"
#include "HeadlessExport.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/ExportSpace.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 999;             // the root and the folders inside it, one in the other
constexpr long kPeakTargetKiB = 128 * 1024;

CSiteFolder* AddFolder(Album& album, TreeItemHandle parent, const std::string& caption, TreeItemHandle* item)
{
    auto folder = std::make_unique<CSiteFolder>();
    folder->m_nId = album.m_nNextFolderId++;
    folder->m_strCaption = caption;
    CSiteFolder* raw = folder.get();
    *item = album.Tree().InsertLast(parent, caption, std::move(folder));
    return raw;
}

void AddLink(CSiteFolder& folder, const std::string& caption, const std::string& url)
{
    auto link = std::make_unique<CSiteLink>();
    link->m_nId = int(folder.m_links.size());
    link->m_strCaption = caption;
    link->m_strUrl = url;
    folder.m_links.push_back(std::move(link));
    folder.RenumberLinks();
}

// levels folders one in the other from the root, leaves folders in the deepest, and wide folders
// under the root; the files linked from the root and from the deepest folder. Saved at path.
bool MakeAlbum(const std::string& path, int levels, int leaves, int wide, const std::vector<std::string>& files)
{
    theWebsiteProperty.Reset(true);
    theLayoutProperty.Reset();
    Album album;
    album.NewAlbum();
    const TreeItemHandle root = album.Tree().GetRootItem();
    for (int i = 1; i <= wide; ++i) {
        TreeItemHandle item;
        AddFolder(album, root, "Folder " + std::to_string(i), &item);
    }
    TreeItemHandle deepest = root;
    for (int i = 2; i <= levels; ++i)
        AddFolder(album, deepest, "Level " + std::to_string(i), &deepest);
    for (int i = 1; i <= leaves; ++i) {
        TreeItemHandle item;
        AddFolder(album, deepest, "Leaf " + std::to_string(i), &item);
    }
    for (const std::string& file : files) {
        AddLink(*album.Tree().GetFolder(root), fs::path(file).filename().string(), file);
        AddLink(*album.Tree().GetFolder(deepest), fs::path(file).filename().string(), file);
    }
    return album.SaveAlbum(path);
}

// A picture of gentle structure, as a photograph compresses.
void MakePicture(const std::string& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + y) & 255, (x ^ y) & 255, (y * 5) & 255));
    int format = 0;
    if (!ImageFormatFromExtension(path, &format) || !KitImage(image).Save(path, format))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Runs the web export of the album at path into out with the headless services; the album's
// estimate goes to estimate. free: the free space the export is told of (none: the disk's own).
bool ExportAlbum(const std::string& path, const std::string& out, ExportEstimate* estimate,
                 std::optional<uint64_t> free, double* loadSeconds = nullptr)
{
    HeadlessUiServices services(out);
    UiServices* previous = &uiServices();
    setUiServices(&services);
    if (free)
        SetFreeSpaceSource([free](const std::string&) { return free; });
    theWebsiteProperty.Reset(false);
    theLayoutProperty.Reset();
    bool exported = false;
    {
        Album album;
        album.NewAlbum();
        bool loaded = false;
        const double load = Seconds([&] { loaded = album.LoadAlbum(path); });
        if (loadSeconds)
            *loadSeconds = load;
        if (loaded) {
            std::string chosen;
            exported = album.ExportWebPages(chosen, true);
            *estimate = album.m_exportEstimate;
        } else {
            std::fprintf(stderr, "cannot read the album %s\n", path.c_str());
        }
    }
    SetFreeSpaceSource({});
    setUiServices(previous);
    return exported;
}

uint64_t SizeOfFiles(const std::string& folder, const std::function<bool(const std::string&)>& counted)
{
    uint64_t bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && counted(fs::relative(it->path(), folder).generic_string()))
            bytes += it->file_size();
    return bytes;
}

bool IsPage(const std::string& file)
{
    return file.ends_with(".htm") || file == "autorun.inf";
}

// A thumbnail, or a picture converted to JPEG ("name_png.jpg").
bool IsMadePicture(const std::string& file)
{
    return file.starts_with("files/thumbnail/") ||
           (file.starts_with("files/image/") && file.ends_with(".jpg") && file.find('_') != std::string::npos);
}

double MB(uint64_t bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

int LoadProbe(const std::string& album)
{
    Album loaded;
    loaded.NewAlbum();
    const bool ok = loaded.LoadAlbum(album);
    std::printf("%ld\n", PeakKiB());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return LoadProbe(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--probe") == 0)
        return ExportProbe(argv[2], argv[3], argv[4], 0, 0);

    const int leaves = BenchEnvInt("DEEP_BENCH_LEAVES", 2000);
    const int manyLeaves = BenchEnvInt("DEEP_BENCH_MANY_LEAVES", 20000);
    const int wide = BenchEnvInt("DEEP_BENCH_WIDE", 30000);
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    fs::create_directories(base + "/files");
    const std::vector<std::string> files = {base + "/files/photo.jpg", base + "/files/scan.png",
                                            base + "/files/chart.bmp", base + "/files/notes.pdf"};
    MakePicture(files[0], 1600, 1200);
    MakePicture(files[1], 1200, 900);
    MakePicture(files[2], 640, 480);
    {
        std::FILE* pdf = std::fopen(files[3].c_str(), "wb");
        for (int i = 0; pdf && i < 20000; ++i)
            std::fputs("%PDF-1.4 bench ", pdf);
        if (pdf)
            std::fclose(pdf);
    }
    const std::string deep = base + "/deep.www";
    const std::string deeper = base + "/deeper.www";
    const std::string index = base + "/index.www";
    if (!MakeAlbum(deep, kLevels, leaves, 0, files) || !MakeAlbum(deeper, kLevels, manyLeaves, 0, {}) ||
        !MakeAlbum(index, 1, 0, wide, {})) {
        std::fprintf(stderr, "cannot save the albums\n");
        return 1;
    }
    bool met = true;

    // 1. Peak memory on one worker.
    setenv("TESSAVO_THREADS", "1", 1);
    const std::string out = base + "/out";
    RemoveBenchFolder(out);
    const long loadPeak = ProbePeakKiB(argv[0], {"--load", QString::fromStdString(deep)});
    long peak = -1;
    const double seconds = Seconds([&] { peak = ProbeExportPeakKiB(argv[0], "web", deep, out); });
    const uint64_t written = SizeOfFiles(out, [](const std::string&) { return true; });
    std::printf("deep-and-wide album: %d levels, %d folders at the bottom, 4 files linked twice\n", kLevels, leaves);
    std::printf("peak memory, one worker: export %.1f MB (album loaded alone %.1f MB); %.1f s, %.1f MB written\n",
                peak / 1024.0, loadPeak / 1024.0, seconds, MB(written));
    const bool peakMet = peak > 0 && peak < kPeakTargetKiB;
    std::printf("target: export peak below %ld MB: %s\n", kPeakTargetKiB / 1024, peakMet ? "met" : "NOT MET");
    met = met && peakMet;

    // 2. The estimate beside what was written.
    RemoveBenchFolder(out);
    ExportEstimate estimate;
    if (!ExportAlbum(deep, out, &estimate, std::nullopt)) {
        std::fprintf(stderr, "the export did not run to its end\n");
        return 1;
    }
    const uint64_t pages = SizeOfFiles(out, IsPage);
    const uint64_t made = SizeOfFiles(out, IsMadePicture);
    const uint64_t copied = SizeOfFiles(out, [](const std::string& f) { return !IsPage(f) && !IsMadePicture(f); });
    std::printf("%-34s %16s %16s\n", "", "estimate_bytes", "written_bytes");
    std::printf("%-34s %16llu %16llu\n", "pages (exact)", (unsigned long long)estimate.pages,
                (unsigned long long)pages);
    std::printf("%-34s %16llu %16llu\n", "copies (by size)", (unsigned long long)estimate.copies,
                (unsigned long long)copied);
    std::printf("%-34s %16llu %16llu\n", "converted and thumbnails (bound)", (unsigned long long)estimate.pictures,
                (unsigned long long)made);
    const bool estimateMet = estimate.pages == pages && estimate.copies >= copied && estimate.pictures >= made;
    std::printf("target: pages equal, copies and pictures at least what was written: %s\n",
                estimateMet ? "met" : "NOT MET");
    met = met && estimateMet;
    RemoveBenchFolder(out);

    // 3. Time to reach the estimate; a disk reported full stops each export there.
    unsetenv("TESSAVO_THREADS");
    std::printf("%-34s %10s %10s %14s %8s\n", "time to the estimate", "load_s", "estimate_s", "estimate_GB",
                "written");
    for (const auto& [name, album] : {std::pair<std::string, std::string>{std::to_string(wide) + " under Index", index},
                                      {std::to_string(kLevels) + " levels + " + std::to_string(manyLeaves), deeper}}) {
        RemoveBenchFolder(out);
        double load = 0;
        ExportEstimate found;
        const double total = Seconds([&] { ExportAlbum(album, out, &found, uint64_t(0), &load); });
        const bool empty = !fs::exists(out) || fs::is_empty(out);
        std::printf("%-34s %10.2f %10.2f %14.2f %8s\n", name.c_str(), load, total - load,
                    double(found.Total()) / (1024.0 * 1024.0 * 1024.0), empty ? "nothing" : "FILES");
        met = met && empty && total - load < 10.0 && found.pages > 0;
    }
    std::printf("target: each estimate reached in seconds (under 10 s), nothing written: %s\n",
                met ? "met" : "NOT MET");
    RemoveBenchFolder(out);
    return met ? 0 : 2;
}
