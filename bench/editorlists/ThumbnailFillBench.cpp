// A folder of camera photos (4000 x 3000 JPEGs of 6 to 7 MB) opened in the file list's thumbnail
// view, the list wired to a property pane as the main frame wires them. Measured in a process of
// its own:
// - the time per visible tile: from the fill until every visible row has its tile, divided by
//   the number of those rows; for information, against the baseline in the same run, bare
//   libjpeg-turbo decoding one photo at the smallest DCT scale that covers its tile and taking
//   the nearest pixel down to it;
// - the longest time the editor takes to answer a key while the tiles fill in: the folder is
//   opened again while arrow keys come every 150 ms, as a user steps through the photos, each
//   moving the selection (so the pane shows the next photo); from the moment a key comes until
//   the editor has handled it. Target: at most 0.2 s. For comparison, the same keys once every
//   tile in sight is made: what a key costs by itself;
// - the peak memory of the process, above what it held before the folder was opened, against
//   one whole decoded photo.
// The photos are made once in a temporary folder: one is encoded, the rest are its copies.
//
// THUMBNAIL_BENCH_PHOTOS (default 500).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QInputDevice>
#include <QKeyEvent>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>

#include "BareJpeg.h"
#include "editor/explorer/FileListView.h"
#include "editor/propform/PropertyFormView.h"
#include "model/Album.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4000, kHeight = 3000;
constexpr double kKeyTarget = 0.2;
constexpr auto kKeyEvery = std::chrono::milliseconds(150);
// A fill that has not brought the tiles in sight by then counts as failed.
constexpr double kGiveUpSeconds = 300;

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A camera's photo as far as its file goes: grain in every pixel, which a JPEG at quality 75
// cannot compress (bands of grain rows repeat down the picture, which costs the file nothing).
bool MakePhoto(const std::string& path)
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    constexpr int kBand = 64;
    const size_t line = size_t(kWidth) * 4;
    uint32_t state = 2463534242u;
    for (size_t i = 0; i < line * kBand; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        pixels[i] = uint8_t(state);
    }
    for (int y = kBand; y < kHeight; ++y)
        std::memcpy(&pixels[size_t(y) * line], &pixels[size_t(y % kBand) * line], line);
    return BareEncodeToFile(pixels.data(), kWidth, kHeight, path);
}

// Whether the row lies in the list's sight (with the margin of one tile that the list fills too).
bool RowInSight(const CThumbnailListView* list, int row)
{
    const QListView* view = list->IconView();
    const QRect rect = view->visualRect(list->Model()->index(row, 0));
    return rect.isValid() && rect.intersects(view->viewport()->rect().adjusted(0, -80, 0, 80));
}

int PendingInSight(const CThumbnailListView* list)
{
    int pending = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->Model()->item(row)->data(CThumbnailListView::PendingRole).isValid() && RowInSight(list, row))
            ++pending;
    return pending;
}

int TilesInSight(const CThumbnailListView* list)
{
    int tiles = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (RowInSight(list, row))
            ++tiles;
    return tiles;
}

// The keys come stamped with the moment they came (ns since `origin`); the application times
// each from then until it has been handled.
class BenchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_timing)
            return QApplication::notify(receiver, event);
        const auto came = m_origin + std::chrono::nanoseconds(static_cast<QKeyEvent*>(event)->timestamp());
        const bool result = QApplication::notify(receiver, event);
        m_longest = std::max(m_longest, std::chrono::duration<double>(Clock::now() - came).count());
        ++m_answered;
        return result;
    }
    bool m_timing = false;
    Clock::time_point m_origin = Clock::now();
    double m_longest = 0;
    int m_answered = 0;
};

int Probe(BenchApp& app, const std::string& folder, int photos)
{
    Album album;
    album.NewAlbum();
    QWidget window;
    CPropertyFormView pane(&window, &album);
    auto* files = new CFileListView(&window, &album);
    QObject::connect(files, &CFileListView::showFile, &pane, &CPropertyFormView::ShowFile);
    QObject::connect(files, &CFileListView::showNothing, &pane, &CPropertyFormView::ShowNothing);
    QObject::connect(files, &CFileListView::propertyUpdateLock, &pane, &CPropertyFormView::SetUpdateLocked);
    window.resize(1000, 800);
    files->setGeometry(0, 0, 1000, 500);
    pane.setGeometry(0, 500, 1000, 300);
    window.show();
    files->SetThumbnailMode(true);
    QCoreApplication::processEvents();
    const long before = StatusKiB("VmRSS:");

    // The tiles in sight, with nothing else to do.
    // Until no row in sight waits for its tile; false when that takes too long.
    const auto fillInSight = [files](Clock::time_point start) {
        while (PendingInSight(files) > 0) {
            if (Since(start) > kGiveUpSeconds)
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    };
    auto start = Clock::now();
    files->FillFromFolder(folder, QPersistentModelIndex());
    if (!fillInSight(start)) {
        std::fprintf(stderr, "the tiles in sight did not come\n");
        return 1;
    }
    const double fill = Since(start);
    const int inSight = TilesInSight(files);
    if (files->GetItemCount() != photos || inSight == 0) {
        std::fprintf(stderr, "the list shows %d rows, %d in sight\n", files->GetItemCount(), inSight);
        return 1;
    }

    // Again, with keys coming: the selection steps right and back along the first row.
    files->FillFromFolder(folder, QPersistentModelIndex());
    files->SetItemSelected(0, true);
    files->SetFocusedRow(0);
    QListView* view = files->IconView();
    view->setFocus();
    app.m_timing = true;
    QInputDevice::primaryKeyboard(); // made here: the keys' thread cannot make it
    std::atomic<bool> stop{false};
    std::thread keys([&] {
        auto next = Clock::now();
        for (int i = 0; !stop; ++i) {
            next += kKeyEvery;
            std::this_thread::sleep_until(next);
            auto* key = new QKeyEvent(QEvent::KeyPress, i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            key->setTimestamp(quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - app.m_origin).count()));
            QCoreApplication::postEvent(view, key);
        }
    });
    start = Clock::now();
    const bool keyedDone = fillInSight(start);
    const double keyedFill = Since(start);
    const double longestFilling = app.m_longest;
    const int answeredFilling = app.m_answered;
    // The same keys with every tile in sight made: what a key costs by itself (the pane shows
    // the next photo), the baseline of the answers above.
    app.m_longest = 0;
    app.m_answered = 0;
    start = Clock::now();
    while (keyedDone && Since(start) < 20 * std::chrono::duration<double>(kKeyEvery).count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stop = true;
    keys.join();
    QCoreApplication::processEvents();
    app.m_timing = false;
    if (!keyedDone) {
        std::fprintf(stderr, "the tiles in sight did not come while keys came\n");
        return 1;
    }
    const long peak = StatusKiB("VmHWM:");

    std::printf("%.6f %d %.6f %.6f %d %.6f %ld %ld\n", fill, inSight, keyedFill, longestFilling, answeredFilling,
                app.m_longest, before, peak);
    return 0;
}

// Bare libjpeg-turbo: the photo decoded at the scale that covers its tile, the nearest pixel down
// to the tile. Best of runs, in seconds.
double BareTile(const std::string& path, int runs)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        std::vector<uint8_t> pixels, tile;
        int w = 0, h = 0, fullW = 0, fullH = 0, tw = 0, th = 0;
        const auto target = [&](int fw, int fh, int* x, int* y) {
            *x = 80;
            *y = std::max(1, fh * 80 / fw);
            tw = *x;
            th = *y;
        };
        if (!BareDecode(bytes, &pixels, &w, &h, target, &fullW, &fullH))
            return -1;
        BareNearest(pixels, w, h, tw, th, &tile);
        best = std::min(best, Since(start));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApp app(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(app, argv[2], std::atoi(argv[3]));

    const int photos = EnvInt("THUMBNAIL_BENCH_PHOTOS", 500);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string first = folder + "/IMG_0000.JPG";
    if (!MakePhoto(first)) {
        std::fprintf(stderr, "cannot write the photos\n");
        return 1;
    }
    for (int i = 1; i < photos; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/IMG_%04d.JPG", i);
        std::error_code error;
        if (!std::filesystem::copy_file(first, folder + name, error)) {
            std::fprintf(stderr, "cannot write the photos\n");
            return 1;
        }
    }
    const double photoMB = double(std::filesystem::file_size(first)) / 1e6;
    const double wholeMiB = double(kWidth) * kHeight * 4 / (1 << 20);
    std::printf("%d photos of %dx%d, %.2f MB each; one whole decoded photo: %.1f MiB\n\n", photos, kWidth, kHeight,
                photoMB, wholeMiB);

    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QString::fromLocal8Bit(argv[0]),
                {"--probe", QString::fromStdString(folder), QString::number(photos)});
    double fill = 0, keyedFill = 0, longest = 0, longestAlone = 0;
    int inSight = 0, answered = 0;
    long before = 0, peak = 0;
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0 ||
        std::sscanf(probe.readAllStandardOutput().constData(), "%lf %d %lf %lf %d %lf %ld %ld", &fill, &inSight,
                    &keyedFill, &longest, &answered, &longestAlone, &before, &peak) != 8) {
        std::fprintf(stderr, "the probe failed: %s\n", probe.readAllStandardError().constData());
        return 1;
    }
    const double bare = BareTile(first, 5);

    const double perTile = fill / inSight;
    std::printf("tiles in sight: %d; all made in %.3f s: %.1f ms per tile\n", inSight, fill, perTile * 1e3);
    std::printf("baseline (bare decode at the tile's scale, nearest pixel): %.1f ms per tile; ratio %.2f\n",
                bare * 1e3, perTile / bare);
    std::printf("with keys every %d ms: tiles in sight made in %.3f s, %d keys answered, the longest in %.3f s "
                "(target <= %.1f s)\n",
                int(kKeyEvery.count()), keyedFill, answered, longest, kKeyTarget);
    std::printf("the same keys with every tile in sight made (a key's own work): the longest in %.3f s; ratio %.2f\n",
                longestAlone, longest / longestAlone);
    std::printf("peak memory %.1f MiB, +%.1f MiB over the process before the folder opened (one whole photo: "
                "%.1f MiB)\n",
                peak / 1024.0, (peak - before) / 1024.0, wholeMiB);
    const bool ok = answered > 0 && longest <= kKeyTarget;
    std::printf("\nkeys answered within %.1f s while the tiles fill in: %s\n", kKeyTarget, ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}
