// The files an album links as the web export meets them: one that lies inside the export folder
// is never written over (the folder is refused when the export would write a file of its own
// there), and one that cannot be found or read is told at the end.
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <map>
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

// An album built from an earlier export, or from the user's own site, links a file standing where
// the export writes a file of its own. Nothing is written: the export names the file and asks for
// the folder again, and ends when that is declined; twice in a row, the file stays as it was.
// Given another folder, the export goes there.
TEST_F(ExportLinkedFilesTest, LinkedFileWhereTheExportWritesItsOwnRefusesTheFolder)
{
    struct Case {
        const char* name;
        bool fromPageless;   // linked only from a folder that stands for a web address
        bool filesIsAFile;   // "files" in the folder is a plain file
    };
    const Case cases[] = {{"index.htm", false, false},   {"index.htm", false, true},
                          {"Main1.HTM", false, false},   {"d0i0.htm", false, false},
                          {"d1p0.htm", false, false},    {"autorun.exe", true, false},
                          {"autorun.inf", false, false}, {"ie.ico", false, false},
                          {"files/image/otiznavt.gif", false, false}};
    const std::string picture = MakePicture("p.jpg", 60, 40);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.name) + (c.filesIsAFile ? ", files a file" : ""));
        const std::string site = root + "/E" + std::to_string(i);
        album = std::make_unique<Album>();
        album->NewAlbum();
        // One link per page: the root writes index.htm and main1.htm.
        FolderOf(Root()).m_nRows = FolderOf(Root()).m_nCols = 1;
        AddFolder(Root(), "Sub"); // id 1
        const TreeItemHandle web = AddFolder(Root(), "Web", "https://example.org/");
        AddLink(Root(), "Picture", picture);
        fs::create_directories(site + "/files/image");
        if (c.filesIsAFile) {
            fs::remove_all(site + "/files");
            WriteFile(site + "/files", "not a folder");
        }
        const std::string own = site + "/" + c.name;
        const std::string bytes = std::string("the user's own ") + c.name;
        WriteFile(own, bytes);
        AddLink(c.fromPageless ? web : Root(), "Own", own);
        std::set<std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(site))
            before.insert(entry.path().string());

        for (int run = 0; run < 2; ++run) {
            ui.clear();
            std::string chosen;
            ui.answerExportFolder(site);
            EXPECT_FALSE(album->ExportWebPages(chosen, true));
            std::set<std::string> after;
            for (const auto& entry : fs::recursive_directory_iterator(site))
                after.insert(entry.path().string());
            EXPECT_EQ(after, before);
            EXPECT_EQ(ReadFile(own), bytes);
            const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text,
                      "The album links " + own + ", where the export writes a file of its own. Choose another folder.");
            EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ExportFolder).size(), 2u);
        }
    }

    // Asked again, the user gives another folder: the page is copied there like any file.
    const std::string own = root + "/E0/index.htm";
    const std::string other = root + "/Other";
    ui.clear();
    ui.answerExportFolder(root + "/E0");
    ui.answerExportFolder(other);
    std::string chosen;
    album = std::make_unique<Album>();
    album->NewAlbum();
    AddLink(Root(), "Own", own);
    ASSERT_TRUE(album->ExportWebPages(chosen, true));
    EXPECT_EQ(chosen, other);
    EXPECT_EQ(ReadFile(own), "the user's own index.htm");
    EXPECT_EQ(ReadFile(other + "/files/doc/index.htm"), "the user's own index.htm");
    EXPECT_NE(ReadFile(other + "/index.htm").find("\"./files/doc/index.htm\""), std::string::npos);
}

// Only what the export really writes counts: a page number a folder does not reach, a page of a
// folder for a web address, a number written otherwise than the export writes it, a file of
// another name, or the root's page when a sub-folder is exported. Those are linked where they
// stand and kept; a linked name where nothing stands is written.
TEST_F(ExportLinkedFilesTest, LinkedFilesWhereTheExportWritesNothingAreLinkedWhereTheyStand)
{
    const std::string site = root + "/E";
    fs::create_directories(site);
    FolderOf(Root()).m_nRows = FolderOf(Root()).m_nCols = 2; // three links: index.htm alone
    const TreeItemHandle sub = AddFolder(Root(), "Sub");     // id 1, no pictures
    FolderOf(sub).m_nRows = FolderOf(sub).m_nCols = 3;
    AddFolder(Root(), "Web", "https://example.org/"); // id 2, no pages
    AddLink(Root(), "Picture", MakePicture("p.jpg", 60, 40));
    const char* const kept[] = {"main1.htm", "d0i1.htm", "d2p0.htm", "d1i0.htm", "d01p0.htm", "autorun.txt"};
    for (const char* name : kept) {
        WriteFile(site + "/" + name, std::string("the user's ") + name);
        AddLink(sub, name, site + "/" + name);
    }
    AddLink(Root(), "Not there", site + "/autorun.inf");
    ui.answerMessageBox(IDOK); // the folder holds files

    ASSERT_TRUE(ExportTo(site));
    const std::string page = ReadFile(site + "/d1p0.htm");
    for (const char* name : kept) {
        EXPECT_EQ(ReadFile(site + "/" + name), std::string("the user's ") + name);
        EXPECT_NE(page.find(std::string("href=\"") + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(ReadFile(site + "/autorun.inf"), "[autorun]\r\nOPEN=autorun.exe\r\nICON=ie.ico\r\n");
    EXPECT_TRUE(fs::is_empty(site + "/files/doc"));

    // Exported from the sub-folder, the root's first page is not the export's.
    const std::string other = root + "/E2";
    fs::create_directories(other);
    WriteFile(other + "/index.htm", "the user's index");
    album = std::make_unique<Album>();
    album->NewAlbum();
    const TreeItemHandle selected = AddFolder(Root(), "Sub");
    AddLink(selected, "Index", other + "/index.htm");
    album->Tree().SelectItem(selected);
    ui.answerMessageBox(IDOK);
    ASSERT_TRUE(ExportTo(other, false));
    EXPECT_EQ(ReadFile(other + "/index.htm"), "the user's index");
    EXPECT_NE(ReadFile(other + "/d1p0.htm").find("href=\"index.htm\""), std::string::npos);
}

// A symbolic link in the export folder is a file at its place: it stays a link to the picture it
// leads to, the pages link it where it stands, and an outside picture of its name takes another
// name. One worker or eight, the export writes the same.
TEST_F(ExportLinkedFilesTest, LinkedSymbolicLinkInsideTheExportStaysWhereItStands)
{
    const std::string blue = MakePicture("blue.jpg", 300, 200, QColor(0, 0, 255));
    const std::string red = MakePicture("a.jpg", 300, 200, QColor(255, 0, 0));
    std::map<std::string, std::string> first;
    for (const char* threads : {"1", "8"}) {
        SCOPED_TRACE(threads);
        setenv("TESSAVO_THREADS", threads, 1);
        const std::string site = root + "/E" + threads;
        const std::string link = site + "/files/image/a.jpg";
        fs::create_directories(site + "/files/image");
        fs::create_symlink(blue, link);
        album = std::make_unique<Album>();
        album->NewAlbum();
        g_nThumbnailCounter = 0;
        AddLink(Root(), "Red", red);
        AddLink(Root(), "Blue", link);
        ui.answerMessageBox(IDOK); // the folder holds files

        const bool exported = ExportTo(site);
        unsetenv("TESSAVO_THREADS");
        ASSERT_TRUE(exported);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), blue);
        EXPECT_EQ(ShownPicture(site + "/d0i0.htm"), "files/image/a_2.jpg");
        EXPECT_EQ(ShownPicture(site + "/d0i1.htm"), "files/image/a.jpg");
        EXPECT_EQ(ReadFile(site + "/files/image/a_2.jpg"), ReadFile(red));
        EXPECT_TRUE(CheckSite(site).problems.empty()) << ::testing::PrintToString(CheckSite(site).problems);
        const std::map<std::string, std::string> files = FileContentsBelow(site);
        if (first.empty())
            first = files;
        else
            EXPECT_EQ(files, first);
    }
}

// A linked name of 50,000 characters in the export folder is compared without trouble.
TEST_F(ExportLinkedFilesTest, VeryLongLinkedNameIsComparedLikeAnyOther)
{
    const std::string site = root + "/E";
    fs::create_directories(site);
    AddLink(Root(), "Long", site + "/main1" + std::string(50000, '0') + ".htm");
    AddLink(Root(), "Picture", MakePicture("p.jpg", 60, 40));
    ASSERT_TRUE(ExportTo(site));
    EXPECT_TRUE(fs::is_regular_file(site + "/d0i0.htm"));
}

// Names that differ only in the case of a letter beyond ASCII are one name on a disk that ignores
// case, as those in ASCII are: the outside picture does not take the linked one's name.
TEST_F(ExportLinkedFilesTest, LinkedNameTakenWhateverTheCaseOfItsLetters)
{
    const std::string site = root + "/E";
    const std::string inside = site + "/files/image/\xC3\x89t\xC3\xA9.jpg"; // "Été.jpg"
    SavePicture(inside, 300, 200, QColor(0, 0, 255));
    const std::string insideBytes = ReadFile(inside);
    const std::string outside = MakePicture("\xC3\xA9t\xC3\xA9.jpg", 300, 200, QColor(255, 0, 0)); // "été.jpg"
    AddLink(Root(), "Inside", inside);
    AddLink(Root(), "Outside", outside);
    ui.answerMessageBox(IDOK);

    ASSERT_TRUE(ExportTo(site));
    EXPECT_EQ(ReadFile(inside), insideBytes);
    EXPECT_EQ(ShownPicture(site + "/d0i0.htm"), "files/image/%C3%89t%C3%A9.jpg");
    EXPECT_EQ(ShownPicture(site + "/d0i1.htm"), "files/image/%C3%A9t%C3%A9_2.jpg");
    EXPECT_EQ(ReadFile(site + "/files/image/\xC3\xA9t\xC3\xA9_2.jpg"), ReadFile(outside));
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
