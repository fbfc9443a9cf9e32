/*
 * Generates the input of the export benchmarks: synthetic pictures on disk and an album that links
 * to them by path. The setup reads its sizes from the environment, writes the pictures on several
 * threads, saves the album and then runs the caller's baseline once as a warm-up. The list of
 * pictures ties the steps together: it is filled along with the files, and both the album and the
 * baseline work from it, so the pictures must come first.
 */
#include "BenchAlbum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include <QImage>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"

namespace fs = std::filesystem;

namespace {

// A smooth picture with some structure and a camera's grain, so the codecs do the work of a
// photograph: the grain keeps the JPEG's entropy coding as busy as a real picture's.
QImage MakeContent(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The noise depends on the seed alone, so a picture has the same pixels whichever thread makes
    // it.
    uint32_t state = 2463534242u + uint32_t(seed) * 2654435761u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grain = int(state & 31) - 16;
            // The ramp wraps at 256 before the grain of -16 to 15 is added, and the clamp catches
            // what the grain pushes out. With width 3000 and seed 2, x = 1500 gives 127 + 74 =
            // 201, and x = 2999 gives 328, wrapped to 72.
            const int r = std::clamp(((x * 255 / width + seed * 37) & 255) + grain, 0, 255);
            const int g = std::clamp(((y * 255 / height + int(40 * std::sin((x + seed) * 0.01))) & 255) + grain, 0, 255);
            const int b = std::clamp((((x ^ y) >> 3) & 255) - grain, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

} // namespace

// Unset, zero, negative or non-numeric values give the fallback; atoi stops at the first
// non-digit, so "12abc" counts as 12.
int BenchEnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

void CreateBenchPictures(const std::string& folder, int count, int width, int height, std::vector<BenchPicture>& out,
                         bool jpegOnly)
{
    const char* extensions[] = {".jpg", ".png", ".bmp"};
    const int formats[] = {IMGFMT_JPG, IMGFMT_PNG, IMGFMT_BMP};
    // The list is complete before a thread starts; the workers just read it, so it needs no lock.
    out.resize(count);
    for (int i = 0; i < count; ++i)
        out[i] = {folder + "/Picture" + std::to_string(1000 + i) + extensions[jpegOnly ? 0 : i % 3],
                  formats[jpegOnly ? 0 : i % 3]};
    // The core count may be reported as 0, which still gives one thread; 16 cores give 8.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each worker strides by the thread count: with 8 threads, worker 3 makes pictures 3,
            // 11, 19 and so on, and no two share one.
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

bool CreateBenchAlbum(const std::string& path, const std::vector<BenchPicture>& pictures)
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
        // Pictures are dealt out in turn. Folder 0 gets pictures 0, 4 and 8, which in a mixed set
        // are a JPEG, a PNG and a BMP.
        CSiteFolder* folder = tree.GetFolder(folders[i % folders.size()]);
        auto link = std::make_unique<CSiteLink>();
        // The size before the insertion is the new link's index, so ids count from 0 in each
        // folder.
        link->m_nId = int(folder->m_links.size());
        link->m_strCaption = fs::path(pictures[i].path).stem().string();
        link->m_strUrl = pictures[i].path;
        folder->m_links.push_back(std::move(link));
        folder->RenumberLinks();
    }
    return album.SaveAlbum(path);
}

void RemoveBenchFolder(const std::string& path)
{
    // With an error code the removal reports failure there instead of throwing, and the result is
    // ignored.
    std::error_code ec;
    fs::remove_all(path, ec);
}

bool PrepareBenchSetup(BenchSetup& setup, const BenchBaseline& baseline)
{
    setup.count = BenchEnvInt("WEBEXPORT_BENCH_PICTURES", 200);
    setup.width = BenchEnvInt("WEBEXPORT_BENCH_WIDTH", 3000);
    setup.height = BenchEnvInt("WEBEXPORT_BENCH_HEIGHT", 2000);
    setup.base = setup.dir.path().toStdString();
    // The folder must exist before the workers write into it.
    fs::create_directories(setup.base + "/pictures");
    std::fprintf(stderr, "Making %d pictures of %dx%d in %s ...\n", setup.count, setup.width, setup.height,
                 setup.base.c_str());
    CreateBenchPictures(setup.base + "/pictures", setup.count, setup.width, setup.height, setup.pictures);
    setup.album = setup.base + "/album.www";
    if (!CreateBenchAlbum(setup.album, setup.pictures)) {
        std::fprintf(stderr, "cannot save the album\n");
        return false;
    }
    // A few pictures warm the codecs and the file cache before the first timed run.
    baseline(setup.pictures, setup.base + "/warmup", 6);
    RemoveBenchFolder(setup.base + "/warmup");
    return true;
}
