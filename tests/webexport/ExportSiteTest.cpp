// The exported site as a whole: every relative address of every page names a file of the
// site; an unreadable picture is skipped; the navigation buttons and the autorun files.
#include <regex>

#include <sys/stat.h>

#include "ExportSandbox.h"

#include "model/ExportFiles.h"

namespace {

class ExportSiteTest : public ExportSandbox {};

TEST_F(ExportSiteTest, EveryRelativeAddressResolvesToAFileOfTheSite)
{
    // Sub-folders, a web-address folder, pictures of several kinds (some small, one PNG of
    // several pages), documents, audio, video, archives, link images and a background.
    for (int i = 0; i < 12; ++i) {
        const char* ext = i % 3 == 0 ? ".png" : (i % 3 == 1 ? ".bmp" : ".jpg");
        const int w = i % 4 == 0 ? 100 : 400;
        AddLink(Root(), "Pic" + std::to_string(i), MakePicture("Pic" + std::to_string(i) + ext, w, 80));
    }
    AddLink(Root(), "Small gif", MakePicture("Dog.gif", 60, 40));
    TreeItemHandle a = AddFolder(Root(), "A");
    FolderOf(a).m_strLinkImage = MakePicture("Folder.PNG", 40, 40);
    FolderOf(a).m_nLinkStyle = LNK_BOTH;
    TreeItemHandle b = AddFolder(a, "B");
    AddFolder(Root(), "Away", "http://example.com/away");
    CSiteLink& doc = AddLink(b, "Doc", MakeFile("Doc.PDF"), "A document");
    doc.m_strLinkImage = MakePicture("DocIcon.bmp", 32, 32);
    AddLink(b, "Song", MakeFile("Song.MID"));
    AddLink(b, "Film", MakeFile("Film.mpg"));
    AddLink(b, "Box", MakeFile("Box.tgz"));
    AddLink(b, "Web", "http://example.com/x");
    AddLink(b, "Mail", "mailto:someone@example.com");
    theWebsiteProperty.m_background.m_bCustom = 1;
    theWebsiteProperty.m_background.m_bBgImage = 1;
    theWebsiteProperty.m_background.m_szBgImagePath = MakePicture("Back.png", 20, 20);
    theLayoutProperty.m_history.m_szBgImage = MakePicture("Strip.jpg", 10, 10);

    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    const int pages = check.pages, checked = check.addresses;
    EXPECT_EQ(pages, 2 + 13 + 2); // root pages, picture pages, A and B
    EXPECT_GT(checked, 100);
}

TEST_F(ExportSiteTest, UnreadablePictureIsSkippedAndTheExportGoesOn)
{
    AddLink(Root(), "Good", MakePicture("Good.png", 300, 200));
    AddLink(Root(), "Broken", MakeFile("Broken.png", "this is no picture"));
    AddLink(Root(), "After", MakePicture("After.jpg", 300, 200));
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).empty());
    for (const std::string name : {"d0i0.htm", "d0i1.htm", "d0i2.htm", "files/thumbnail/thumbnail0.jpg",
                                   "files/thumbnail/thumbnail2.jpg", "files/image/after.jpg"})
        EXPECT_TRUE(fs::is_regular_file(site + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(site + "/files/thumbnail/thumbnail1.jpg"));
    // The broken picture's cell shows the picture's own address, which the export placed.
    const std::string index = ReadFile(site + "/index.htm");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(index, m, std::regex(R"re(<A href="d0i1.htm"><IMG src="([^"]*)")re")));
    EXPECT_TRUE(fs::is_regular_file(site + "/" + m[1].str().substr(2))) << m[1];
}

// An icon or metafile that the picture holder cannot read gives no converted file, while its
// page links the converted name: the export names it as not written.
TEST_F(ExportSiteTest, UnreadableIconOrMetafileIsNamedAsNotWritten)
{
    AddLink(Root(), "Good", MakePicture("Good.png", 30, 20));
    AddLink(Root(), "Icon", MakeFile("Broken.ico", "this is no icon"));
    AddLink(Root(), "Chart", MakeFile("Broken.emf", "this is no metafile"));
    const std::string site = root + "/Site";
    EXPECT_FALSE(ExportTo(site));
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    const SiteCheck check = CheckSite(site);
    ASSERT_FALSE(check.problems.empty());
    EXPECT_EQ(boxes[0].text, "Not every file of the export could be written (2 failed). The first was " + site +
                                 "/files/image/broken_ico.jpg: " + std::generic_category().message(ENODATA) + ".");
    // What the pages link and the export did not write is what the message counts.
    for (const std::string& problem : check.problems)
        EXPECT_TRUE(problem.ends_with("broken_ico.jpg") || problem.ends_with("broken_emf.jpg")) << problem;
}

// JPEG holds at most 65,500 pixels a side; the kit reads up to 65,535. Such a picture goes over
// under the name its page links, as it is, and its thumbnail is made.
TEST_F(ExportSiteTest, PictureWiderThanJpegHoldsIsLinkedAsItIs)
{
    AddLink(Root(), "Wide", MakePicture("w65501.png", 65501, 8));
    AddLink(Root(), "Tall", MakePicture("t65501.png", 8, 65501));
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).empty());
    EXPECT_TRUE(CheckSite(site).problems.empty()) << ::testing::PrintToString(CheckSite(site).problems);
    EXPECT_EQ(ReadFile(site + "/files/image/w65501_png.jpg"), ReadFile(source + "/w65501.png"));
    EXPECT_EQ(ReadFile(site + "/files/image/t65501_png.jpg"), ReadFile(source + "/t65501.png"));
    EXPECT_NE(ReadFile(site + "/index.htm").find("./files/thumbnail/thumbnail1.jpg"), std::string::npos);
}

TEST_F(ExportSiteTest, NavigationButtonsAreCopiedOverwrittenAndAMissingOneIsSkipped)
{
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    for (const char* name : kNavButtonNames)
        EXPECT_EQ(ReadFile(site + "/files/image/" + name), std::string("GIF89a-") + name);

    fs::remove(program + "/button/otiznavf.gif");
    WriteFile(program + "/button/otiznavl.gif", "changed");
    album->CopyNavButtons();
    EXPECT_EQ(ReadFile(site + "/files/image/otiznavl.gif"), "changed");
    EXPECT_EQ(ReadFile(site + "/files/image/otiznavf.gif"), "GIF89a-otiznavf.gif");
    EXPECT_EQ(ReadFile(site + "/files/image/otiznavp.gif"), "GIF89a-otiznavp.gif");
}

TEST_F(ExportSiteTest, AutorunFilesByKind)
{
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    EXPECT_EQ(ReadFile(site + "/autorun.inf"), "[autorun]\r\nOPEN=autorun.exe\r\nICON=ie.ico\r\n");
    EXPECT_EQ(ReadFile(site + "/ie.ico"), "icon-bytes");
    EXPECT_FALSE(fs::exists(site + "/autorun.exe")); // none ships beside the program

    WriteFile(program + "/autorun.exe", "launcher");
    album->WriteAutorun(0);
    EXPECT_EQ(ReadFile(site + "/autorun.exe"), "launcher");

    album->WriteAutorun(1);
    EXPECT_EQ(ReadFile(site + "/autorun.inf"), "[autorun]\r\nopen=lumeno\r\nicon=lumeno,0\r\n");
}

TEST_F(ExportSiteTest, ExportFromASelectedFolderPrefixesItsAncestorsAndRestartsThumbnails)
{
    TreeItemHandle a = AddFolder(Root(), "A");
    TreeItemHandle b = AddFolder(a, "B");
    AddLink(b, "P", MakePicture("P.png", 300, 200));
    album->Tree().SelectItem(b);
    const std::string site = root + "/Site";
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(ExportTo(site, false));
        EXPECT_TRUE(fs::is_regular_file(site + "/files/thumbnail/thumbnail0.jpg"));
        EXPECT_FALSE(fs::exists(site + "/files/thumbnail/thumbnail1.jpg"));
        ui.answerMessageBox(IDOK); // the folder is not empty the second time
    }
    EXPECT_FALSE(fs::exists(site + "/index.htm"));
    EXPECT_FALSE(fs::exists(site + "/d1p0.htm"));
    const std::string font = "<FONT face=\"Arial\" size=1 >\n";
    const std::string history = "<td>" + font + "<A href=\"./index.htm\">Index</A></FONT></td><td>" + font +
                                "-></FONT></td><td>" + font + "<A href=\"d1p0.htm\">A</A></FONT></td><td>" + font +
                                "-></FONT></td><td>" + font + "<A href=\"d2p0.htm\">B</A></FONT></td>";
    EXPECT_NE(ReadFile(site + "/d2p0.htm").find(Crlf("<TABLE><TR align=center>" + history + "\n</TR></TABLE>")),
              std::string::npos);
    for (const char* name : kNavButtonNames)
        EXPECT_TRUE(fs::exists(site + "/files/image/" + name)) << name;
    EXPECT_TRUE(fs::exists(site + "/autorun.inf"));
}

TEST_F(ExportSiteTest, PageThatCannotBeWrittenEndsTheExportWithAMessage)
{
    const std::string site = root + "/Site";
    fs::create_directories(site);
    fs::create_directories(site + "/index.htm"); // a folder where the page should go
    // A folder where a picture page should go, in a folder whose page can be written.
    fs::create_directories(site + "/d1i0.htm");
    ui.answerMessageBox(IDOK);
    AddLink(AddFolder(Root(), "A"), "Pic", MakePicture("pic.png", 20, 20));
    EXPECT_FALSE(ExportTo(site));
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    // The walk still wrote what it could, and the message names the first failure.
    EXPECT_TRUE(fs::is_regular_file(site + "/d1p0.htm"));
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Not every file of the export could be written (2 failed). The first was " + site +
                                 "/index.htm: " + std::generic_category().message(EISDIR) + ".");
    // A picture page that cannot be written still gives its name to the folder page.
    EXPECT_NE(ReadFile(site + "/d1p0.htm").find("<A href=\"d1i0.htm\">"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(site + "/d1i0.htm"));
    EXPECT_TRUE(WriteTextModeFile(site + "/index.htm", "x").writeFailed());
}

TEST(ExportImagesTest, BuildShipsTheNavigationButtonsAndTheIcon)
{
    const std::string bin = TESSAVO_BIN_DIR;
    for (const char* name : kNavButtonNames) {
        QImage image(QString::fromStdString(bin + "/button/" + name));
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_GE(image.width(), 16) << name;
    }
    const std::string icon = ReadFile(bin + "/ie.ico");
    ASSERT_GE(icon.size(), 22u);
    EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));
}

} // namespace

namespace {

TEST_F(ExportSiteTest, FifoNamedInTheAlbumDoesNotHoldUpTheExport)
{
    for (const std::string name : {"Pipe.jpg", "Pipe.pdf"}) {
        ASSERT_EQ(mkfifo((source + "/" + name).c_str(), 0600), 0) << name;
        AddLink(Root(), name, source + "/" + name);
    }
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    EXPECT_TRUE(fs::is_regular_file(site + "/d0i0.htm"));
    EXPECT_FALSE(fs::exists(site + "/files/doc/pipe.pdf"));
}

} // namespace

namespace {

TEST_F(ExportSiteTest, SameFileNameFromTwoFoldersStaysTwoPictures)
{
    fs::create_directories(source + "/cam1");
    fs::create_directories(source + "/cam2");
    const std::string first = MakePicture("cam1/IMG_0001.JPG", 300, 200, QColor(255, 0, 0));
    const std::string second = MakePicture("cam2/IMG_0001.JPG", 300, 200, QColor(0, 0, 255));
    AddLink(Root(), "Red", first);
    TreeItemHandle sub = AddFolder(Root(), "Second camera");
    AddLink(sub, "Blue", second);
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    EXPECT_TRUE(CheckSite(site).problems.empty());

    const std::regex picture(R"re(<IMG src = "\./([^"]*)")re");
    std::smatch red, blue;
    const std::string redPage = ReadFile(site + "/d0i0.htm"), bluePage = ReadFile(site + "/d1i0.htm");
    ASSERT_TRUE(std::regex_search(redPage, red, picture));
    ASSERT_TRUE(std::regex_search(bluePage, blue, picture));
    EXPECT_NE(red[1].str(), blue[1].str());
    EXPECT_EQ(ReadFile(site + "/" + red[1].str()), ReadFile(first));
    EXPECT_EQ(ReadFile(site + "/" + blue[1].str()), ReadFile(second));
}

} // namespace
