// End to end: an album saved as a ".www" file is exported by the headless driver program, as
// the editor would export it; every page's addresses resolve.
#include <QProcess>
#include <QStringList>

#include "ExportSandbox.h"

namespace {

class ExportDriverTest : public ExportSandbox {
protected:
    int RunDriver(const std::string& albumPath, const std::string& folder)
    {
#ifndef TESSAVO_WEBEXPORT_DRIVER
        return -1;
#else
        QProcess process;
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
