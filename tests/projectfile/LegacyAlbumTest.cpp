// Reading the old binary albums (versions 1 and 2). The files are built here field by field at
// the offsets of the format, independently of the reader.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlbumFileFixture.h"
#include "model/FolderPlacement.h"

namespace {

// Writes v with its lowest byte first, so 0x0A0B0C becomes 0C 0B 0A 00. Indexing does not grow the
// string: b must already reach to at + 4, which is why the builders below size their buffers
// before they fill them.
void Put32(std::string& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Overwrites as many bytes as text has and adds no terminator. Where filler follows, the caller
// passes the '\0' as part of text, otherwise the field would run on into the garbage.
void PutText(std::string& b, std::size_t at, const std::string& text) { b.replace(at, text.size(), text); }
void Append32(std::string& b, uint32_t v)
{
    b.append(4, '\0');
    Put32(b, b.size() - 4, v);
}
// The length goes in front and no zero follows, so the text may hold line ends, and an empty text
// is just a count of 0.
void AppendCounted(std::string& b, const std::string& text)
{
    Append32(b, uint32_t(text.size()));
    b += text;
}

// One 560-byte area record: align, background picture, colour and font, all from the seed.
std::string AreaRecord(int seed)
{
    std::string a(560, '\xCC'); // not-used and padding bytes hold garbage
    // Two letters, one digit and seven zeros make 10 bytes, which fill offsets 4 to 13 right up to
    // the background picture at 14. The digit is made from '0' + seed, so the seed has to stay
    // within 0 to 9.
    PutText(a, 4, std::string("al") + char('0' + seed) + std::string(7, '\0'));
    PutText(a, 14, "bg" + std::to_string(seed) + '\0');
    // The numbers follow from the seed: seed 1 gives colour 1001, font size 11 and font colour
    // 2001. A record read from a neighbour's place therefore shows up as a wrong value.
    Put32(a, 272, 1000 + seed);
    PutText(a, 280, "face" + std::to_string(seed) + '\0');
    Put32(a, 536, 10 + seed);
    // The values from here alternate 1, 0, 1, 0, so a reader that is off by one field gets 0 for
    // bold and underline, which are expected to be 1.
    Put32(a, 540, 1);
    Put32(a, 544, 0);
    Put32(a, 548, 1);
    Put32(a, 552, 0);
    Put32(a, 556, 2000 + seed);
    return a;
}

// Keeps the parts of an album apart so that a test can change one before Bytes() joins them.
// Lengths and the meta count are worked out from the parts, so a test that wants a false count has
// to patch it into the finished bytes or into the folder text.
struct LegacyFile {
    std::string props;  // the first 1610 bytes
    std::string header = "Head\r\nline";
    std::string footer = "Foot";
    std::vector<std::string> metas;
    std::string layout; // 3988 bytes
    std::string folders;

    std::size_t HeaderOffset() const { return 1610; }
    // The three fours are the header length, the footer length and the meta count. With the
    // default texts of 10 and 4 bytes this is 1610 + 4 + 10 + 4 + 4 + 4 = 1636. The result follows
    // the current texts, so ask for it after changing them.
    std::size_t MetaOffset() const { return 1610 + 4 + header.size() + 4 + footer.size() + 4; }
    // With the two metas of FullFile() this is 1636 + 2 * 772 = 3180.
    std::size_t LayoutOffset() const { return MetaOffset() + 772 * metas.size(); }

    // props and layout are copied as they stand. They must already be 1610 and 3988 bytes long, or
    // the offsets computed above no longer match the result.
    std::string Bytes() const
    {
        std::string b = props;
        AppendCounted(b, header);
        AppendCounted(b, footer);
        Append32(b, uint32_t(metas.size()));
        for (const auto& m : metas)
            b += m;
        return b + layout + folders;
    }
};

// The record starts as zeros, so name and value need no terminator of their own. A name of 255
// bytes or more would be partly overwritten by the value or run into it.
std::string Meta(const std::string& name, const std::string& value, int system)
{
    std::string m(772, '\0');
    PutText(m, 0, name);
    PutText(m, 255, value);
    Put32(m, 768, uint32_t(system));
    return m;
}

// Writes the depth, the link count, caption and description, then the links one after another. No
// folder id and no end mark is written: the nesting comes from the depth, and a record ends where
// its last counted link ends.
void AppendFolder(std::string& b, int depth, const std::string& caption, const std::vector<std::string>& targets)
{
    Append32(b, uint32_t(depth));
    Append32(b, uint32_t(targets.size()));
    AppendCounted(b, caption);
    AppendCounted(b, caption + " desc");
    int id = 0;
    for (const auto& target : targets) {
        Append32(b, uint32_t(id));
        AppendCounted(b, caption + " link" + std::to_string(id));
        AppendCounted(b, "about " + target);
        AppendCounted(b, target);
        ++id;
    }
}

// Builds a complete valid album that the tests then damage or vary. The blocks at 4, 300, 1080 and
// 1590 lie end to end and fill the 1610 bytes exactly, for example 1590 + 16 + 4 = 1610.
LegacyFile FullFile(uint32_t version = 2)
{
    LegacyFile f;
    // Bytes not set below stay 0xAB, so a field the reader takes from an unused place comes out as
    // an obviously wrong number instead of a harmless zero.
    f.props.assign(1610, '\xAB');
    Put32(f.props, 0, version);
    // background block at 4
    Put32(f.props, 4 + 4, 1);
    Put32(f.props, 4 + 8, 1);
    Put32(f.props, 4 + 12, 0);
    PutText(f.props, 4 + 16, std::string("D:\\bg.gif") + '\0');
    Put32(f.props, 4 + 272, 0);
    Put32(f.props, 4 + 276, 0x111111);
    Put32(f.props, 4 + 280, 0x222222);
    Put32(f.props, 4 + 284, 0x333333);
    Put32(f.props, 4 + 288, 0x444444);
    Put32(f.props, 4 + 292, 0x555555);
    // general block at 300
    PutText(f.props, 300 + 4, std::string("D:\\Web") + '\0');
    PutText(f.props, 300 + 259, std::string("Trip") + '\0');
    PutText(f.props, 300 + 514, std::string("s.mid") + '\0');
    Put32(f.props, 300 + 772, 3);
    Put32(f.props, 300 + 776, 0);
    // language block at 1080
    PutText(f.props, 1080, std::string("Lang") + '\0');
    PutText(f.props, 1080 + 255, std::string("big5") + '\0');
    // margins block at 1590
    Put32(f.props, 1590 + 4, 1);
    Put32(f.props, 1590 + 8, 0);
    Put32(f.props, 1590 + 12, 12);
    Put32(f.props, 1590 + 16, 34);
    f.metas = {Meta("keywords", "a,b", 0), Meta("Refresh", "5", 1)};
    // layout block
    f.layout.assign(3988, '\xCD');
    Put32(f.layout, 4, 7);
    // Seeds 1 to 6 go in file order. The records end at 8 + 6 * 560 = 3368, where the table block
    // starts.
    for (int i = 0; i < 6; ++i)
        f.layout.replace(8 + 560 * i, 560, AreaRecord(i + 1));
    Put32(f.layout, 3368 + 4, 0x0A0B0C);
    Put32(f.layout, 3368 + 8, 3);
    Put32(f.layout, 3368 + 12, 0x0D0E0F);
    Put32(f.layout, 3368 + 16, 77);
    Put32(f.layout, 3368 + 20, 4);
    Put32(f.layout, 3368 + 24, 6);
    PutText(f.layout, 3368 + 28, std::string("tbl") + '\0');
    // Seed 8 is not used by the six bars, so the main area cannot be mistaken for one of them. Its
    // own grid and alignment follow directly behind the 560 bytes.
    f.layout.replace(3408, 560, AreaRecord(8));
    Put32(f.layout, 3408 + 560, 5);
    Put32(f.layout, 3408 + 564, 4);
    PutText(f.layout, 3408 + 568, std::string("left") + '\0');
    AppendFolder(f.folders, 0, "Root", {"file://D:\\pics\\a.jpg", "http://a"});
    AppendFolder(f.folders, 1, "Sub", {});
    AppendFolder(f.folders, 1, "Sub2", {"FILE://x"});
    return f;
}

} // namespace

// Each expected value is the one FullFile() wrote, or a default for something the old format does
// not carry. The second half saves the loaded album to check the conversion to text.
TEST_F(AlbumFileTest, LegacyVersion2FileLoadsEveryField)
{
    ASSERT_TRUE(LoadBytes(FullFile().Bytes()));
    const CWebsiteProperty& w = theWebsiteProperty;
    EXPECT_EQ(w.m_background.m_bCustom, 1);
    EXPECT_EQ(w.m_background.m_bBgImage, 1);
    EXPECT_EQ(w.m_background.m_szBgImagePath, "D:\\bg.gif");
    EXPECT_EQ(w.m_background.m_bDefaultColors, 0);
    EXPECT_EQ(w.m_background.m_clrBackground, 0x111111u);
    EXPECT_EQ(w.m_background.m_clrVisitedLink, 0x555555u);
    EXPECT_EQ(w.m_general.m_szLocation, "D:\\Web");
    EXPECT_EQ(w.m_general.m_szTitle, "Trip");
    EXPECT_EQ(w.m_general.m_szBgSoundPath, "s.mid");
    EXPECT_EQ(w.m_general.m_nBgSoundLoop, 3);
    EXPECT_EQ(w.m_general.m_bCopyFilesAuto, 0);
    // FullFile() writes nothing for this setting and the filler would not read as 1, so the value
    // has to be a default.
    EXPECT_EQ(w.m_general.m_bConvertImages, 1);
    EXPECT_EQ(w.m_language.m_szLanguage, "Lang");
    EXPECT_EQ(w.m_language.m_szCharset, "big5");
    EXPECT_EQ(w.m_margins.m_bUseTopMargin, 1);
    EXPECT_EQ(w.m_margins.m_nTopMargin, 12);
    EXPECT_EQ(w.m_margins.m_nLeftMargin, 34);
    EXPECT_EQ(w.m_strHeader, "Head\r\nline");
    EXPECT_EQ(w.m_strFooter, "Foot");
    ASSERT_EQ(w.m_metas.size(), 2u);
    EXPECT_EQ(w.m_metas[0]->m_szName, "keywords");
    EXPECT_EQ(w.m_metas[0]->m_szValue, "a,b");
    EXPECT_EQ(w.m_metas[1]->m_szName, "Refresh");
    EXPECT_EQ(w.m_metas[1]->m_bSystem, 1);

    const CLayoutProperty& l = theLayoutProperty;
    EXPECT_EQ(l.m_nLayoutType, 7);
    // The order must be that of the records in the file, because entry i is compared with seed i +
    // 1: the first bar expects al1, colour 1001 and size 11.
    const CAreaProperty* bars[] = {&l.m_head, &l.m_top, &l.m_history, &l.m_next, &l.m_index, &l.m_footer};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i]->m_szAlign, "al" + std::to_string(i + 1));
        EXPECT_EQ(bars[i]->m_szBgImage, "bg" + std::to_string(i + 1));
        EXPECT_EQ(bars[i]->m_clrBackground, COLORREF(1001 + i));
        EXPECT_EQ(bars[i]->m_font.m_szFaceName, "face" + std::to_string(i + 1));
        EXPECT_EQ(bars[i]->m_font.m_nSize, 11 + i);
        EXPECT_EQ(bars[i]->m_font.m_bBold, 1);
        EXPECT_EQ(bars[i]->m_font.m_bUnderline, 1);
        EXPECT_EQ(bars[i]->m_font.m_clrColor, COLORREF(2001 + i));
    }
    EXPECT_EQ(l.m_table.m_clrBorder, 0x0A0B0Cu);
    EXPECT_EQ(l.m_table.m_nBorderWidth, 3);
    EXPECT_EQ(l.m_table.m_clrLine, 0x0D0E0Fu);
    EXPECT_EQ(l.m_table.m_nReserved, 77);
    EXPECT_EQ(l.m_table.m_nCellPadding, 4);
    EXPECT_EQ(l.m_table.m_nCellSpacing, 6);
    EXPECT_EQ(l.m_table.m_szAlign, "tbl");
    EXPECT_EQ(l.m_main.m_szAlign, "al8"); // the inherited alignment
    EXPECT_EQ(l.m_main.m_szBgImage, "bg8");
    EXPECT_EQ(l.m_main.m_nCols, 5);
    EXPECT_EQ(l.m_main.m_nRows, 4);
    EXPECT_EQ(l.m_main.m_szCanvasAlign, "left");
    // The old file has no image settings, so both must equal those of a freshly made object, not
    // something left from before the load.
    const CLayoutProperty reset;
    EXPECT_TRUE(l.m_image == reset.m_image);
    EXPECT_TRUE(l.m_imageNavi == reset.m_imageNavi);

    EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Root", -1}, {"Sub", 0}, {"Sub2", 0}}));
    const CSiteFolder* root = m_album.GetSelectedFolder();
    ASSERT_NE(root, nullptr);
    // The file holds no folder ids. They are given in reading order, Root 0, Sub 1 and Sub2 2,
    // which leaves 3 as the next free one.
    EXPECT_EQ(root->m_nId, 0);
    EXPECT_EQ(root->m_strDesc, "Root desc");
    EXPECT_EQ(root->m_nLinkCount, 2);
    EXPECT_EQ(root->m_nRows, -1);
    EXPECT_EQ(root->m_nPosStyle, 2);
    EXPECT_EQ(root->m_nLinkStyle, 0);
    ASSERT_EQ(root->m_links.size(), 2u);
    EXPECT_EQ(root->m_links[0]->m_strUrl, "D:\\pics\\a.jpg");
    EXPECT_EQ(root->m_links[0]->m_strCaption, "Root link0");
    EXPECT_EQ(root->m_links[0]->m_strDesc, "about file://D:\\pics\\a.jpg");
    EXPECT_EQ(root->m_links[0]->m_nLinkStyle, 2);
    EXPECT_EQ(root->m_links[1]->m_strUrl, "http://a");
    EXPECT_EQ(root->m_links[1]->m_nId, 1);
    const auto children = m_album.Tree().GetChildren(m_album.Tree().GetRootItem());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(m_album.Tree().GetFolder(children[1])->m_nId, 2);
    EXPECT_EQ(m_album.Tree().GetFolder(children[1])->m_links[0]->m_strUrl, "x");
    EXPECT_EQ(m_album.m_nNextFolderId, 3);
    EXPECT_FALSE(m_album.IsModified());

    // Saved again, it is a version 3 text file with the table keys in text order.
    const std::string text = SaveBytes();
    EXPECT_EQ(text.rfind("version=3\r\nobject=websiteproperty\r\nbggnd.custom=1\r\n", 0), 0u);
    // Colours are written in decimal: 0x0A0B0C is 658188 and 0x0D0E0F is 855567.
    EXPECT_NE(text.find("table.borderclr=658188\r\ntable.lineclr=855567\r\ntable.borderwidth=3\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("main.cols=5\r\nmain.rows=4\r\nmain.align=left\r\nmain.bgimg=bg8\r\n"), std::string::npos);
    // Each \n is written as \r\n, so the header's own \r\n turns into \r\r\n. The second key holds
    // the same text with its line ends escaped, which keeps them exact.
    EXPECT_NE(text.find("header.str=Head\r\r\nline\r\nheader.str.x=Head\\r\\nline\r\n"), std::string::npos);
    EXPECT_NE(text.find("object=folder\r\nid=2\r\ncol=1\r\npagecount=1\r\ncaption=Sub2\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Lang"), std::string::npos);
}

TEST_F(AlbumFileTest, LegacyVersionOneReadsLikeTwo)
{
    ASSERT_TRUE(LoadBytes(FullFile(1).Bytes()));
    EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "Trip");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumFileTest, UnknownVersionIsReportedOnce)
{
    // A binary 3 is refused although a text file of version 3 is valid. The three-byte case needs
    // its explicit length because of the zeros in it; it is one byte short of a version number.
    const std::string cases[] = {
        FullFile(0).Bytes(), FullFile(3).Bytes(), "version=4\r\nobject=folder\r\n", std::string("\x02\x00\x00", 3),
        "version=3\robject=folder\rcaption=Holiday\r", // line ends of CR alone
    };
    for (const std::string& bytes : cases) {
        // Without this the messages of earlier cases would add up and the count of 1 below would
        // fail.
        m_ui.clear();
        EXPECT_FALSE(LoadBytes(bytes));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, "Unkown version!");
        EXPECT_EQ(Messages()[0].type & MB_TYPEMASK, MB_OK);
        ExpectCleanNewAlbum();
    }
}

TEST_F(AlbumFileTest, LegacyFileCutShort)
{
    const LegacyFile f = FullFile();
    const std::string bytes = f.Bytes();
    // This is 3180 + 3988 = 7168, the first byte of the first folder.
    const std::size_t foldersAt = f.LayoutOffset() + 3988;
    // The lengths are picked by structure: 1616 leaves 2 of the header's 10 bytes, and 800 past
    // the first meta is 28 bytes into the second. A file that ends right after the layout block
    // fails too, as it has no folder. Unlike a wrong version, these failures give no message.
    const struct {
        const char* name;
        std::size_t length;
    } fails[] = {
        {"in the background block", 100},
        {"after the margins", 1610},
        {"inside the header text", 1616},
        {"inside a meta record", f.MetaOffset() + 800},
        {"inside the layout block", f.LayoutOffset() + 2000},
        {"after the layout block", foldersAt},
        {"inside the first folder", foldersAt + 10},
    };
    for (const auto& c : fails) {
        SCOPED_TRACE(c.name);
        m_ui.clear();
        EXPECT_FALSE(LoadBytes(bytes.substr(0, c.length)));
        EXPECT_TRUE(Messages().empty());
        ExpectCleanNewAlbum();
    }
    // A cut inside the third folder keeps the first two.
    ASSERT_TRUE(LoadBytes(bytes.substr(0, bytes.size() - 5)));
    EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Root", -1}, {"Sub", 0}}));
}

TEST_F(AlbumFileTest, LegacyFolderWithACutLinkIsDropped)
{
    LegacyFile f = FullFile();
    f.folders.clear();
    AppendFolder(f.folders, 0, "Root", {});
    std::string second;
    AppendFolder(second, 1, "Cut", {"a", "b", "c"});
    const std::string bytes = f.Bytes() + second;
    // A link of this folder takes 4 + (4 + 9) + (4 + 7) + (4 + 1) = 33 bytes. Taking off 33
    // removes link c, and 20 more leave 13 bytes of link b. The folder goes as a whole, including
    // its complete first link.
    ASSERT_TRUE(LoadBytes(bytes.substr(0, bytes.size() - 33 - 20))); // inside the second link
    EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Root", -1}}));
}

TEST_F(AlbumFileTest, LegacyHostileCounts)
{
    {
        SCOPED_TRACE("header length past the end");
        std::string bytes = FullFile().Bytes();
        Put32(bytes, 1610, 0xFFFFFFFFu);
        EXPECT_FALSE(LoadBytes(bytes));
        ExpectCleanNewAlbum();
    }
    {
        SCOPED_TRACE("meta count past the end");
        LegacyFile f = FullFile();
        std::string bytes = f.Bytes();
        // The meta count is the four bytes just before the first meta record.
        Put32(bytes, f.MetaOffset() - 4, 0x7FFFFFFF);
        EXPECT_FALSE(LoadBytes(bytes));
        ExpectCleanNewAlbum();
    }
    {
        SCOPED_TRACE("link counts");
        LegacyFile f = FullFile();
        f.folders.clear();
        AppendFolder(f.folders, 0, "Root", {});
        // Offset 4 is the link count, behind the depth. A negative count is taken as no links and
        // the folder stays.
        Put32(f.folders, 4, uint32_t(-5));
        // Taken before the append, so it marks where the second folder starts and hugeAt + 4 is
        // its link count. With more links announced than there are bytes, that folder is dropped
        // and the load still succeeds.
        const std::size_t hugeAt = f.folders.size();
        AppendFolder(f.folders, 1, "Huge", {"a"});
        Put32(f.folders, hugeAt + 4, 0x7FFFFFFF);
        ASSERT_TRUE(LoadBytes(f.Bytes()));
        EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Root", -1}}));
        EXPECT_EQ(m_album.GetSelectedFolder()->m_nLinkCount, 0);
        EXPECT_TRUE(m_album.GetSelectedFolder()->m_links.empty());
    }
}

// As in text files: the grid within the Rows and Columns fields' range, the depth within what an
// export can write.
TEST_F(AlbumFileTest, LegacyGridsAndDepthsAreKeptWithinTheEditors)
{
    LegacyFile f = FullFile();
    Put32(f.layout, 3408 + 560, 0x7FFFFFFF);
    Put32(f.layout, 3408 + 564, 101);
    ASSERT_TRUE(LoadBytes(f.Bytes()));
    EXPECT_EQ(theLayoutProperty.m_main.m_nCols, 100);
    EXPECT_EQ(theLayoutProperty.m_main.m_nRows, 100);

    // The folders form one chain with depths 0 to levels - 1. One level too many fails the whole
    // load, whereas a grid that is too large is merely cut to 100. The failing size must come
    // last, because the check after the loop looks at the album it leaves.
    for (const std::size_t levels : {kMaxFolderLevels, kMaxFolderLevels + 1}) {
        f.folders.clear();
        for (std::size_t i = 0; i < levels; ++i)
            AppendFolder(f.folders, int(i), "F", {});
        EXPECT_EQ(LoadBytes(f.Bytes()), levels <= kMaxFolderLevels) << levels;
    }
    ExpectCleanNewAlbum();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumFileTest, LegacyFixedTextWithoutZeroKeepsItsWidth)
{
    LegacyFile f = FullFile();
    // The 256 bytes reach exactly to the next field at 4 + 272. Without a zero among them the
    // reader takes 255 characters and leaves the last byte out.
    PutText(f.props, 4 + 16, std::string(256, 'x'));
    // With default colours switched on, the stored colours must still be loaded.
    Put32(f.props, 4 + 272, 1);
    ASSERT_TRUE(LoadBytes(f.Bytes()));
    EXPECT_EQ(theWebsiteProperty.m_background.m_szBgImagePath, std::string(255, 'x'));
    EXPECT_EQ(theWebsiteProperty.m_background.m_bDefaultColors, 1);
    EXPECT_EQ(theWebsiteProperty.m_background.m_clrBackground, 0x111111u);
}
