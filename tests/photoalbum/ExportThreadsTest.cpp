// Threads change how fast the exports run, never what they write: a mixed album exported with one
// worker and with four gives the same files, byte for byte. And the window is served while an
// export waits for its workers.
#include <cstdlib>
#include <map>
#include <string>

#include <QTimer>

#include "PhotoAlbumSandbox.h"

namespace {

// Every file below folder with its bytes.
std::map<std::string, std::string> TreeOf(const std::string& folder)
{
    std::map<std::string, std::string> tree;
    for (const std::string& file : FilesBelow(folder))
        tree[file] = ReadFile(folder + "/" + file);
    return tree;
}

class ExportThreadsTest : public PhotoAlbumSandbox {
protected:
    void SetUp() override
    {
        PhotoAlbumSandbox::SetUp();
        // Large enough to be made smaller, small enough to be copied, every format the issue names,
        // a picture named twice, documents, and folders two levels deep.
        const std::string map = MakePicture("Map.bmp", 300, 200, QColor(200, 40, 40));
        AddLink(Root(), "Beach", MakePicture("Beach.JPG", 400, 300, QColor(20, 140, 220)));
        AddLink(Root(), "Small", MakePicture("small.jpg", 60, 40, QColor(240, 200, 0)));
        AddLink(Root(), "Icon", MakePicture("Icon.gif", 120, 90, QColor(0, 160, 60)));
        AddLink(Root(), "Map", map);
        AddLink(Root(), "Notes", MakeFile("notes.txt"), "A document");
        AddLink(Root(), "Scan", MakePicture("Scan.tif", 200, 260, QColor(90, 90, 90)));
        const TreeItemHandle trip = AddFolder(Root(), "Trip");
        AddLink(trip, "Logo", MakePicture("Logo.png", 180, 180, QColor(250, 120, 10)));
        AddLink(trip, "Map again", map);
        AddLink(trip, "Report", MakeFile("report.pdf", "%PDF-1.4"));
        const TreeItemHandle day = AddFolder(trip, "Day 1");
        AddLink(day, "Wide", MakePicture("Wide.jpg", 640, 200, QColor(10, 10, 200)));
        AddLink(day, "Tall", MakePicture("Tall.png", 90, 400, QColor(120, 0, 120)));
        AddFolder(Root(), "Empty");
        // The photo album shrinks to it, and the web pages show their pictures at that size.
        theEnvSetting.m_nExportMaxX = 200;
        theEnvSetting.m_nExportMaxY = 150;
    }

    void TearDown() override
    {
        unsetenv("TESSAVO_THREADS");
        PhotoAlbumSandbox::TearDown();
    }
};

TEST_F(ExportThreadsTest, OneAndFourWorkersWriteTheSameFiles)
{
    for (const char* threads : {"1", "4"}) {
        setenv("TESSAVO_THREADS", threads, 1);
        ASSERT_TRUE(ExportTo(root + "/web" + threads)) << threads;
        ASSERT_TRUE(ExportAlbumTo(root + "/album" + threads)) << threads;
    }
    const auto web = TreeOf(root + "/web1");
    EXPECT_EQ(web, TreeOf(root + "/web4"));
    EXPECT_EQ(TreeOf(root + "/album1"), TreeOf(root + "/album4"));

    // The comparison covers the work that runs on the workers.
    EXPECT_TRUE(web.count("files/thumbnail/thumbnail0.jpg"));    // a JPEG made smaller
    EXPECT_TRUE(web.count("files/thumbnail/Thumbnail1.jpg"));    // a small JPEG, copied
    EXPECT_TRUE(web.count("files/image/map_bmp.jpg"));           // converted once for two links
    EXPECT_TRUE(web.count("files/doc/report.pdf"));
    EXPECT_EQ(SizeOf(root + "/album1/image/00000001.JPG"), std::make_pair(200, 150));
    const SiteCheck check = CheckSite(root + "/web1");
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
}

// A timer that falls due during an export is served before the export returns: the wait for the
// workers runs the event loop (without user input), so the window keeps painting.
TEST_F(ExportThreadsTest, TimerDueDuringAnExportIsServed)
{
    bool servedInWebExport = false;
    QTimer::singleShot(0, [&] { servedInWebExport = true; });
    ASSERT_TRUE(ExportTo(root + "/web"));
    EXPECT_TRUE(servedInWebExport);

    bool servedInPhotoAlbum = false;
    QTimer::singleShot(0, [&] { servedInPhotoAlbum = true; });
    ASSERT_TRUE(ExportAlbumTo(root + "/album"));
    EXPECT_TRUE(servedInPhotoAlbum);
}

} // namespace
