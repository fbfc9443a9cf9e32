// End to end: a saved album exported as a photo album by the headless driver program, which runs
// beside the programs and so carries the build's own viewer and language files.
#include <QProcess>
#include <QStringList>

#include "PhotoAlbumSandbox.h"

namespace {

class PhotoAlbumDriverTest : public PhotoAlbumSandbox {
protected:
    void SetUp() override
    {
        PhotoAlbumSandbox::SetUp();
#ifndef TESSAVO_WEBEXPORT_DRIVER
        GTEST_SKIP() << "the headless driver is not built (no benchmark library)";
#endif
    }

    int RunDriver(const std::string& albumPath, const std::string& folder)
    {
#ifdef TESSAVO_WEBEXPORT_DRIVER
        QProcess process;
        process.start(TESSAVO_WEBEXPORT_DRIVER, {"--photo-album", QString::fromStdString(albumPath),
                                                 QString::fromStdString(folder)});
        if (!process.waitForFinished(120000))
            return -1;
        m_stderr = process.readAllStandardError().toStdString();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
#else
        return -1;
#endif
    }

    std::string m_stderr;
};

TEST_F(PhotoAlbumDriverTest, SavedAlbumExportsWithTheBuildsViewer)
{
    AddLink(Root(), "A", MakePicture("a.png", 30, 20));
    const TreeItemHandle child = AddFolder(Root(), "Child");
    AddLink(child, "B", MakePicture("b.JPG", 30, 20));
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    const std::string out = root + "/Out";
    ASSERT_EQ(RunDriver(albumPath, out), 0) << m_stderr;
    const std::set<std::string> expected = {
        std::string(kViewerProgramName), "autorun.inf", "lang/lumeno.sch", "lang/lumeno.tch",
        "image/00000000.jpg", "image/00000001.png", "image/00000002.jpg", "image/00000003.JPG"};
    EXPECT_EQ(FilesBelow(out), expected);
    EXPECT_EQ(ReadFile(out + "/lang/lumeno.sch"), ReadFile(std::string(TESSAVO_SOURCE_DIR) + "/viewer/lang/lumeno.sch"));
    EXPECT_EQ(ReadFile(out + "/" + kViewerProgramName),
              ReadFile(std::string(TESSAVO_BIN_DIR) + "/" + kViewerProgramName));
    EXPECT_NE(fs::status(out + "/" + kViewerProgramName).permissions() & fs::perms::owner_exec, fs::perms::none);
}

} // namespace
