// The files an album links as the web export meets them: one that lies inside the export folder
// is never written over, and one that cannot be found or read is told at the end.
#include <cerrno>
#include <regex>
#include <system_error>

#include "ExportSandbox.h"

namespace {

class ExportLinkedFilesTest : public ExportSandbox {
protected:
    // A picture anywhere, of one colour; format from the extension.
    static void SavePicture(const std::string& path, int width, int height, QColor colour)
    {
        fs::create_directories(fs::path(path).parent_path());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        int format = 0;
        ASSERT_TRUE(ImageFormatFromExtension(path, &format));
        ASSERT_TRUE(KitImage(image).Save(path, format)) << path;
    }

    // The address of the picture that a picture page shows.
    static std::string ShownPicture(const std::string& page)
    {
        std::smatch m;
        const std::string text = ReadFile(page);
        return std::regex_search(text, m, std::regex(R"re(<IMG src = "(?:\./)?([^"]*)")re")) ? m[1].str()
                                                                                              : std::string();
    }

    static QSize SizeOf(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }
};

// An album built from an earlier export links pictures in the export's own folders; another
// picture of the same name comes from elsewhere. Exported into that folder, each keeps its bytes.
TEST_F(ExportLinkedFilesTest, LinkedPictureInsideTheExportIsNeverWrittenOver)
{
    const std::string site = root + "/E";
    const std::string blue = site + "/files/image/a.jpg";
    SavePicture(blue, 300, 200, QColor(0, 0, 255));
    const std::string red = MakePicture("a.jpg", 300, 200, QColor(255, 0, 0));
    const std::string blueBytes = ReadFile(blue);
    AddLink(Root(), "Red", red);
    AddLink(Root(), "Blue", blue);
    ui.answerMessageBox(IDOK); // the folder holds files

    ASSERT_TRUE(ExportTo(site));
    EXPECT_EQ(ReadFile(blue), blueBytes);
    EXPECT_TRUE(CheckSite(site).problems.empty()) << ::testing::PrintToString(CheckSite(site).problems);
    const std::string redShown = ShownPicture(site + "/d0i0.htm");
    const std::string blueShown = ShownPicture(site + "/d0i1.htm");
    EXPECT_EQ(blueShown, "files/image/a.jpg");
    EXPECT_EQ(redShown, "files/image/a_2.jpg");
    EXPECT_EQ(ReadFile(site + "/" + redShown), ReadFile(red));

    // Again, with the outside picture named after the inside one: the same names.
    g_nThumbnailCounter = 0;
    std::swap(FolderOf(Root()).m_links[0], FolderOf(Root()).m_links[1]);
    ui.answerMessageBox(IDOK);
    ASSERT_TRUE(ExportTo(site));
    EXPECT_EQ(ReadFile(blue), blueBytes);
    EXPECT_EQ(ShownPicture(site + "/d0i0.htm"), "files/image/a.jpg");
    EXPECT_EQ(ReadFile(site + "/" + ShownPicture(site + "/d0i1.htm")), ReadFile(red));
}

// A thumbnail number whose name a linked picture of the thumbnail folder holds (in any case and
// extension) is skipped, so the picture is not replaced by its own thumbnail.
TEST_F(ExportLinkedFilesTest, ThumbnailsSkipTheNumbersOfLinkedPictures)
{
    const std::string site = root + "/E";
    const std::string large = site + "/files/thumbnail/thumbnail0.jpg";
    const std::string small = site + "/files/thumbnail/Thumbnail1.JPG";
    SavePicture(large, 600, 400, QColor(0, 160, 0));
    SavePicture(small, 40, 30, QColor(160, 0, 0));
    const std::string largeBytes = ReadFile(large), smallBytes = ReadFile(small);
    AddLink(Root(), "Large", large);
    AddLink(Root(), "Small", small);
    AddLink(Root(), "Outside", MakePicture("b.png", 300, 200));
    ui.answerMessageBox(IDOK);

    ASSERT_TRUE(ExportTo(site));
    EXPECT_EQ(ReadFile(large), largeBytes);
    EXPECT_EQ(ReadFile(small), smallBytes);
    EXPECT_EQ(ShownPicture(site + "/d0i0.htm"), "files/thumbnail/thumbnail0.jpg");
    EXPECT_EQ(SizeOf(large), QSize(600, 400));
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail2.jpg"), QSize(150, 100));
    EXPECT_EQ(ReadFile(site + "/files/thumbnail/Thumbnail3.jpg"), smallBytes);
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail4.jpg"), QSize(150, 100));
    const std::string index = ReadFile(site + "/index.htm");
    for (const char* thumbnail : {"thumbnail2.jpg", "Thumbnail3.jpg", "thumbnail4.jpg"})
        EXPECT_NE(index.find(std::string("./files/thumbnail/") + thumbnail), std::string::npos) << thumbnail;
    EXPECT_TRUE(CheckSite(site).problems.empty()) << ::testing::PrintToString(CheckSite(site).problems);
}

// An album built from an earlier export links files standing where the export writes its own
// pages and autorun files (also from a folder without pages of its own). Exported into that
// folder again, with and without copying, each original is copied under "files/" first and the
// page links the copy.
TEST_F(ExportLinkedFilesTest, LinkedFilesWhereTheExportWritesItsOwnAreCopiedAsideFirst)
{
    struct Linked {
        const char* name;
        const char* bytes;
        bool fromPageless; // linked only from a folder that stands for a web address
    };
    const Linked cases[] = {{"index.htm", "<html>the first export's index</html>", false},
                            {"autorun.inf", "[autorun]\nopen=old.exe\n", false},
                            {"d0i0.htm", "an old picture page", false},
                            {"autorun.exe", "MZ an old launcher", true}};
    WriteFile(program + "/autorun.exe", "MZ the launcher");
    for (const int copy : {1, 0}) {
        SCOPED_TRACE(copy);
        const std::string site = root + "/E" + std::to_string(copy);
        album = std::make_unique<Album>();
        album->NewAlbum();
        g_nThumbnailCounter = 0;
        theWebsiteProperty.m_general.m_bCopyFilesAuto = copy;
        fs::create_directories(site);
        const TreeItemHandle web = AddFolder(Root(), "Web", "https://example.org/");
        AddLink(Root(), "Picture", MakePicture("p.jpg", 60, 40));
        for (const Linked& c : cases) {
            WriteFile(site + "/" + c.name, c.bytes);
            AddLink(c.fromPageless ? web : Root(), c.name, site + "/" + c.name);
        }
        ui.answerMessageBox(IDOK); // the folder holds files

        ASSERT_TRUE(ExportTo(site));
        const std::string index = ReadFile(site + "/index.htm");
        for (const Linked& c : cases) {
            std::string copied;
            for (const auto& entry : fs::recursive_directory_iterator(site + "/files"))
                if (entry.is_regular_file() && ReadFile(entry.path().string()) == c.bytes)
                    copied = entry.path().lexically_relative(site).generic_string();
            ASSERT_FALSE(copied.empty()) << c.name;
            if (!c.fromPageless) {
                EXPECT_NE(index.find("\"./" + copied + "\""), std::string::npos) << c.name << " " << copied;
            }
        }
        // The pages are written all the same.
        EXPECT_NE(ReadFile(site + "/d0i0.htm").find("./files/image/p.jpg"), std::string::npos);
        EXPECT_EQ(ReadFile(site + "/autorun.exe"), "MZ the launcher");
    }
}

// A renamed photo, a missing document and a file of the system: the pages are written as ever
// (linking the names the album gives), nothing of the system file is copied, and the export ends
// with one message that counts them and names the first.
TEST_F(ExportLinkedFilesTest, LinkedFilesNotFoundOrReadAreToldAtTheEnd)
{
    AddLink(Root(), "Good", MakePicture("good.jpg", 300, 200));
    const std::string renamed = MakePicture("img_0008.jpg", 300, 200);
    AddLink(Root(), "Renamed", renamed);
    fs::rename(renamed, source + "/img_0008 (renamed).jpg");
    TreeItemHandle docs = AddFolder(Root(), "Docs");
    AddLink(docs, "Environment", "/proc/self/environ");
    AddLink(docs, "Manual", source + "/manual.pdf");
    AddLink(docs, "Renamed again", renamed); // counted once

    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not every file that the album links could be found or read (3 left out). The first "
                             "was " + renamed + ": " + std::generic_category().message(ENOENT) + ".");
    EXPECT_FALSE(fs::exists(site + "/files/others/environ"));
    EXPECT_TRUE(fs::is_regular_file(site + "/d0i1.htm"));
    EXPECT_NE(ReadFile(site + "/d0i1.htm").find("./files/image/img_0008.jpg"), std::string::npos);
    EXPECT_NE(ReadFile(site + "/d1p0.htm").find("./files/others/environ"), std::string::npos);
    // What the pages link and the export did not place is exactly what the message counts.
    std::set<std::string> missing;
    for (const std::string& problem : CheckSite(site).problems)
        missing.insert(problem.substr(problem.find(" -> ") + 4));
    EXPECT_EQ(missing, (std::set<std::string>{"files/image/img_0008.jpg", "files/others/environ",
                                               "files/doc/manual.pdf"}));
}

} // namespace
