// Page text of the web export: frame, bars, cells and whole pages, byte for byte (the whole pages
// are in expected/).
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ExpectedPage.h"
#include "model/ExportPictureWork.h"
#include "model/HtmlPageWriter.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"

namespace {

// Compares the markup the page writer composes with expected text, byte for byte for single pieces
// and stored pages, and by searching for a fragment where only part of a long result matters. The
// tests change the site and layout properties or the writer's grid counts, then call the writer,
// which takes the values as they stand at that moment. They go from head and body tags through
// bars and cells to composed folder and picture pages. A piece that names a file to be copied is
// composed through Placing, so that the file can be looked for afterwards. The extra row and
// column counts live in the writer between calls, so one page can affect the next.
class PageWriterTest : public ::testing::Test {
protected:
    CWebsiteProperty site; // reset with the GENERATOR entry, like a new album
    CLayoutProperty layout;
    // Built from the two members above, and later changes to them show in its output. They have to
    // stay declared before it, so that they exist first and are destroyed last.
    std::unique_ptr<CHtmlPageWriter> writer = std::make_unique<CHtmlPageWriter>(site, layout);

    // The text compose gives with an export's picture work placing the files it names, once
    // they are written.
    std::string Placing(const std::function<std::string()>& compose)
    {
        // Has to exist before compose runs, since the files are placed by this work while the text
        // is being made.
        ExportPictureWork work(writer.get(), 1);
        const std::string text = compose();
        // Finish comes before the return, so a caller can check at once whether a file exists.
        work.Finish();
        return text;
    }
};

// The two blanks after border=0 are the gap around a border colour that is not set; with one, the
// tag reads "border=2 bordercolor=#000000 cellspacing=3", as in TableTag.
constexpr const char* kDefaultTable =
    "<TABLE width=\"100%\" height=\"95%\"  border=0  cellspacing=0 cellpadding=0 >\n";

TEST_F(PageWriterTest, FixedFramePieces)
{
    EXPECT_EQ(writer->BeginHtml(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML>\n");
    EXPECT_EQ(writer->EndHtml(), "</HTML>\n");
    EXPECT_EQ(writer->EndBody(), "</BODY>\n");
    EXPECT_EQ(writer->EndTable(), "</TABLE>\n");
    std::string text = "a";
    // Works on the string passed in rather than returning one: "a" becomes "a<BR>" and a line end.
    writer->AppendBreak(text);
    EXPECT_EQ(text, "a<BR>\n");
}

TEST_F(PageWriterTest, HeadOfNewAlbum)
{
    // Without a site title the page title stands alone, with no "---" before it, and without a
    // character set there is no Content-Type entry.
    EXPECT_EQ(writer->WriteHead("Index"),
              "<HEAD>\n<meta name=\"GENERATOR\" content=\"!Zentavi\">\n<TITLE>\nIndex</TITLE>\n</HEAD>\n");
}

TEST_F(PageWriterTest, HeadWithCharsetSystemMetaAndSiteTitle)
{
    // With false the GENERATOR entry is gone, so the expected head holds just the entries added
    // below.
    site.Reset(false);
    site.m_language.m_szCharset = "iso-8859-1";
    auto meta = std::make_unique<CMetaVariable>();
    meta->m_szName = "Refresh";
    meta->m_szValue = "5";
    // This flag picks the attribute: with it the entry is written as http-equiv, without it, as
    // for "author" below, as name.
    meta->m_bSystem = 1;
    site.m_metas.push_back(std::move(meta));
    auto user = std::make_unique<CMetaVariable>();
    user->m_szName = "author";
    user->m_szValue = "Ann";
    site.m_metas.push_back(std::move(user));
    site.m_general.m_szTitle = "Trip";
    // The character set comes first, then the entries in the order they were added, then the
    // title, joined as site title, three hyphens, page title.
    EXPECT_EQ(writer->WriteHead("Day 1"),
              "<HEAD>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
              "<meta http-equiv=\"Refresh\" content=\"5\">\n"
              "<meta name=\"author\" content=\"Ann\">\n"
              "<TITLE>\nTrip---Day 1</TITLE>\n"
              "</HEAD>\n");
}

TEST_F(PageWriterTest, BodyVariants)
{
    // One change to freshly reset margins and background, and the whole BODY tag it must give.
    struct Case {
        const char* what;
        std::function<void(CWebsiteProperty&)> set;
        const char* body;
    };
    const Case cases[] = {
        {"defaults", [](CWebsiteProperty&) {}, "<BODY>\n"},
        {"margins on at 0",
         [](CWebsiteProperty& s) {
             s.m_margins.m_bUseTopMargin = 1;
             s.m_margins.m_bUseLeftMargin = 1;
         },
         "<BODY topmargin=0 leftmargin=0>\n"},
        {"left margin only",
         [](CWebsiteProperty& s) {
             // Switch and value are separate: the top margin is 9 here but its switch stays off,
             // so only leftmargin=7 is written. In the case before, both switches are on with
             // value 0, and 0 is written out.
             s.m_margins.m_bUseLeftMargin = 1;
             s.m_margins.m_nLeftMargin = 7;
             s.m_margins.m_nTopMargin = 9;
         },
         "<BODY leftmargin=7>\n"},
        {"own colours without custom background",
         [](CWebsiteProperty& s) { s.m_background.m_bDefaultColors = 0; }, "<BODY>\n"},
        {"own colours",
         [](CWebsiteProperty& s) {
             // The custom switch governs the colours. The previous case turns the default colours
             // off without it and gets a bare BODY; with both set, all five colours appear, here
             // with their reset values.
             s.m_background.m_bCustom = 1;
             s.m_background.m_bDefaultColors = 0;
         },
         "<BODY bgcolor=\"#FFFFFF\" text=\"#1946B4\" link=\"#0000FF\" vlink=\"#008080\" alink=\"#FF0000\">\n"},
        {"watermark without a picture",
         [](CWebsiteProperty& s) {
             // The watermark only adds to a background picture, so without one no bgproperties is
             // written.
             s.m_background.m_bCustom = 1;
             s.m_background.m_bWatermark = 1;
         },
         "<BODY>\n"},
    };
    for (const Case& c : cases) {
        // Both groups are reset before each case, otherwise a switch set by one case would still
        // be on in the next.
        site.m_margins.Reset();
        site.m_background.Reset();
        c.set(site);
        EXPECT_EQ(writer->BeginBody(), c.body) << c.what;
    }
}

TEST_F(PageWriterTest, BackgroundPictureIsPlacedOnlyWithCustomBackground)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string exportDir = root + "/Web";
    const std::string source = root + "/Sky.JPG";
    ASSERT_TRUE(std::filesystem::create_directories(exportDir + "/files/image"));
    { std::ofstream(source) << "sky"; }
    writer->SetSiteFolder(exportDir);
    // Picture, path and watermark are all set while the custom switch is still off, so that switch
    // alone decides between the two results below.
    site.m_background.m_bBgImage = 1;
    site.m_background.m_szBgImagePath = source;
    site.m_background.m_bWatermark = 1;

    // This half has to run first: once the second half has placed sky.jpg, its absence could no
    // longer be shown.
    EXPECT_EQ(Placing([&] { return writer->BeginBody(); }), "<BODY>\n");
    EXPECT_FALSE(std::filesystem::exists(exportDir + "/files/image/sky.jpg"));

    site.m_background.m_bCustom = 1;
    // The copy and the address share one lower-cased name, Sky.JPG becoming sky.jpg. The watermark
    // set above now appears as bgproperties="fixed".
    EXPECT_EQ(Placing([&] { return writer->BeginBody(); }),
              "<BODY background=\"./files/image/sky.jpg\" bgproperties=\"fixed\">\n");
    EXPECT_TRUE(std::filesystem::exists(exportDir + "/files/image/sky.jpg"));
}

TEST_F(PageWriterTest, BackgroundSoundIsPlacedAsAudio)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string exportDir = root + "/Web";
    ASSERT_TRUE(std::filesystem::create_directories(exportDir + "/files/audio"));
    { std::ofstream(root + "/Intro.MID") << "midi"; }
    writer->SetSiteFolder(exportDir);
    site.m_general.m_szBgSoundPath = root + "/Intro.MID";
    // The sound is named in the head, not in the body, so composing the head is what gets it
    // placed.
    const std::string head = Placing([&] { return writer->WriteHead("x"); });
    EXPECT_NE(head.find("</TITLE>\n<bgsound src=\"./files/audio/intro.mid\" loop=-1>\n</HEAD>\n"), std::string::npos)
        << head;
    EXPECT_TRUE(std::filesystem::is_regular_file(exportDir + "/files/audio/intro.mid"));
}

// A page of an album without a page character set is declared UTF-8 only when its bytes are
// UTF-8; text in a code page (an older album's) goes out undeclared and unchanged, for the browser
// to guess as it always did.
TEST_F(PageWriterTest, PageWithoutCharsetIsDeclaredUtf8OnlyWhenItIsUtf8)
{
    // Ends in a carriage return and line feed because it is compared with the finished bytes,
    // where each line feed of the composed page has become such a pair.
    const std::string declaration = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n";
    // Plain ASCII such as "Cafe" is left undeclared although it is valid UTF-8; it takes at least
    // one multi-byte character, and no malformed sequence anywhere, to get the declaration.
    const struct {
        const char* caption;
        bool declared;
    } cases[] = {
        {"Cafe", false},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7", true}, // "Café € 📷"
        {"Caf\xE9", false},                                  // windows-1252
        {"\xC3\xA9t\xE9", false},                            // UTF-8, then a code-page byte
        {"Caf\xC3", false},                                  // cut inside a character
        {"\xC0\xAF", false},                                 // overlong "/"
        {"\xED\xA0\x80", false},                             // a surrogate
        {"\xF4\x90\x80\x80", false},                         // past U+10FFFF
    };
    for (const auto& c : cases) {
        const std::string page = "<HTML>\n<HEAD>\n<TITLE>\n" + std::string(c.caption) + "</TITLE>\n</HEAD>\n</HTML>\n";
        std::string expected = "<HTML>\r\n<HEAD>\r\n";
        // The declaration goes directly after the HEAD line, ahead of the title, so a browser
        // meets it before any text that depends on it.
        if (c.declared)
            expected += declaration;
        expected += "<TITLE>\r\n" + std::string(c.caption) + "</TITLE>\r\n</HEAD>\r\n</HTML>\r\n";
        EXPECT_EQ(writer->PageBytes(page), expected) << c.caption;
    }
}

// Script and inline-data addresses never reach a page as addresses: each is taken as a file name
// and gets the address of one in the export.
TEST_F(PageWriterTest, ScriptAddressesAreTakenAsFileNames)
{
    site.m_general.m_bCopyFilesAuto = 1;
    // What follows the last slash is the name, lower-cased and percent-encoded: "%0Aalert(12)"
    // gives "%250aalert%2812%29", the percent sign itself becoming %25. The extension picks the
    // folder, so "plain,hi.gif" goes to image and names without one go to others. The https
    // address passes unchanged.
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"javascript://%0aalert(11)", "./files/others/%250aalert%2811%29"},
        {"JaVaScRiPt://%0Aalert(12)", "./files/others/%250aalert%2812%29"},
        {"vbscript://x", "./files/others/x"},
        {"data://text/plain,hi.gif", "./files/image/plain%2Chi.gif"},
        {"https://example.org/a.jpg", "https://example.org/a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writer->ResolveExportUrl(c.typed), c.address) << c.typed;
}

TEST_F(PageWriterTest, TableTag)
{
    EXPECT_EQ(writer->BeginTable(), kDefaultTable);
    // 0 is black, a real colour, and not the same as COLOR_NONE; so bordercolor is written.
    layout.m_table.m_clrBorder = 0;
    layout.m_table.m_nBorderWidth = 2;
    layout.m_table.m_nCellSpacing = 3;
    layout.m_table.m_nCellPadding = 4;
    layout.m_table.m_clrLine = 0x00FF00; // the line colour goes to the cells, not here
    EXPECT_EQ(writer->BeginTable(),
              "<TABLE width=\"100%\" height=\"95%\"  border=2 bordercolor=#000000 cellspacing=3 cellpadding=4 >\n");
}

TEST_F(PageWriterTest, AnchorsAndAttributes)
{
    EXPECT_EQ(writer->MakeAnchor("Next", "d4p2.htm", false), "<A href=\"d4p2.htm\">Next</A>");
    // With the last argument true, ".htm" is added to the target: "d3p0" gives "d3p0.htm". With
    // false, as above, the target is used as it stands.
    EXPECT_EQ(writer->MakeAnchor("Up", "d3p0", true), "<A href=\"d3p0.htm\">Up</A>");
    // An empty target leaves the bare text, even when the extension is asked for.
    EXPECT_EQ(writer->MakeAnchor("Plain", "", true), "Plain");
    EXPECT_EQ(writer->FormatAttribute("color", COLOR_NONE), "");
    EXPECT_EQ(writer->FormatAttribute("color", 0), "color=#000000");
    // Colours are held with red in the lowest byte and blue in the highest, the reverse of HTML
    // order: 0xB44619 has red 19, green 46 and blue B4, and is written #1946B4.
    EXPECT_EQ(writer->FormatAttribute("bgcolor", 0xB44619), "bgcolor=#1946B4");
}

// ---- bars and cells ----

TEST_F(PageWriterTest, HeaderBarWorkedExample)
{
    site.m_strHeader = "Welcome";
    layout.m_head.m_font.m_bBold = 1;
    // The blanks after colspan=3 are the places of the line colour, background colour and
    // background picture, none of them set. They are part of the expected bytes.
    EXPECT_EQ(writer->WriteHeaderBar(),
              "<TR>\n<TD width=\"100%\" height=\"5%\" colspan=3   >\n<FONT face=\"Arial\" size=1 >\n"
              "<STRONG>\nWelcome</STRONG>\n\n</FONT>\n</TD>\n</TR>\n");
}

TEST_F(PageWriterTest, EmptyHeaderAndFooterWriteNothingAndPlaceNothing)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    ASSERT_TRUE(std::filesystem::create_directories(root + "/Web/files/image"));
    { std::ofstream(root + "/bar.gif") << "gif"; }
    writer->SetSiteFolder(root + "/Web");
    // Both bars get a picture while their texts are empty, to show that the text decides: no text
    // means no row, and then no copy of the picture either.
    layout.m_head.m_szBgImage = root + "/bar.gif";
    layout.m_footer.m_szBgImage = root + "/bar.gif";
    EXPECT_EQ(Placing([&] { return writer->WriteHeaderBar() + writer->WriteFooterBar(); }), "");
    EXPECT_FALSE(std::filesystem::exists(root + "/Web/files/image/bar.gif"));

    site.m_strFooter = "Bye";
    EXPECT_EQ(Placing([&] { return writer->WriteFooterBar(); }),
              "<TR>\n<TD width=\"100%\" height=\"5%\" colspan=3   background=\"./files/image/bar.gif\">\n"
              "<FONT face=\"Arial\" size=1 >\nBye\n</FONT>\n</TD>\n</TR>\n");
    EXPECT_TRUE(std::filesystem::exists(root + "/Web/files/image/bar.gif"));
}

TEST_F(PageWriterTest, TopHistoryAndNextBars)
{
    // Unlike the header, footer, next and index bars, this one is written even when its text is
    // empty.
    EXPECT_EQ(writer->WriteTopNavigatorBar(""),
              "<TR align=\"Center\">\n<TD width=\"100%\" height=\"5%\" colspan=3   >\n<FONT face=\"Arial\" size=1 >\n"
              "\n</FONT>\n</TD>\n</TR>\n");
    layout.m_history.m_font.m_bBold = 1; // the history bar has no FONT but does take the styles
    EXPECT_EQ(writer->WriteHistoryBar("<td>H</td>"),
              "<TR>\n<TD width=\"100%\" height=\"5%\" colspan=3   >\n"
              "<TABLE><TR align=center><STRONG>\n<td>H</td></STRONG>\n\n</TR></TABLE>\n</TD>\n</TR>\n");
    EXPECT_EQ(writer->WriteNextNavigatorBar(""), "");
    layout.m_next.m_szAlign = "left";
    layout.m_next.m_clrBackground = 0x0000FF;
    layout.m_next.m_font.m_nSize = 120;
    layout.m_next.m_font.m_clrColor = 0xFFFFFF;
    // The next bar stands beside the grid and the extra rows, so it spans both: 3 rows and 2 extra
    // give rowspan=5.
    writer->m_nExtraRows = 2;
    EXPECT_EQ(writer->WriteNextNavigatorBar("SUB"),
              "<TD width=\"20%\" height=\"90%\" rowspan=5  bgcolor=#FF0000   align=\"left\">\n"
              "<FONT face=\"Arial\" size=3 color=#FFFFFF>\nSUB\n</FONT>\n</TD>\n");
}

TEST_F(PageWriterTest, MainCells)
{
    layout.m_main.m_font.m_bBold = 1;
    std::string cell = "<IMG src=\"a.jpg\">";
    // The cell is built in place: the string goes in as content and comes out wrapped in its TD,
    // with the second argument as the width in percent.
    writer->WriteMainCell(cell, 50);
    EXPECT_EQ(cell, "<TD width=\"50%\"     align=\"center\">\n<FONT face=\"Arial\" size=1 >\n"
                    "<STRONG>\n<IMG src=\"a.jpg\"></STRONG>\n</FONT></TD>\n");
    std::string empty;
    // An empty string stays empty, so a caller gets no cell for it.
    writer->WriteMainCell(empty, 33);
    EXPECT_EQ(empty, "");

    layout.m_main.m_font.m_bBold = 0;
    EXPECT_EQ(writer->WriteMainWideCell("DESC"),
              "<TD colspan=3     align=\"center\">\n<FONT face=\"Arial\" size=1 >\nDESC\n</FONT>\n</TD>\n");
    EXPECT_EQ(writer->WriteMainWideCell(""), "");
}

TEST_F(PageWriterTest, IndexBar)
{
    EXPECT_EQ(writer->WriteIndexBar("TEXT"),
              "<TR>\n<TD width=\"80%\" height=\"5%\" align=Right colspan=3   >\n"
              "<FONT face=\"Arial\" size=1 >TEXT</FONT></TD>\n</TR>\n");
    EXPECT_EQ(writer->WriteIndexBar(""), "");
    // An index naming a single page offers nowhere to go, so it counts as empty. The comparison
    // ignores case, as the next line shows, and two page numbers are enough for the bar to be
    // written.
    EXPECT_EQ(writer->WriteIndexBar("&nbsp1&nbsp"), "");
    EXPECT_EQ(writer->WriteIndexBar("&NBSP1&NBSP"), "");
    EXPECT_NE(writer->WriteIndexBar("&nbsp1&nbsp&nbsp2&nbsp"), "");
    // An empty alignment does not drop the attribute: "align=" stays, with nothing after it.
    layout.m_index.m_szAlign = "";
    EXPECT_NE(writer->WriteIndexBar("T").find("height=\"5%\" align= colspan=3   >\n"), std::string::npos);
}

TEST_F(PageWriterTest, StylesWrapInnermostStrikeOutermostBold)
{
    // Both areas get all four styles because the two bars lay them out differently: the top bar
    // puts a line end after each tag, the index bar none. The nesting is the same: bold,
    // underline, italic, strike.
    for (CAreaProperty* area : {static_cast<CAreaProperty*>(&layout.m_top), &layout.m_index}) {
        area->m_font.m_bBold = 1;
        area->m_font.m_bItalic = 1;
        area->m_font.m_bUnderline = 1;
        area->m_font.m_bStrikeOut = 1;
    }
    EXPECT_NE(writer->WriteTopNavigatorBar("T").find(
                  ">\n<STRONG>\n<U>\n<EM>\n<STRIKE>\nT</STRIKE>\n</EM>\n</U>\n</STRONG>\n\n</FONT>"),
              std::string::npos);
    EXPECT_NE(writer->WriteIndexBar("T").find(">\n<FONT face=\"Arial\" size=1 ><STRONG><U><EM><STRIKE>T</STRIKE></EM>"
                                              "</U></STRONG></FONT></TD>\n"),
              std::string::npos);
    // Taking away the first and third style must leave the other two in their order, with no trace
    // of the missing tags.
    layout.m_top.m_font.m_bBold = 0;
    layout.m_top.m_font.m_bUnderline = 0;
    EXPECT_NE(writer->WriteTopNavigatorBar("T").find(">\n<EM>\n<STRIKE>\nT</STRIKE>\n</EM>\n\n</FONT>"),
              std::string::npos);
}

TEST_F(PageWriterTest, SpansWithTheExtraColumn)
{
    site.m_strHeader = "H";
    site.m_strFooter = "F";
    // Whole-width bars span columns plus extra column, 4 + 1 = 5. The wide cell and the index bar
    // leave the extra column out and span 4, as the next bar occupies it; that bar spans 2 + 1 = 3
    // rows.
    writer->m_nCols = 4;
    writer->m_nRows = 2;
    writer->m_nExtraColumns = 1;
    writer->m_nExtraRows = 1;
    for (const std::string& bar : {writer->WriteHeaderBar(), writer->WriteTopNavigatorBar("t"),
                                   writer->WriteHistoryBar("h"), writer->WriteFooterBar()})
        EXPECT_NE(bar.find("colspan=5 "), std::string::npos) << bar;
    EXPECT_NE(writer->WriteMainWideCell("w").find("colspan=4 "), std::string::npos);
    EXPECT_NE(writer->WriteIndexBar("i").find("colspan=4 "), std::string::npos);
    EXPECT_NE(writer->WriteNextNavigatorBar("n").find("rowspan=3 "), std::string::npos);
}

TEST_F(PageWriterTest, LineColourReachesEveryCell)
{
    site.m_strHeader = "H";
    site.m_strFooter = "F";
    // Composes all eight pieces afresh at each call, so the second loop sees the line colour set
    // between the two.
    auto cells = [&] {
        // Needs a variable of its own because WriteMainCell changes its argument instead of
        // returning the cell.
        std::string main = "m";
        writer->WriteMainCell(main, 100);
        return std::vector<std::string>{writer->WriteHeaderBar(), writer->WriteTopNavigatorBar("t"),
                                        writer->WriteHistoryBar("h"), writer->WriteNextNavigatorBar("n"),
                                        writer->WriteMainWideCell("w"), main, writer->WriteIndexBar("i"),
                                        writer->WriteFooterBar()};
    };
    for (const std::string& cell : cells())
        EXPECT_EQ(cell.find("bordercolor"), std::string::npos) << cell;
    // Red is in the low byte, so 0x302010 is written as #102030.
    layout.m_table.m_clrLine = 0x302010;
    for (const std::string& cell : cells())
        EXPECT_NE(cell.find(" bordercolor=#102030 "), std::string::npos) << cell;
}

TEST_F(PageWriterTest, GridOfZeroCountsAsOne)
{
    // Zero and negative counts are both raised to 1; with no extras, the spans come out as 1,
    // never 0 or less.
    writer->m_nCols = 0;
    writer->m_nRows = -2;
    EXPECT_NE(writer->WriteTopNavigatorBar("t").find("colspan=1 "), std::string::npos);
    EXPECT_NE(writer->WriteNextNavigatorBar("n").find("rowspan=1 "), std::string::npos);
}

// ---- whole pages ----

TEST_F(PageWriterTest, IndexPageOfNewAlbum)
{
    const std::string topBar = "<table rows=1 cols=0>\n<TR align=\"Center\">\n</tr>\n</table>\n";
    const std::string history = "<td><FONT face=\"Arial\" size=1 >\n<A href=\"./index.htm\">Index</A></FONT></td>";
    ExpectPage(writer->ComposeFolderPage("Index", topBar, history, "", "", "", "", true), "new-album-index.htm");
    // With no sub-folder text, description or index there is nothing to make room for, so both
    // counts are 0 after composing.
    EXPECT_EQ(writer->m_nExtraColumns, 0);
    EXPECT_EQ(writer->m_nExtraRows, 0);
}

TEST_F(PageWriterTest, FolderPageWithNextColumnDescriptionAndIndex)
{
    site.m_strHeader = "Welcome";
    site.m_strFooter = "Bye";
    // The grid text closes a row it does not open, so the page has to open that row itself.
    const std::string page = writer->ComposeFolderPage("Trip", "TOP", "HIST", "SUB", "DESC", "GRID\n</TR>\n", "IDX", false);
    ExpectPage(page, "folder-page.htm");
    // Sub-folder text on a page that is not the root takes the extra column; the description and
    // the index take one extra row each.
    EXPECT_EQ(writer->m_nExtraColumns, 1);
    EXPECT_EQ(writer->m_nExtraRows, 2);
}

TEST_F(PageWriterTest, RootWithSubFoldersHasNoNextColumn)
{
    writer->m_nExtraColumns = 1; // left over from an earlier page
    // The root page drops the sub-folder text even when given some, and the one-page index adds no
    // row.
    const std::string page = writer->ComposeFolderPage("Index", "T", "H", "SUB", "", "", "&nbsp1&nbsp", true);
    EXPECT_EQ(page.find("rowspan="), std::string::npos);
    EXPECT_EQ(page.find("SUB"), std::string::npos);
    // A span of 4 would mean that the leftover extra column was still counted when the bars were
    // written.
    EXPECT_EQ(page.find("colspan=4"), std::string::npos);
    EXPECT_EQ(writer->m_nExtraColumns, 0);
    EXPECT_EQ(writer->m_nExtraRows, 0);
}

TEST_F(PageWriterTest, EmptyGrid)
{
    struct Case {
        int rows;
        bool isRoot;
        const char* tail;
    };
    // Beside an empty grid the next column still spans all its rows, so the rows have to exist: 3
    // rows give one with an empty cell and two bare ones. The root has no such column and needs no
    // filling, nor does a grid of 1 or 0 rows.
    const Case cases[] = {
        {3, false, "<TR>\n<TD></TD></TR>\n<TR></TR>\n<TR></TR>\n</TABLE>\n"},
        {3, true, "<TR>\n<TD></TD></TR>\n</TABLE>\n"},
        {1, false, "<TR>\n<TD></TD></TR>\n</TABLE>\n"},
        {0, false, "<TR>\n<TD></TD></TR>\n</TABLE>\n"},
    };
    for (const Case& c : cases) {
        writer->m_nRows = c.rows;
        const std::string page = writer->ComposeFolderPage("F", "T", "H", "SUB", "", "", "", c.isRoot);
        const std::string tail = std::string(c.tail) + "</BODY>\n</HTML>\n";
        // Stops the test on a page shorter than the tail; the unsigned subtraction below would
        // otherwise wrap round.
        ASSERT_GE(page.size(), tail.size());
        EXPECT_EQ(page.substr(page.size() - tail.size()), tail) << c.rows << " " << c.isRoot;
    }
}

TEST_F(PageWriterTest, PicturePageWorkedOut)
{
    // The first three numbers are folder page, picture index and picture count: here the only
    // picture, on the first page of the root.
    ExpectPage(writer->ComposeImagePage(0, 0, 1, "Index", "TOP", "d0", "HIST", "./files/image/a.jpg", "Cap", "Desc",
                                        640, 480, true),
               "picture-page.htm");
}

TEST_F(PageWriterTest, PicturePageNavigation)
{
    const std::string up = "<IMG src=\"./files/image/otiznavt.gif\" border=0>";
    const std::string first = "<IMG src=\"./files/image/otiznavf.gif\" border=0>";
    const std::string prev = "<IMG src=\"./files/image/otiznavp.gif\" border=0>";
    const std::string next = "<IMG src=\"./files/image/otiznavn.gif\" border=0>";
    const std::string last = "<IMG src=\"./files/image/otiznavl.gif\" border=0>";
    // These links are written with blanks around the equals sign, unlike those of MakeAnchor, so
    // they are spelled out here.
    auto link = [](const std::string& target, const std::string& tag) {
        return "<A href = \"" + target + "\">" + tag + "</A>";
    };
    struct Case {
        int page, index, count;
        bool isRoot;
        std::string row;
    };
    // Picture pages are named prefix, "i" and index, so the last of 5 is d7i4.htm. At either end
    // the two buttons leading further that way stay as plain pictures. The up link goes to the
    // folder page, d7p1.htm for page 1; on the root it is ./index.htm for page 0 and main2.htm for
    // page 2.
    const Case cases[] = {
        {1, 0, 1, false, link("d7p1.htm", up) + "\n" + first + "\n" + prev + "\n" + next + "\n" + last + "\n"},
        {0, 0, 5, false,
         link("d7p0.htm", up) + "\n" + first + "\n" + prev + "\n" + link("d7i1.htm", next) + "\n" +
             link("d7i4.htm", last) + "\n"},
        {0, 4, 5, true,
         link("./index.htm", up) + "\n" + link("d7i0.htm", first) + "\n" + link("d7i3.htm", prev) + "\n" + next +
             "\n" + last + "\n"},
        {2, 2, 5, true,
         link("main2.htm", up) + "\n" + link("d7i0.htm", first) + "\n" + link("d7i1.htm", prev) + "\n" +
             link("d7i3.htm", next) + "\n" + link("d7i4.htm", last) + "\n"},
    };
    for (const Case& c : cases) {
        const std::string page = writer->ComposeImagePage(c.page, c.index, c.count, "F", "T", "d7", "H",
                                                          "u.jpg", "", "", 0, 0, c.isRoot);
        // The fragment runs from the opening of the cell to its end, so a button too many, or one
        // out of order, fails as well.
        EXPECT_NE(page.find("<TD height=\"5%\"    >\n" + c.row + "</TD></TR>\n"), std::string::npos)
            << c.page << " " << c.index << " " << c.count << "\n" << page;
    }
}

TEST_F(PageWriterTest, PicturePageImageRow)
{
    struct Case {
        int width, height;
        const char* caption;
        const char* description;
        const char* row;
    };
    // Width and height are written only when both are above 0; one zero drops the pair. A caption
    // is followed by a break, a description is not, and with neither there is no FONT element.
    const Case cases[] = {
        {0, 480, "", "", "<TD   >\n<IMG src = \"u.jpg\">\n<BR></TD></TR>\n"},
        {640, 0, "", "", "<TD   >\n<IMG src = \"u.jpg\">\n<BR></TD></TR>\n"},
        {640, 480, "Cap", "", "<TD   >\n<IMG src = \"u.jpg\" width=640 height=480>\n<BR><FONT face=\"Arial\" size=1 >\nCap\n<BR></FONT></TD></TR>\n"},
        {0, 0, "", "Desc", "<TD   >\n<IMG src = \"u.jpg\">\n<BR><FONT face=\"Arial\" size=1 >\nDesc\n</FONT></TD></TR>\n"},
    };
    for (const Case& c : cases) {
        const std::string page = writer->ComposeImagePage(0, 0, 1, "F", "T", "d1", "H", "u.jpg", c.caption,
                                                          c.description, c.width, c.height, false);
        EXPECT_NE(page.find(c.row), std::string::npos) << c.row << "\n" << page;
    }
}

TEST_F(PageWriterTest, PicturePageAreasAndKeptExtraColumn)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    ASSERT_TRUE(std::filesystem::create_directories(root + "/Web/files/image"));
    { std::ofstream(root + "/navi.gif") << "gif"; }
    writer->SetSiteFolder(root + "/Web");
    layout.m_imageNavi.m_szBgImage = root + "/navi.gif";
    layout.m_imageNavi.m_clrBackground = 0x000080;
    layout.m_image.m_szAlign = "left";
    layout.m_image.m_font.m_bBold = 1; // not applied on picture pages
    layout.m_table.m_clrLine = 0;

    // Composed only for what it leaves in the writer: an extra column of 1. Composing a picture
    // page does not clear it, so the bars below span 3 + 1 = 4 columns.
    writer->ComposeFolderPage("F", "T", "H", "SUB", "", "", "", false);
    const std::string page = writer->ComposeImagePage(0, 0, 1, "F", "T", "d1", "H", "u.jpg", "C", "", 0, 0, false);
    EXPECT_NE(page.find("<TD width=\"100%\" height=\"5%\" colspan=4 bordercolor=#000000  >\n"), std::string::npos);
    EXPECT_NE(page.find("<TR align=\"Center\">\n<TD height=\"5%\" bordercolor=#000000 bgcolor=#800000 "
                        "background=\"./files/image/navi.gif\" >\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<TR align=\"left\">\n<TD bordercolor=#000000  >\n<IMG src = \"u.jpg\">\n<BR>"
                        "<FONT face=\"Arial\" size=1 >\nC\n<BR></FONT></TD></TR>\n"),
              std::string::npos)
        << page;
    // Bold is set for the picture area alone, so a STRONG anywhere on the page could come only
    // from there.
    EXPECT_EQ(page.find("STRONG"), std::string::npos);
}

}  // namespace
