// End to end: an album saved as a ".www" file is exported by the headless driver program, as
// the editor would export it; every page's addresses resolve.
#include <cerrno>
#include <csignal>

#include <sys/resource.h>

#include <QProcess>
#include <QStringList>

#include "ExportSandbox.h"

namespace {

class ExportDriverTest : public ExportSandbox {
protected:
    // The driver's exit code, -1 when it did not end by itself. fileSizeLimit > 0: it runs under
    // that file-size limit, as after "ulimit -f", with SIGXFSZ at its default action.
    int RunDriver(const std::string& albumPath, const std::string& folder, long fileSizeLimit = 0)
    {
#ifndef TESSAVO_WEBEXPORT_DRIVER
        return -1;
#else
        QProcess process;
        if (fileSizeLimit > 0)
            process.setChildProcessModifier([fileSizeLimit] {
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
                std::signal(SIGXFSZ, SIG_DFL);
            });
        process.start(TESSAVO_WEBEXPORT_DRIVER, {QString::fromStdString(albumPath), QString::fromStdString(folder)});
        if (!process.waitForFinished(120000))
            return -1;
        m_stderr = process.readAllStandardError().toStdString();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
#endif
    }

    void SetUp() override
    {
        ExportSandbox::SetUp();
#ifndef TESSAVO_WEBEXPORT_DRIVER
        GTEST_SKIP() << "the headless driver is not built (no benchmark library)";
#endif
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
