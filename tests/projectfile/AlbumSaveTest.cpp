// Writing ".www" files: the exact bytes of a new album, every key with its field, the tree walk,
// the value forms, and saves that fail.
#include <climits>
#include <csignal>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "AlbumFileFixture.h"
#include "model/AlbumFileWriter.h"
#include "model/CrlfSink.h"

namespace {

// Assigns distinct values field by field and writes down the line each must give, in file order.
class ExpectedLines {
public:
    template <class Field>
    void Int(const char* key, Field& field)
    {
        // The first number is 7919 - 50000 = -42081. The expected line is made from value and not
        // read back from the field, so a field too narrow for it or written under the wrong key
        // gives a mismatch.
        const int value = m_next++ * 7919 - 50000; // distinct, some negative
        field = static_cast<Field>(value);
        Line(key, std::to_string(value));
    }
    // A grid's rows or columns: within what the editor sets, which is all a load keeps.
    void Grid(const char* key, int& field)
    {
        // Stays in 1 to 100, since a load turns a larger grid into 100 and the second save would
        // then differ; a counter of 99 gives 100, and 100 gives 1 again.
        field = m_next++ % 100 + 1;
        Line(key, std::to_string(field));
    }
    template <class Field>
    void Text(const char* key, Field& field)
    {
        // The blank is inside, not at an end, and there is no line break or equals sign, so the
        // plain line carries the text and no .x key is expected.
        const std::string value = "t" + std::to_string(m_next++) + " x";
        field = value;
        Line(key, value);
    }
    void Line(const std::string& key, const std::string& value) { m_text += key + "=" + value + "\r\n"; }
    const std::string& Text() const { return m_text; }

private:
    int m_next = 1;
    std::string m_text;
};

// The calls stand in the order of the keys in the file, so moving one changes the expected text.
// align is passed apart because the main area stores this key in m_szCanvasAlign, not in
// m_szAlign.
void FillArea(ExpectedLines& e, const std::string& prefix, CAreaProperty& area, FixedText<10>& align)
{
    e.Text((prefix + ".align").c_str(), align);
    e.Text((prefix + ".bgimg").c_str(), area.m_szBgImage);
    e.Int((prefix + ".bgclr").c_str(), area.m_clrBackground);
    e.Int((prefix + ".font.size").c_str(), area.m_font.m_nSize);
    e.Int((prefix + ".font.b").c_str(), area.m_font.m_bBold);
    e.Int((prefix + ".font.i").c_str(), area.m_font.m_bItalic);
    e.Int((prefix + ".font.u").c_str(), area.m_font.m_bUnderline);
    e.Int((prefix + ".font.s").c_str(), area.m_font.m_bStrikeOut);
    e.Int((prefix + ".font.clr").c_str(), area.m_font.m_clrColor);
    e.Text((prefix + ".font.name").c_str(), area.m_font.m_szFaceName);
}

// Sets the fields of one folder and its links and notes their lines in the same go. The links
// follow their folder directly, before any child folder, so callers must go through the tree in
// pre-order.
void FillFolder(ExpectedLines& e, CSiteFolder& f, int depth)
{
    e.Line("object", "folder");
    e.Int("id", f.m_nId);
    f.m_nDepth = 99; // the save stores the real depth
    e.Line("col", std::to_string(depth));
    // Counts and link ids as a load leaves them (the number of links, positions), so that
    // the file comes back unchanged.
    f.m_nLinkCount = static_cast<int>(f.m_links.size());
    e.Line("pagecount", std::to_string(f.m_nLinkCount));
    e.Text("caption", f.m_strCaption);
    e.Text("desc", f.m_strDesc);
    e.Text("url", f.m_strUrl);
    e.Grid("rows", f.m_nRows);
    e.Grid("cols", f.m_nCols);
    e.Text("lnkimg", f.m_strLinkImage);
    e.Int("posstyle", f.m_nPosStyle);
    e.Int("lnkstyle", f.m_nLinkStyle);
    int position = 0;
    for (auto& link : f.m_links) {
        e.Line("object", "page");
        link->m_nId = position;
        e.Line("id", std::to_string(position++));
        e.Text("caption", link->m_strCaption);
        e.Text("desc", link->m_strDesc);
        e.Text("url", link->m_strUrl);
        e.Text("lnkimg", link->m_strLinkImage);
        e.Int("posstyle", link->m_nPosStyle);
        e.Int("lnkstyle", link->m_nLinkStyle);
    }
}

std::unique_ptr<CSiteFolder> FolderWithLinks(int links)
{
    auto folder = std::make_unique<CSiteFolder>();
    for (int i = 0; i < links; ++i)
        folder->m_links.push_back(std::make_unique<CSiteLink>());
    return folder;
}

// A device that takes `capacity` bytes and then fails, like a full disk.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // A write that would cross the limit is refused whole: with 900 of 1000 bytes taken, one
        // of 200 fails and the count stays at 900.
        if (m_written + len > m_capacity)
            return -1;
        m_written += len;
        return len;
    }

private:
    qint64 m_capacity;
    qint64 m_written = 0;
};

} // namespace

TEST_F(AlbumFileTest, NewAlbumSavesAsTheGoldenFile)
{
    const std::string golden = ReadFile(TESSAVO_SOURCE_DIR "/tests/projectfile/data/new_album.www");
    // Checked first, because a missing file reads as a short marker text and a checkout that
    // converts CR LF line ends changes the size; either is clearer here than as a difference in
    // the long text.
    ASSERT_EQ(golden.size(), 2331u);
    m_album.SetModified(true);
    EXPECT_EQ(SaveBytes(), golden);
    EXPECT_FALSE(m_album.IsModified());
    EXPECT_TRUE(m_album.m_bWebPagesOutdated); // a save leaves the export flags alone
}

TEST_F(AlbumFileTest, EveryKeyCarriesItsFieldAndTheFileRoundTrips)
{
    // e grows in file order while the same calls fill the album, so one list serves as both input
    // and expectation. A key added to the writer needs its call at the matching place here.
    ExpectedLines e;
    e.Line("version", "3");
    e.Line("object", "websiteproperty");
    CWebsiteProperty& w = theWebsiteProperty;
    e.Int("bggnd.custom", w.m_background.m_bCustom);
    e.Int("bggnd.bgimg", w.m_background.m_bBgImage);
    e.Int("bggnd.watermark", w.m_background.m_bWatermark);
    e.Int("bggnd.defcolor", w.m_background.m_bDefaultColors);
    e.Text("bggnd.bgimgpath", w.m_background.m_szBgImagePath);
    e.Int("bggnd.bgcolor", w.m_background.m_clrBackground);
    e.Int("bggnd.txtcolor", w.m_background.m_clrText);
    e.Int("bggnd.hlnkcolor", w.m_background.m_clrLink);
    e.Int("bggnd.alnkcolor", w.m_background.m_clrActiveLink);
    e.Int("bggnd.vlnkcolor", w.m_background.m_clrVisitedLink);
    e.Text("gen.location", w.m_general.m_szLocation);
    e.Text("gen.title", w.m_general.m_szTitle);
    e.Text("gen.bgsndpath", w.m_general.m_szBgSoundPath);
    e.Int("gen.bgsndloop", w.m_general.m_nBgSoundLoop);
    e.Int("gen.cpyfileauto", w.m_general.m_bCopyFilesAuto);
    e.Int("gen.cntimg", w.m_general.m_bConvertImages);
    e.Text("lan.save", w.m_language.m_szCharset);
    e.Int("margin.usetopmargin", w.m_margins.m_bUseTopMargin);
    e.Int("margin.useleftmargin", w.m_margins.m_bUseLeftMargin);
    e.Int("margin.topmargin", w.m_margins.m_nTopMargin);
    e.Int("margin.leftmargin", w.m_margins.m_nLeftMargin);
    e.Text("header.str", w.m_strHeader);
    e.Text("footer.str", w.m_strFooter);
    w.m_metas.push_back(std::make_unique<CMetaVariable>());
    for (auto& meta : w.m_metas) {
        e.Line("object", "meta");
        e.Int("meta.ifsys", meta->m_bSystem);
        e.Text("meta.name", meta->m_szName);
        e.Text("meta.val", meta->m_szValue);
    }
    w.m_language.m_szLanguage = "NOKEY1"; // fields without a key are not written
    e.Line("object", "layoutproperty");
    CLayoutProperty& l = theLayoutProperty;
    e.Int("layouttype", l.m_nLayoutType);
    e.Int("table.borderclr", l.m_table.m_clrBorder);
    e.Int("table.lineclr", l.m_table.m_clrLine);
    e.Int("table.borderwidth", l.m_table.m_nBorderWidth);
    e.Int("table.cellpadding", l.m_table.m_nCellPadding);
    e.Int("table.cellspacing", l.m_table.m_nCellSpacing);
    e.Grid("main.cols", l.m_main.m_nCols);
    e.Grid("main.rows", l.m_main.m_nRows);
    // These fields have no key either; the values are easy to spot should one turn up in the file,
    // and the load below must put their defaults back.
    l.m_main.m_szAlign = "NOKEY2";
    l.m_table.m_szAlign = "NOKEY3";
    l.m_table.m_nReserved = 4242;
    FillArea(e, "main", l.m_main, l.m_main.m_szCanvasAlign);
    FillArea(e, "head", l.m_head, l.m_head.m_szAlign);
    FillArea(e, "top", l.m_top, l.m_top.m_szAlign);
    FillArea(e, "history", l.m_history, l.m_history.m_szAlign);
    FillArea(e, "next", l.m_next, l.m_next.m_szAlign);
    FillArea(e, "idx", l.m_index, l.m_index.m_szAlign);
    FillArea(e, "footer", l.m_footer, l.m_footer.m_szAlign);
    FillArea(e, "img", l.m_image, l.m_image.m_szAlign);
    FillArea(e, "imgnavi", l.m_imageNavi, l.m_imageNavi.m_szAlign);

    // Root with two links, a child with one link, and a grandchild.
    AlbumTree& tree = m_album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    tree.SetFolder(root, FolderWithLinks(2));
    const TreeItemHandle child = tree.InsertLast(root, "c", FolderWithLinks(1));
    const TreeItemHandle grandchild = tree.InsertLast(child, "g", FolderWithLinks(0));
    FillFolder(e, *tree.GetFolder(root), 0);
    FillFolder(e, *tree.GetFolder(child), 1);
    FillFolder(e, *tree.GetFolder(grandchild), 2);

    const std::string first = SaveBytes("first.www");
    EXPECT_EQ(first, e.Text());
    EXPECT_EQ(tree.GetFolder(grandchild)->m_nDepth, 2);

    // w and l refer to the global records, which the load overwrites, so what was saved is copied
    // first. Of the language record only the charset is taken, as the language itself has no key.
    CWebsiteProperty savedSite;
    savedSite.m_general = w.m_general;
    savedSite.m_background = w.m_background;
    savedSite.m_margins = w.m_margins;
    savedSite.m_language.m_szCharset = w.m_language.m_szCharset;
    const CLayoutProperty savedLayout = l;

    ASSERT_TRUE(m_album.LoadAlbum(PathOf("first.www")));
    EXPECT_TRUE(theWebsiteProperty.m_general == savedSite.m_general);
    EXPECT_TRUE(theWebsiteProperty.m_background == savedSite.m_background);
    EXPECT_TRUE(theWebsiteProperty.m_margins == savedSite.m_margins);
    EXPECT_TRUE(theWebsiteProperty.m_language == savedSite.m_language); // no key: m_szLanguage is empty again
    CLayoutProperty expectedLayout = savedLayout;
    expectedLayout.m_main.m_szAlign = "";
    expectedLayout.m_table.m_szAlign = "center";
    expectedLayout.m_table.m_nReserved = 0;
    EXPECT_TRUE(theLayoutProperty == expectedLayout);
    EXPECT_EQ(SaveBytes("second.www"), first);
}

TEST_F(AlbumFileTest, TreeIsWrittenInPreOrderWithFreshDepths)
{
    AlbumTree& tree = m_album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    CSiteFolder* rootFolder = tree.GetFolder(root);
    rootFolder->m_links.push_back(std::make_unique<CSiteLink>());
    rootFolder->m_links.push_back(std::make_unique<CSiteLink>());
    rootFolder->m_nLinkCount = 5; // stale count: written as held
    auto named = [](const char* caption, int depth) {
        auto f = std::make_unique<CSiteFolder>();
        f->m_strCaption = caption;
        f->m_nDepth = depth;
        return f;
    };
    const TreeItemHandle b = tree.InsertLast(root, "B", named("B", 0));
    tree.InsertLast(b, "C", named("C", 0));
    const TreeItemHandle d = tree.InsertLast(root, "D", named("D", 2)); // moved up from depth 2

    const std::string text = SaveBytes();
    std::string sequence;
    // The search text is 9 characters long, so the section's name starts at at + 9. The end is
    // looked for from at + 2, past the CR LF that the match itself begins with. The step of one
    // character keeps the next search from finding the same place.
    for (std::size_t at = 0; (at = text.find("\r\nobject=", at)) != std::string::npos; ++at) {
        const std::size_t end = text.find("\r\n", at + 2);
        sequence += text.substr(at + 9, end - at - 9) + " ";
    }
    EXPECT_EQ(sequence, "websiteproperty meta layoutproperty folder page page folder folder folder ");
    std::string cols;
    // Takes the one character after the 6 of the search text, which is enough while depths stay
    // below 10.
    for (std::size_t at = 0; (at = text.find("\r\ncol=", at)) != std::string::npos; ++at)
        cols += text[at + 6];
    EXPECT_EQ(cols, "0121");
    EXPECT_NE(text.find("\r\npagecount=5\r\n"), std::string::npos);
    EXPECT_EQ(tree.GetFolder(d)->m_nDepth, 1);
}

TEST(AlbumFileWriter, ValueForms)
{
    const std::string longPlain(1500, 'a');
    const std::string longEquals = std::string(1100, 'a') + "=b";
    // An .x line is expected when a line break inside the text comes back altered or a later part
    // would pass for a key line; blanks at the ends bring none at this level. The sink writes LF
    // as CR LF, so A CR LF B becomes A CR CR LF B and is read as A CR B. Before a later line or
    // piece with an equals sign the plain text stops: after desc= the first piece has room for
    // 1023 - 5 = 1018 bytes.
    struct Case {
        const char* name;
        std::string key;
        std::string value;
        std::string expected;
    } cases[] = {
        {"empty text", "desc", "", "desc=\r\n"},
        {"equals kept after the first", "caption", "a=b", "caption=a=b\r\n"},
        {"blanks at the ends only", "caption", " a b ", "caption= a b \r\n"},
        {"lone CR unchanged", "desc", "A\rB", "desc=A\rB\r\n"},
        {"trailing line break", "header.str", "A\r\n", "header.str=A\r\r\n\r\n"},
        {"long line without equals", "desc", longPlain, "desc=" + longPlain + "\r\n"},
        {"line break comes back altered", "header.str", "A\r\nB",
         "header.str=A\r\r\nB\r\nheader.str.x=A\\r\\nB\r\n"},
        {"later line would be a key line", "caption", "x\nurl=/etc/passwd",
         "caption=x\r\ncaption.x=x\\nurl\\e/etc/passwd\r\n"},
        {"html attribute on a later line", "desc", "one\r\n<a href=\"u\">\\",
         "desc=one\r\r\ndesc.x=one\\r\\n<a href\\e\"u\">\\\\\r\n"},
        {"equals past the first piece", "desc", longEquals,
         "desc=" + std::string(1018, 'a') + "\r\ndesc.x=" + std::string(1100, 'a') + "\\eb\r\n"},
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CrlfSink out(buffer);
        albumfile::WriteKeyValue(c.key, c.value, out);
        ASSERT_TRUE(out.Flush());
        EXPECT_EQ(buffer.data().toStdString(), c.expected) << c.name;
    }
    // Colours are written as signed decimal numbers: 0xFFFFFF gives 16777215, and COLOR_NONE gives
    // -1 rather than a large unsigned value.
    const struct {
        int32_t value;
        const char* expected;
    } numbers[] = {{0xFFFFFF, "k=16777215\r\n"}, {int32_t(COLOR_NONE), "k=-1\r\n"}, {INT_MIN, "k=-2147483648\r\n"}};
    for (const auto& n : numbers) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CrlfSink out(buffer);
        albumfile::WriteKeyColor("k", n.value, out);
        ASSERT_TRUE(out.Flush());
        EXPECT_EQ(buffer.data().toStdString(), n.expected);
    }
}

TEST_F(AlbumFileTest, WriteErrorIsReported)
{
    // The new album needs 2331 bytes, so 1000 run out on the way and 1048576 are plenty.
    FullDevice device(1000);
    EXPECT_FALSE(m_album.WriteAlbumFile(device));
    FullDevice roomy(1 << 20);
    EXPECT_TRUE(m_album.WriteAlbumFile(roomy));
}

TEST_F(AlbumFileTest, FailedSaveKeepsOldFileAndModifiedMark)
{
    const std::string path = PathOf("album.www");
    WriteFile(path, "old contents");
    m_album.SetModified(true);

    // A disk that fills up: writes past 1000 bytes fail.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, much as on a full disk, so this must come
    // before the limit is set.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges may raise that again up
    // to the hard one but could not get the hard one back.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = m_album.SaveAlbum(path);
    // Limit first, then handler, and both before the checks: a test that ends early must not leave
    // later tests with a 1000-byte limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    // The old bytes survive, so a save must not write over the target before the new contents are
    // complete.
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_TRUE(m_album.IsModified());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].text.find(path), std::string::npos);

    // A folder that does not exist.
    m_ui.clear();
    // The save does not make the folder that is missing. The message count is 1 again because the
    // records were cleared.
    EXPECT_FALSE(m_album.SaveAlbum(PathOf("missing/album.www")));
    EXPECT_TRUE(m_album.IsModified());
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(AlbumFileTest, SaveIntoReadOnlyFolderFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string folder = PathOf("ro");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    const std::string path = folder + "/album.www";
    WriteFile(path, "old contents");
    // The folder loses its write permission and the file keeps its own. Writing the file in place
    // would still work, so the failure shows that the save needs to create an entry in the folder.
    QFile::setPermissions(QString::fromStdString(folder), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    m_album.SetModified(true);
    EXPECT_FALSE(m_album.SaveAlbum(path));
    // Given back before the checks, since the temporary folder cannot be removed while this one
    // refuses deletions.
    QFile::setPermissions(QString::fromStdString(folder),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_TRUE(m_album.IsModified());
    EXPECT_EQ(Messages().size(), 1u);
}
