// The pages of the web export: goldens (in expected/) for a new album and for a test album with
// sub-folders, a web-address folder, pages of pictures and files of every kind; the file set;
// the grid and index bar; picture page numbering.
#include "ExpectedPage.h"
#include "ExportSandbox.h"

namespace {

// Exports small albums into the sandbox and checks the resulting web pages: whole pages against
// goldens, fragments searched for in a page, or the set of files written. An export test builds
// the tree first, then sets m_site, then calls ExportTo, and only then reads pages back through
// Page. Other tests call the album's builder methods directly and compare the returned strings.
// Exported pages hold CRLF line ends while builder strings hold plain LF, so a fragment of several
// lines needs CRLF before it is sought in a page, and builder results are compared as they are.
class ExportPagesTest : public ExportSandbox {
protected:
    // m_site is empty until the test sets it, so this is of use only after a test has chosen its
    // folder and exported there.
    std::string Page(const std::string& name) { return ReadFile(m_site + "/" + name); }

    // Root "Index" with ten pictures (two pages of 3x3); Trips (1) > Beach (3); Web (2), a web
    // address with a child that must get no pages; Docs (4) with a description and one file
    // of each kind.
    void BuildTestAlbum()
    {
        // Ten is one more than a 3x3 page holds, so P09 alone falls on the second page, main1.htm.
        // The capital P also matters: the export is expected to write files/image/p00.jpg in lower
        // case.
        for (int i = 0; i < 10; ++i) {
            const std::string name = "P0" + std::to_string(i) + ".jpg";
            AddLink(Root(), "Pic " + std::to_string(i), MakePicture(name, 200, 100));
        }
        // The order of these AddFolder calls fixes the ids, and the ids name the pages: Trips 1,
        // Web 2, Beach 3, Docs 4, Hidden 5. Moving a call would rename pages such as d3p0.htm and
        // break the expected names and goldens.
        trips = AddFolder(Root(), "Trips");
        web = AddFolder(Root(), "Web", "http://example.com/page");
        beach = AddFolder(trips, "Beach");
        docs = AddFolder(Root(), "Docs");
        AddFolder(web, "Hidden");
        FolderOf(docs).m_strDesc = "Papers and sounds";
        // The upper-case extension checks that the kind is found regardless of case: the file must
        // land at files/doc/report.pdf.
        AddLink(docs, "Report", MakeFile("Report.PDF"), "Yearly");
        AddLink(docs, "Song", MakeFile("Song.mp3"));
        AddLink(docs, "Clip", MakeFile("Clip.avi"));
        AddLink(docs, "Bundle", MakeFile("Bundle.zip"));
        // An extension of no known kind, which must go to files/others.
        AddLink(docs, "Notes", MakeFile("Notes.xyz"));
        // The only picture outside the root. It yields d3i0.htm, and being a PNG it is expected as
        // sea_png.jpg, with the old extension kept in the name.
        AddLink(beach, "Sea", MakePicture("Sea.png", 600, 400));
    }

    std::string m_site;
    // Set only by BuildTestAlbum; tests that build their own tree keep local handles instead.
    TreeItemHandle trips, web, beach, docs;
};

// Pieces of the pages that the tests below look for.
const std::string kFont = "<FONT face=\"Arial\" size=1 >\n";
// Built from kFont when the program starts, in order of definition within this file, so kFont has
// to stay above it.
const std::string kRootCell = "<td>" + kFont + "<A href=\"./index.htm\">Index</A></FONT></td>";
const std::string kArrow = "<td>" + kFont + "-></FONT></td>";
// Gives the history row with LF line ends. The span is the column count of the whole page table: 3
// for the plain 3x3 grid, one more when the page has the next column.
std::string HistoryRow(int span, const std::string& history)
{
    return "<TR>\n<TD width=\"100%\" height=\"5%\" colspan=" + std::to_string(span) +
           "   >\n<TABLE><TR align=center>" + history + "\n</TR></TABLE>\n</TD>\n</TR>\n";
}

// One grid cell as the page writer emits it. The run of spaces before align is part of the
// expected text, since the comparisons are exact.
std::string MainCell(int width, const std::string& text)
{
    return "<TD width=\"" + std::to_string(width) + "%\"     align=\"center\">\n" + kFont + text + "</FONT></TD>\n";
}

TEST_F(ExportPagesTest, NewAlbumIndexMatchesTheGoldenAndTheFileSetIsComplete)
{
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    ExpectPage(Page("index.htm"), "new-album/index.htm");
    // The sets are compared for equality, so a stray file fails the test just as a missing one
    // does.
    std::set<std::string> expected{"index.htm", "autorun.inf", "ie.ico"};
    for (const char* name : kNavButtonNames)
        expected.insert(std::string("files/image/") + name);
    EXPECT_EQ(FilesBelow(m_site), expected);
}

TEST_F(ExportPagesTest, TestAlbumWritesOnePageSetPerFolderAndNoneBelowAWebAddress)
{
    BuildTestAlbum();
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    std::set<std::string> pages;
    for (const std::string& f : FilesBelow(m_site))
        if (f.ends_with(".htm"))
            pages.insert(f);
    // Neither d2p0.htm (Web) nor d5p0.htm (Hidden) is listed, and set equality makes their
    // presence a failure. The root's pages are index.htm and main1.htm, while its picture pages
    // use id 0: d0i0.htm to d0i9.htm.
    std::set<std::string> expected{"index.htm", "main1.htm", "d1p0.htm", "d3p0.htm", "d3i0.htm", "d4p0.htm"};
    for (int i = 0; i < 10; ++i)
        expected.insert("d0i" + std::to_string(i) + ".htm");
    EXPECT_EQ(pages, expected);
    // Thumbnail numbers run on across folders: the root's ten pictures take 0 to 9, so Sea in
    // Beach gets thumbnail10.jpg.
    for (const std::string name : {"files/doc/report.pdf", "files/audio/song.mp3", "files/video/clip.avi",
                                   "files/zip/bundle.zip", "files/others/notes.xyz", "files/image/p00.jpg",
                                   "files/image/sea_png.jpg", "files/thumbnail/thumbnail0.jpg",
                                   "files/thumbnail/thumbnail10.jpg"})
        EXPECT_TRUE(fs::is_regular_file(m_site + "/" + name)) << name;
}

TEST_F(ExportPagesTest, FolderPageWithDescriptionAndFilesOfEveryKind)
{
    BuildTestAlbum();
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    ExpectPage(Page("d4p0.htm"), "test-album/d4p0.htm");
}

TEST_F(ExportPagesTest, FolderPageWithSubFoldersAndNoLinksHasTheNextColumn)
{
    BuildTestAlbum();
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    const std::string history = kRootCell + kArrow + "<td>" + kFont + "<A href=\"d1p0.htm\">Trips</A></FONT></td>";
    ExpectPage(Page("d1p0.htm"), "test-album/d1p0.htm");
    // Two levels down: root, Trips, Beach.
    EXPECT_NE(Page("d3p0.htm").find(Crlf(HistoryRow(3, history + kArrow + "<td>" + kFont +
                                                           "<A href=\"d3p0.htm\">Beach</A></FONT></td>"))),
              std::string::npos);
}

TEST_F(ExportPagesTest, PicturePageAndThumbnailCells)
{
    BuildTestAlbum();
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    ExpectPage(Page("d0i1.htm"), "test-album/d0i1.htm");

    // The root's first page: thumbnails linking the picture pages, ten links in 3x3 pages.
    const std::string index = Page("index.htm");
    // Three columns share 100 percent, so the first is 100 / 3 = 33 wide.
    const std::string firstCell = MainCell(
        33, "<A href=\"d0i0.htm\"><IMG src=\"./files/thumbnail/thumbnail0.jpg\" border=\"0\" align=\"center\"><br>"
            "Pic 0</A>");
    EXPECT_NE(index.find(Crlf("<TR>\n" + firstCell)), std::string::npos);
    // The picture on the second page links up to main1.htm.
    EXPECT_NE(Page("d0i9.htm").find("<A href = \"main1.htm\">"), std::string::npos);
    // The index bar of page 1 of 2.
    EXPECT_NE(index.find(Crlf("<TR>\n<TD width=\"80%\" height=\"5%\" align=Right colspan=3   >\n"
                              "<FONT face=\"Arial\" size=1 >&nbsp1&nbsp<A href=\"main1.htm\">2</A>&nbsp"
                              "<A href=\"main1.htm\">Next</A></FONT></TD>\n</TR>\n")),
              std::string::npos);
}

TEST_F(ExportPagesTest, SecondPageOfTenLinksHoldsOneCellAndTwoEmptyRows)
{
    TreeItemHandle item = AddFolder(Root(), "Ten");
    for (int i = 0; i < 10; ++i)
        AddLink(item, "L" + std::to_string(i), "http://example.com/" + std::to_string(i));
    std::vector<std::string> pages;
    // The arguments 3, 3 are rows and columns, and 100 is the width in percent shared by the
    // columns.
    album->BuildImageTable("", "", FolderOf(item), 3, 3, pages, 100, false);
    ASSERT_EQ(pages.size(), 2u);
    // The string starts with a cell, not with a row tag: the first row is opened outside the
    // builder. Link 9 fills one cell, the rest of its row gets no cells, and the two unused rows
    // are still written, empty.
    EXPECT_EQ(pages[1], MainCell(33, "<A href=\"http://example.com/9\">L9</A>") + "\n</TR>\n<TR>\n\n</TR>\n<TR>\n\n</TR>\n");
}

TEST_F(ExportPagesTest, ColumnWidthsGiveTheRestToTheLastColumn)
{
    struct Case {
        int width, cols;
        std::vector<int> widths;
    };
    // Columns get width / cols rounded down and the last takes what is left: 80 over 3 gives 26,
    // 26 and 80 - 52 = 28; 80 over 7 gives six times 11 and 80 - 66 = 14.
    const Case cases[] = {{100, 3, {33, 33, 34}}, {80, 3, {26, 26, 28}}, {100, 1, {100}},
                          {80, 7, {11, 11, 11, 11, 11, 11, 14}}};
    for (const Case& c : cases) {
        // A new folder for each case, so that its link count equals the column count and one full
        // row results.
        TreeItemHandle item = AddFolder(Root(), "W");
        for (int i = 0; i < c.cols; ++i)
            AddLink(item, "x", "http://e/");
        std::vector<std::string> pages;
        album->BuildImageTable("", "", FolderOf(item), 1, c.cols, pages, c.width, false);
        ASSERT_EQ(pages.size(), 1u);
        std::string expected;
        for (int w : c.widths)
            expected += MainCell(w, "<A href=\"http://e/\">x</A>");
        EXPECT_EQ(pages[0], expected + "\n</TR>\n") << c.width << "/" << c.cols;
    }
}

TEST_F(ExportPagesTest, GridBelowOneCountsAsOne)
{
    // A hand-edited album: rows 0 and cols 4 fall back to the main grid; a main grid of 0 is 1.
    TreeItemHandle item = AddFolder(Root(), "Odd");
    // One bad number discards the folder's pair: if the 4 columns were kept, the three links would
    // fit on one page and d1p2.htm would not appear.
    FolderOf(item).m_nRows = 0;
    FolderOf(item).m_nCols = 4;
    for (int i = 0; i < 3; ++i)
        AddLink(item, "x", "http://e/");
    // The main grid is spoilt as well, so the fallback itself has to be raised to 1x1. Three links
    // then need three pages, d1p0.htm to d1p2.htm.
    theLayoutProperty.m_main.m_nRows = 0;
    theLayoutProperty.m_main.m_nCols = -2;
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    EXPECT_EQ(album->m_pageWriter.m_nRows, 1);
    EXPECT_EQ(album->m_pageWriter.m_nCols, 1);
    EXPECT_TRUE(fs::exists(m_site + "/d1p2.htm"));
    EXPECT_FALSE(fs::exists(m_site + "/d1p3.htm"));
}

TEST_F(ExportPagesTest, IndexBarListsTenPagesEachSide)
{
    CSiteFolder& rootFolder = FolderOf(Root());
    CSiteFolder other;
    other.m_nId = 7;
    auto a = [](const std::string& href, const std::string& text) { return "<A href=\"" + href + "\">" + text + "</A>"; };

    // The page argument counts from 0 while the labels count from 1. A single page gives its bare
    // number, without Previous or Next.
    EXPECT_EQ(album->BuildIndexBar(other, 0, 1, false), "&nbsp1&nbsp");
    // Page index 5 is shown as 6, so Previous leads to index 4, main4.htm. For the root, label 1
    // links ./index.htm and label n links main(n-1).htm.
    std::string expected = a("main4.htm", "Previous") + "&nbsp" + a("./index.htm", "1") + "&nbsp";
    for (int i = 2; i <= 5; ++i)
        expected += a("main" + std::to_string(i - 1) + ".htm", std::to_string(i)) + "&nbsp";
    expected += "6&nbsp";
    // Ten labels after the current one end at 16, although there are 20 pages.
    for (int i = 7; i <= 16; ++i)
        expected += a("main" + std::to_string(i - 1) + ".htm", std::to_string(i)) + "&nbsp";
    expected += a("main6.htm", "Next");
    EXPECT_EQ(album->BuildIndexBar(rootFolder, 5, 20, true), expected);

    // Index 14 is label 15, so the window runs from 15 - 10 = 5 to 15 + 10 = 25. The labels just
    // outside it, 4 and 26, must be missing.
    const std::string middle = album->BuildIndexBar(other, 14, 30, false);
    EXPECT_NE(middle.find(">5</A>"), std::string::npos);
    EXPECT_EQ(middle.find(">4</A>"), std::string::npos);
    EXPECT_NE(middle.find(">25</A>"), std::string::npos);
    EXPECT_EQ(middle.find(">26</A>"), std::string::npos);
    EXPECT_TRUE(middle.starts_with(a("d7p13.htm", "Previous") + "&nbsp"));
    EXPECT_TRUE(middle.ends_with(a("d7p15.htm", "Next")));
    // On the last page the bar ends after the current number, with no Next.
    EXPECT_TRUE(album->BuildIndexBar(other, 2, 3, false).ends_with("3&nbsp"));
}

TEST_F(ExportPagesTest, RootPicturePagesOfTheFirstExportSpanTheGridOnly)
{
    // Index (a picture) > X (a picture) > Y, a web address: X's page, composed last, has the
    // next column; the root's has none.
    AddLink(Root(), "Pic", MakePicture("root.jpg", 200, 100));
    const TreeItemHandle x = AddFolder(Root(), "X");
    AddLink(x, "In X", MakePicture("x.jpg", 200, 100));
    AddFolder(x, "Y", "http://example.com/y");
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    // The root's picture pages come before any folder page of this run; X's after the root's page.
    for (const std::string name : {"d0i0.htm", "d1i0.htm"}) {
        // X's picture page must span three columns although X's own folder page, checked below,
        // spans four because of sub-folder Y.
        EXPECT_NE(Page(name).find("colspan=3"), std::string::npos) << name;
        EXPECT_EQ(Page(name).find("colspan=4"), std::string::npos) << name;
    }
    EXPECT_NE(Page("d1p0.htm").find("colspan=4"), std::string::npos);
}

TEST_F(ExportPagesTest, PicturePagesAreNumberedByPicturesOnly)
{
    TreeItemHandle item = AddFolder(Root(), "Mixed");
    // The id goes into the page names, so it must be set before the export; two digits show that
    // it is written in full.
    FolderOf(item).m_nId = 12;
    AddLink(item, "Doc", MakeFile("a.pdf"), "About a");
    AddLink(item, "One", MakePicture("one.png", 300, 200), "First picture");
    AddLink(item, "Doc2", MakeFile("b.txt"));
    CSiteLink& two = AddLink(item, "Two", MakePicture("two.bmp", 300, 200));
    two.m_nLinkStyle = LNK_TEXT;
    AddLink(item, "Three", MakePicture("three.jpg", 300, 200));
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    // The five links include three pictures, numbered 0 to 2 in link order; the two documents
    // between them use up no number.
    for (const std::string name : {"d12i0.htm", "d12i1.htm", "d12i2.htm"})
        EXPECT_TRUE(fs::exists(m_site + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(m_site + "/d12i3.htm"));
    const std::string page = Page("d12p0.htm");
    // A document's description stands on the folder page, whereas a picture's is left out there
    // and appears on its picture page.
    EXPECT_NE(page.find(Crlf("<A href=\"./files/doc/a.pdf\">Doc</A><BR>\nAbout a</FONT>")), std::string::npos);
    EXPECT_EQ(page.find("First picture"), std::string::npos);
    EXPECT_NE(Page("d12i0.htm").find("First picture"), std::string::npos);
    // A text link: anchored caption beside an unanchored thumbnail.
    EXPECT_NE(page.find("<IMG src=\"./files/thumbnail/thumbnail1.jpg\" border=\"0\" align=\"center\"><br>"
                        "<A href=\"d12i1.htm\">Two</A>"),
              std::string::npos);
    EXPECT_NE(Page("d12i1.htm").find("./files/image/two_bmp.jpg"), std::string::npos);
}

TEST_F(ExportPagesTest, ItemLinksAndCaptionsByStyleAndPosition)
{
    // With one text empty the other is returned alone, without a line break. Otherwise 0 puts the
    // second text before the first, 1 after it, 2 above it and 3 below it; a position outside
    // these gives an empty string.
    EXPECT_EQ(Album::CombineCaption("T", "", 3), "T");
    EXPECT_EQ(Album::CombineCaption("", "P", 1), "P");
    EXPECT_EQ(Album::CombineCaption("T", "P", 0), "PT");
    EXPECT_EQ(Album::CombineCaption("T", "P", 1), "TP");
    EXPECT_EQ(Album::CombineCaption("T", "P", 2), "P<br>T");
    EXPECT_EQ(Album::CombineCaption("T", "P", 3), "T<br>P");
    EXPECT_EQ(Album::CombineCaption("T", "P", 4), "");

    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site)); // sets the writer's export folder
    CSiteFolder folder;
    folder.m_nId = 5;
    // With neither caption nor picture there is nothing to link, so the result is empty.
    EXPECT_EQ(album->BuildItemLink(folder, false, true), "");
    folder.m_strCaption = "Cap";
    folder.m_strLinkImage = "http://example.com/pic.gif";
    struct Case {
        int style;
        bool centered;
        std::string expected;
    };
    // Ends in a space because the align attribute follows only when centered is true; otherwise
    // the tag closes right there.
    const std::string img = "<IMG src=\"http://example.com/pic.gif\" border=\"0\" ";
    // The style decides what the anchor encloses: the caption, the picture, or both with the break
    // between them. An unknown style such as 3 yields an empty string.
    const Case cases[] = {
        {LNK_TEXT, false, img + "><br><A href=\"d5p0.htm\">Cap</A>"},
        {LNK_IMAGE, true, "<A href=\"d5p0.htm\">" + img + "align=\"center\"></A><br>Cap"},
        {LNK_BOTH, false, "<A href=\"d5p0.htm\">" + img + "><br>Cap</A>"},
        {3, false, ""},
    };
    for (const Case& c : cases) {
        folder.m_nLinkStyle = c.style;
        EXPECT_EQ(album->BuildItemLink(folder, false, c.centered), c.expected) << c.style;
    }
    folder.m_nLinkStyle = LNK_TEXT;
    // The second argument switches the target from the folder's own page, d5p0.htm, to
    // ./index.htm.
    EXPECT_EQ(album->BuildItemLink(folder, true, false), img + "><br><A href=\"./index.htm\">Cap</A>");
}

} // namespace

namespace {

TEST_F(ExportPagesTest, SelectedWebAddressFolderIsGeneratedAllTheSame)
{
    TreeItemHandle away = AddFolder(Root(), "Away", "http://example.com/");
    AddFolder(away, "Below");
    album->Tree().SelectItem(away);
    m_site = root + "/Site";
    // With false the export starts at the selected folder instead of the root. As the start
    // folder, Away gets its page in spite of its address, unlike Web in the test album.
    ASSERT_TRUE(ExportTo(m_site, false));
    // Its sub-folders without an address are generated as below any start folder.
    EXPECT_TRUE(fs::exists(m_site + "/d1p0.htm"));
    EXPECT_TRUE(fs::exists(m_site + "/d2p0.htm"));
    // Its own history cell links the address.
    EXPECT_NE(Page("d1p0.htm").find("<A href=\"http://example.com/\">Away</A></FONT></td>\r\n</TR></TABLE>"),
              std::string::npos);
}

TEST_F(ExportPagesTest, FolderWithoutCaptionOrPictureGivesBareCells)
{
    TreeItemHandle parent = AddFolder(Root(), "Parent");
    AddFolder(parent, "");
    // The unnamed sub-folder adds no link text to the list, only the breaks.
    EXPECT_EQ(album->BuildSubfolderList(parent), "<br><br>\n");
    m_site = root + "/Site";
    ASSERT_TRUE(ExportTo(m_site));
    const std::string parentCell = "<td>" + kFont + "<A href=\"d1p0.htm\">Parent</A></FONT></td>";
    // The unnamed folder still gets a page and a history cell, but the cell holds an empty font
    // element without an anchor.
    EXPECT_NE(Page("d2p0.htm").find(Crlf(HistoryRow(3, kRootCell + kArrow + parentCell + kArrow + "<td>" + kFont +
                                                       "</FONT></td>"))),
              std::string::npos)
        << Page("d2p0.htm");
}

} // namespace
