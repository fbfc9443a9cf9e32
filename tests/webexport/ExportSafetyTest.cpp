// Both exports into hostile or failing places: an export folder that holds symbolic links to
// files and folders outside it, and a file system that fills up. Nothing is written outside the
// export folder, and a failed write ends the export with a message and no cut-off file.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QTimer>

#include "../photoalbum/PhotoAlbumSandbox.h"

#include "model/ExportFiles.h"
#include "model/ExportSpace.h"
#include "platform/WinConstants.h"

namespace {

// Memory running out on the workers, as it may on a huge picture: while armed, the buffer in which
// an output file is copied (128 KiB) cannot be had on any thread but the one that armed it.
constexpr std::size_t kCopyBufferBytes = std::size_t(1) << 17;
std::atomic<bool> g_copyBuffersFail{false};
std::thread::id g_sparedThread;

class CopyBuffersFailOnWorkers {
public:
    CopyBuffersFailOnWorkers()
    {
        g_sparedThread = std::this_thread::get_id();
        g_copyBuffersFail.store(true, std::memory_order_release);
    }
    ~CopyBuffersFailOnWorkers() { g_copyBuffersFail.store(false, std::memory_order_release); }
};

// Memory running out on the user-interface thread: while armed, no block of this size or more
// can be had on any thread.
constexpr std::size_t kLargeBlockBytes = std::size_t(1) << 20;
std::atomic<bool> g_largeBlocksFail{false};

class LargeBlocksFail {
public:
    LargeBlocksFail() { g_largeBlocksFail.store(true, std::memory_order_release); }
    ~LargeBlocksFail() { g_largeBlocksFail.store(false, std::memory_order_release); }
};

} // namespace

void* operator new(std::size_t size)
{
    if (size == kCopyBufferBytes && g_copyBuffersFail.load(std::memory_order_acquire) &&
        std::this_thread::get_id() != g_sparedThread)
        throw std::bad_alloc();
    if (size >= kLargeBlockBytes && g_largeBlocksFail.load(std::memory_order_acquire))
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using Kind = ScriptedUiServices::Kind;

// Every entry below folder (links not followed) with its kind and bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = fs::relative(it->path(), folder).generic_string();
        if (it->is_symlink())
            entries[name] = "link " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            entries[name] = "file " + ReadFile(it->path().string());
        else
            entries[name] = "folder";
    }
    return entries;
}

class ExportSafetyTest : public PhotoAlbumSandbox {
protected:
    void SetUp() override
    {
        PhotoAlbumSandbox::SetUp();
        outside = root + "/outside";
        fs::create_directories(outside + "/pictures");
        WriteFile(outside + "/victim.txt", "victim");
        WriteFile(outside + "/victim_img.txt", "victim image");
        QImage bmp(64, 48, QImage::Format_RGB32);
        bmp.fill(Qt::red);
        ASSERT_TRUE(bmp.save(QString::fromStdString(outside + "/pictures/outpic.bmp")));
    }

    void Link(const std::string& target, const std::string& linkPath)
    {
        fs::create_directories(fs::path(linkPath).parent_path());
        fs::create_symlink(target, linkPath);
    }

    std::string outside;
};

TEST_F(ExportSafetyTest, LinksStandingAtOutputNamesAreReplacedAndNothingOutsideChanges)
{
    AddLink(Root(), "Small", MakePicture("small.jpg", 60, 40));
    AddLink(Root(), "Big", MakePicture("big.png", 400, 300));
    AddFolder(Root(), "Sub");
    const std::string web = root + "/web";
    Link(outside + "/victim.txt", web + "/index.htm");
    Link(outside + "/victim_dangling.htm", web + "/d1p0.htm");
    Link(outside + "/victim_autorun.txt", web + "/autorun.inf");
    Link(outside + "/victim_img.txt", web + "/files/image/small.jpg");
    Link(outside + "/w_thumb.txt", web + "/files/thumbnail/thumbnail1.jpg");
    // A folder outside reached through a link inside, named by the album as if it were inside.
    Link(outside + "/pictures", web + "/evil");
    AddLink(Root(), "Evil", web + "/evil/outpic.bmp");

    const std::string album_ = root + "/album";
    Link(outside + "/victim.txt", album_ + "/" + kViewerProgramName);
    Link(outside + "/victim_dangling.inf", album_ + "/autorun.inf");
    Link(outside + "/victim_img.txt", album_ + "/image/00000000.jpg");
    Link(outside + "/victim_dangling.jpg", album_ + "/image/00000001.jpg");
    Link(outside + "/victim_sch.txt", album_ + "/lang/lumeno.sch");

    const auto before = Snapshot(outside);
    ui.answerMessageBox(IDOK);
    ASSERT_TRUE(ExportTo(web));
    ui.answerMessageBox(IDOK);
    ASSERT_TRUE(ExportAlbumTo(album_));
    EXPECT_EQ(Snapshot(outside), before);

    // Each link was replaced by the file the export writes there.
    for (const std::string name : {"index.htm", "d1p0.htm", "autorun.inf", "files/image/small.jpg",
                                   "files/thumbnail/thumbnail1.jpg"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(web + "/" + name))) << name;
    EXPECT_EQ(ReadFile(web + "/files/image/small.jpg"), ReadFile(source + "/small.jpg"));
    for (const std::string& name : {std::string(kViewerProgramName), std::string("autorun.inf"),
                                   std::string("image/00000000.jpg"), std::string("image/00000001.jpg"),
                                   std::string("lang/lumeno.sch")})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(album_ + "/" + name))) << name;
    // The picture behind the linked folder was placed as any picture from outside.
    EXPECT_TRUE(fs::is_regular_file(web + "/files/image/outpic_bmp.jpg"));
    EXPECT_TRUE(CheckSite(web).problems.empty()) << ::testing::PrintToString(CheckSite(web).problems);
}

TEST_F(ExportSafetyTest, LinkedSubFolderIsRefusedBeforeAnythingIsWritten)
{
    AddLink(Root(), "Pic", MakePicture("pic.jpg", 300, 200));
    struct Case {
        const char* subFolder;
        bool photoAlbum;
    };
    for (const Case& c : {Case{"files", false}, Case{"files/image", false}, Case{"files/thumbnail", false},
                          Case{"image", true}, Case{"lang", true}}) {
        SCOPED_TRACE(c.subFolder);
        const std::string out = root + "/out_" + std::to_string(std::hash<std::string>()(c.subFolder));
        Link(outside, out + "/" + c.subFolder);
        const auto before = Snapshot(outside);
        const auto exportFolderBefore = Snapshot(out);
        ui.answerMessageBox(IDOK); // the folder is not empty
        const std::size_t boxes = ui.requestsOf(Kind::MessageBox).size();
        EXPECT_FALSE(c.photoAlbum ? ExportAlbumTo(out) : ExportTo(out));
        EXPECT_EQ(Snapshot(outside), before);
        EXPECT_EQ(Snapshot(out), exportFolderBefore);
        const auto shown = ui.requestsOf(Kind::MessageBox);
        ASSERT_EQ(shown.size(), boxes + 2);
        EXPECT_EQ(shown.back().text, "Nothing was exported: " + out + "/" + c.subFolder +
                                         " is a symbolic link, and the export does not write through links.");
    }
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    EXPECT_TRUE(album->m_bAlbumOutdated);
}

// Memory that runs out in the walk itself (a top folder bar or a caption of megabytes) ends either
// export with its failure message, not with an abort.
TEST_F(ExportSafetyTest, MemoryRunningOutOnTheWalkEndsTheExportWithAMessage)
{
    for (int i = 0; i < 120; ++i)
        AddFolder(Root(), std::string(10000, char('a' + i % 26)));
    FolderOf(Root()).m_strCaption = std::string(kLargeBlockBytes, 'c');
    const std::string web = root + "/web";
    const std::string photos = root + "/photos";
    {
        LargeBlocksFail outOfMemory;
        EXPECT_FALSE(ExportTo(web));
        EXPECT_FALSE(ExportAlbumTo(photos));
    }
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    const std::string cause = ": " + std::generic_category().message(ENOMEM) + ".";
    EXPECT_EQ(boxes[0].text, "Not every file of the export could be written (1 failed). The first was " + web + cause);
    EXPECT_EQ(boxes[1].text,
              "Not every file of the export could be written (1 failed). The first was " + photos + cause);
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    EXPECT_TRUE(album->m_bAlbumOutdated);
}

// A program that swaps a sub-folder of the export for a link while the export runs takes no
// write outside through it.
TEST_F(ExportSafetyTest, SubFolderSwappedForALinkDuringTheExportTakesNoWriteOutside)
{
    AddLink(Root(), "Big", MakePicture("big.png", 400, 300));
    AddLink(Root(), "Manual", MakeFile("Manual.pdf"));
    const std::string web = root + "/web";
    // When the export first waits for its workers; the navigation buttons are still to come.
    QTimer::singleShot(0, [&] {
        fs::rename(web + "/files/image", web + "/files/image.old");
        fs::create_directory_symlink(outside, web + "/files/image");
    });
    const auto before = Snapshot(outside);
    ExportTo(web); // whether each file lands depends on when the workers reached it
    EXPECT_TRUE(fs::is_symlink(web + "/files/image"));
    EXPECT_EQ(Snapshot(outside), before);
}

// A worker job that throws has not written its files: the page links the document all the same,
// so the export counts it as a failed write and says so.
TEST_F(ExportSafetyTest, JobThatThrowsOnAWorkerIsAFailedWrite)
{
    AddLink(Root(), "Manual", MakeFile("Manual.pdf", "%PDF-1.4 manual"));
    const std::string site = root + "/web";
    {
        CopyBuffersFailOnWorkers outOfMemory;
        EXPECT_FALSE(ExportTo(site));
    }
    EXPECT_NE(ReadFile(site + "/index.htm").find("./files/doc/manual.pdf"), std::string::npos);
    EXPECT_FALSE(fs::exists(site + "/files/doc/manual.pdf"));
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not every file of the export could be written (1 failed). The first was " + site +
                                 "/files/doc/manual.pdf: " + std::generic_category().message(ENOMEM) + ".");
    EXPECT_TRUE(TemporaryFilesBelow(site).empty());
}

// A small file system for the export: a tmpfs mount in a mount namespace of this thread's own
// where the test may mount (root), otherwise a file-size limit on this process with SIGXFSZ
// ignored, so a write past it fails with EFBIG instead of killing the test.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, long bytes) : m_folder(folder)
    {
        fs::create_directories(folder);
        if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0) {
            m_mounted = true;
            return;
        }
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            umount2(m_folder.c_str(), MNT_DETACH);
            return;
        }
        setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    // The cause the message names.
    std::string Cause() const { return m_mounted ? "disk full" : std::generic_category().message(EFBIG); }

private:
    std::string m_folder;
    bool m_mounted = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

TEST_F(ExportSafetyTest, FullDiskEndsBothExportsWithAMessageAndNoCutOffFile)
{
    // Pictures and a viewer larger than the space, with pages and autorun files that fit.
    for (int i = 0; i < 3; ++i) {
        QImage noise(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11 + i) & 255, (x * y) & 255, (x ^ y) & 255));
        const std::string path = source + "/noise" + std::to_string(i) + ".bmp";
        ASSERT_TRUE(noise.save(QString::fromStdString(path)));
        AddLink(Root(), "Noise", path);
    }
    theWebsiteProperty.m_general.m_bConvertImages = 0; // the BMPs are copied byte for byte
    WriteFile(program + "/" + kViewerProgramName, std::string(400000, 'v'));

    const std::string disk = root + "/disk";
    SmallDisk small(disk, 200 * 1024);
    // The disk fills while the exports write (another program takes the room they found free).
    SetFreeSpaceSource([](const std::string&) { return std::optional<uint64_t>(uint64_t(1) << 40); });
    EXPECT_FALSE(ExportTo(disk + "/web"));
    EXPECT_FALSE(ExportAlbumTo(disk + "/album"));
    SetFreeSpaceSource({});
    const auto boxes = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_TRUE(box.text.starts_with("Not every file of the export could be written (")) << box.text;
        EXPECT_TRUE(box.text.ends_with(": " + small.Cause() + ".")) << box.text;
    }
    EXPECT_NE(boxes[1].text.find(disk + "/album/" + kViewerProgramName + ": "), std::string::npos) << boxes[1].text;
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    EXPECT_TRUE(album->m_bAlbumOutdated);

    // Whatever stands under a final name is whole: pictures equal their source, pages end, the
    // viewer is missing rather than cut, and no temporary file is left.
    EXPECT_TRUE(TemporaryFilesBelow(disk).empty()) << ::testing::PrintToString(TemporaryFilesBelow(disk));
    EXPECT_FALSE(fs::exists(disk + "/album/" + kViewerProgramName));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "noise" + std::to_string(i) + ".bmp";
        const std::string copy = disk + "/web/files/image/" + name;
        if (fs::exists(copy)) {
            EXPECT_EQ(ReadFile(copy), ReadFile(source + "/" + name)) << name;
        }
    }
    for (const std::string& file : FilesBelow(disk + "/album/image")) {
        if (file.ends_with(".bmp")) {
            EXPECT_EQ(fs::file_size(disk + "/album/image/" + file), fs::file_size(source + "/noise0.bmp")) << file;
        }
    }
    for (const std::string& file : FilesBelow(disk + "/web")) {
        if (file.ends_with(".htm")) {
            EXPECT_TRUE(ReadFile(disk + "/web/" + file).ends_with("</HTML>\r\n")) << file;
        }
    }
}

} // namespace
