// End to end: an album saved as a ".www" file is exported by the headless driver program, as
// the editor would export it; every page's addresses resolve.
#include <cerrno>
#include <tuple>

#include "../picture/MetafileBytes.h"
#include "ExportDriverProcess.h"
#include "ExportSandbox.h"

namespace {

class ExportDriverTest : public ExportSandbox {
protected:
    // The driver's exit code, -1 when it did not end by itself. fileSizeLimit > 0: it runs under
    // that file-size limit, as after "ulimit -f", with SIGXFSZ at its default action.
    int RunDriver(const std::string& albumPath, const std::string& folder, long fileSizeLimit = 0)
    {
        return RunExportDriver(TESSAVO_WEBEXPORT_DRIVER, albumPath, folder, false, m_stderr, fileSizeLimit);
    }

    std::string m_stderr;
};

TEST_F(ExportDriverTest, SavedAlbumExportsToASiteWhoseAddressesAllResolve)
{
    for (int i = 0; i < 11; ++i)
        AddLink(Root(), "Picture " + std::to_string(i), MakePicture("Pic" + std::to_string(i) + (i % 2 ? ".png" : ".jpg"), 320, 240));
    TreeItemHandle docs = AddFolder(Root(), "Docs");
    FolderOf(docs).m_strDesc = "Things to read";
    AddLink(docs, "Manual", MakeFile("Manual.pdf"), "The manual");
    AddLink(docs, "Tune", MakeFile("Tune.wav"));
    AddFolder(docs, "Deeper");
    AddFolder(Root(), "Elsewhere", "http://example.com/");
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    const std::string site = root + "/Out";
    ASSERT_EQ(RunDriver(albumPath, site), 0) << m_stderr;
    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    // index, main1, 11 picture pages, Docs and Deeper.
    EXPECT_EQ(check.pages, 15);
    for (const std::string name : {"index.htm", "main1.htm", "d0i10.htm", "d1p0.htm", "d2p0.htm",
                                   "files/doc/manual.pdf", "files/audio/tune.wav", "autorun.inf", "ie.ico"})
        EXPECT_TRUE(fs::is_regular_file(site + "/" + name)) << name;
    // The driver runs beside the programs: the build's own navigation buttons are copied.
    EXPECT_TRUE(fs::file_size(site + "/files/image/otiznavt.gif") > 30);

    // Again into the now non-empty folder: the driver accepts the overwrite question.
    ASSERT_EQ(RunDriver(albumPath, site), 0) << m_stderr;
    EXPECT_NE(m_stderr.find("This folder contains files"), std::string::npos);
}

// Metafiles are drawn with fonts, so only a GUI application converts them; the driver must, as the
// editor does, or a page links a converted picture that was never written.
TEST_F(ExportDriverTest, MetafilePicturesAreConvertedAsTheEditorConvertsThem)
{
    const std::vector<uint8_t> wmf = MakePlaceableWmf(240, 120, 96, QRect(0, 0, 120, 120), QRect(120, 0, 120, 120));
    const std::vector<uint8_t> emf = MakeEmf(96, 48, 2540, 1270, QRect(0, 0, 48, 48));
    AddLink(Root(), "Drawing", MakeFile("a.wmf", std::string(wmf.begin(), wmf.end())));
    AddLink(Root(), "Chart", MakeFile("a.emf", std::string(emf.begin(), emf.end())));
    const std::string albumPath = root + "/drawings.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    const std::string site = root + "/Out";
    ASSERT_EQ(RunDriver(albumPath, site), 0) << m_stderr;
    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    EXPECT_EQ(check.pages, 3); // index and the two picture pages
    // Each picture page shows a picture of the metafile's own size, drawn rather than blank.
    for (const auto& [page, width, height] : {std::tuple("d0i0.htm", 240, 120), std::tuple("d0i1.htm", 96, 48)}) {
        std::smatch m;
        const std::string text = ReadFile(site + "/" + page);
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"re(<IMG src\s*=\s*"\./(files/image/[^"]*\.jpg)")re"))) << page;
        const QImage image(QString::fromStdString(site + "/" + m[1].str()));
        ASSERT_FALSE(image.isNull()) << m[1];
        EXPECT_EQ(image.size(), QSize(width, height)) << page;
        const QRgb drawn = image.pixel(width / 4, height / 2);
        EXPECT_TRUE(qRed(drawn) > 180 && qGreen(drawn) < 80) << page << ": not red where the drawing is red";
    }
}

// A write that the file-size limit stops is a failed write, reported as a full disk is, instead
// of the signal ending the program; no temporary file is left to be published.
TEST_F(ExportDriverTest, FileSizeLimitIsAFailedWriteThatLeavesNoTemporaryFile)
{
    AddLink(Root(), "Manual", MakeFile("Manual.pdf", std::string(300 * 1024, 'm')));
    AddLink(Root(), "Pic", MakePicture("Pic.jpg", 64, 48));
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    const std::string site = root + "/Out";
    ASSERT_EQ(RunDriver(albumPath, site, 200 * 1024), 1) << m_stderr;
    EXPECT_NE(m_stderr.find("Not every file of the export could be written (1 failed). The first was " + site +
                            "/files/doc/manual.pdf: " + std::generic_category().message(EFBIG) + "."),
              std::string::npos)
        << m_stderr;
    EXPECT_TRUE(TemporaryFilesBelow(site).empty()) << ::testing::PrintToString(TemporaryFilesBelow(site));
    EXPECT_FALSE(fs::exists(site + "/files/doc/manual.pdf"));
    EXPECT_TRUE(CheckSite(site).pages == 2);
}

// A photo renamed on disk after the album was saved: both exports run to their end and say how
// many linked files they could not find, naming the first.
TEST_F(ExportDriverTest, RenamedPhotoIsToldAndTheExportsRunToTheirEnd)
{
    const std::string photo = MakePicture("img_0008.jpg", 64, 48);
    AddLink(Root(), "Kept", MakePicture("img_0007.jpg", 64, 48));
    AddLink(Root(), "Renamed", photo);
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));
    fs::rename(photo, source + "/beach.jpg");

    const std::string told = "Not every file that the album links could be found or read (1 left out). The first "
                             "was " + photo + ": " + std::generic_category().message(ENOENT) + ".";
    ASSERT_EQ(RunDriver(albumPath, root + "/Out"), 0) << m_stderr;
    EXPECT_NE(m_stderr.find(told), std::string::npos) << m_stderr;
    EXPECT_TRUE(fs::is_regular_file(root + "/Out/d0i1.htm"));
    ASSERT_EQ(RunExportDriver(TESSAVO_WEBEXPORT_DRIVER, albumPath, root + "/Album", true, m_stderr), 0) << m_stderr;
    EXPECT_NE(m_stderr.find(told), std::string::npos) << m_stderr;
}

// An album that links the user's own page in the export folder: the driver, which always gives
// the same folder, is told so, writes nothing and ends with failure instead of asking again.
TEST_F(ExportDriverTest, FolderWhoseLinkedPageTheExportWouldWriteEndsWithFailure)
{
    const std::string site = root + "/E";
    fs::create_directories(site);
    WriteFile(site + "/index.htm", "the user's page");
    AddLink(Root(), "Home", site + "/index.htm");
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    EXPECT_EQ(RunDriver(albumPath, site), 1);
    EXPECT_NE(m_stderr.find("The album links " + site + "/index.htm, where the export writes a file of its own. "
                            "Choose another folder."),
              std::string::npos)
        << m_stderr;
    EXPECT_EQ(FilesBelow(site), std::set<std::string>{"index.htm"});
    EXPECT_EQ(ReadFile(site + "/index.htm"), "the user's page");
}

TEST_F(ExportDriverTest, UnreadableAlbumOrFolderEndsWithFailure)
{
    WriteFile(root + "/broken.www", std::string("\x01\x02garbage", 9));
    EXPECT_EQ(RunDriver(root + "/broken.www", root + "/Out"), 1);
    EXPECT_FALSE(fs::exists(root + "/Out"));
    // A device is no album: refused at once rather than read without end.
    EXPECT_EQ(RunDriver("/dev/zero", root + "/Out"), 1);
    EXPECT_NE(m_stderr.find("cannot read the album /dev/zero"), std::string::npos);

    ASSERT_TRUE(album->SaveAlbum(root + "/a.www"));
    EXPECT_EQ(RunDriver(root + "/a.www", root + "/no/such/folder"), 1);
    EXPECT_NE(m_stderr.find("Cannot create directory: " + root + "/no/such/folder"), std::string::npos);
}

} // namespace
