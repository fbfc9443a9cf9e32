// Reading ".www" text files: the version line, the line rules, the added ".x" keys, folder
// placement, ids, and the album's state after a load that works and one that fails.
#include <climits>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AlbumFileFixture.h"
#include "model/AlbumLineSource.h"
#include "model/AlbumTextParser.h"
#include "model/FolderPlacement.h"

namespace {
const std::string kHead = "version=3\r\n";
}

// The key is matched without regard to case, and blanks around key and value are dropped, but the
// value must be a number to its end: 3abc gives -1. A number too large for an int is held at
// INT_MAX instead of wrapping. A CR alone ends no line, so in that case the value is the whole
// rest of the text and no number. A byte order mark becomes part of the key, which then no longer
// matches.
TEST(AlbumFileReader, VersionLine)
{
    const struct {
        std::string bytes;
        int version;
    } cases[] = {
        {"version=3\r\nobject=folder\r\n", 3},
        {" VERSION = 3 \t\r\n", 3},
        {"version=3abc\r\n", -1},
        {"version=3\robject=folder\rcaption=x\r", -1}, // line ends of CR alone
        {"version=\r\n", -1},
        {"version=+\r\n", -1},
        {"version=4\r\n", 4},
        {"\xEF\xBB\xBFversion=3\r\n", -1},
        {"version\r\n", -1},
        {"ver=3\r\n", -1},
        {"", -1},
        {"version=-7", -7},
        {"version=99999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        AlbumLineSource source(c.bytes);
        EXPECT_EQ(albumfile::ReadVersionLine(source), c.version) << c.bytes;
    }
}

// A piece holds at most 1023 bytes, so 2500 come as 1023, 1023 and 454. A line of exactly 1023
// bytes is followed by an empty piece, because its line end is still to be read; the blank line
// after it gives the second 0. Just one CR is taken off before the LF, which is why y with two CRs
// has length 2.
TEST(AlbumFileReader, LongLinesComeInPiecesAndTheNextLineAfterThem)
{
    const std::string a2500(2500, 'a');
    const struct {
        std::string bytes;
        std::vector<std::size_t> pieces; // lengths
    } cases[] = {
        {a2500 + "\r\nb\r\n", {1023, 1023, 454, 1}},
        {std::string(1023, 'a') + "\r\n\nc", {1023, 0, 0, 1}},
        {std::string(1024, 'a') + "\r\n", {1023, 1}},
        {"x\ny\r\r\n" + a2500, {1, 2, 1023, 1023, 454}},
    };
    for (const auto& c : cases) {
        AlbumLineSource source(c.bytes);
        std::vector<std::size_t> pieces;
        for (std::string_view piece; source.NextPiece(piece);)
            pieces.push_back(piece.size());
        EXPECT_EQ(pieces, c.pieces) << c.bytes.substr(0, 20);
    }
}

TEST_F(AlbumFileTest, LineRules)
{
    const std::string title300(300, 'T');
    const std::string caption1500(1500, 'c');
    const struct {
        const char* name;
        std::string body;
        std::function<void()> check;
    } cases[] = {
        {"capitals", "OBJECT=FOLDER\r\nCAPTION=Big\r\n",
         [&] { EXPECT_EQ(TreeShape()[0].first, "Big"); }},
        {"blanks at both ends", "object=folder\r\n \tcaption \t= \tx y \t\r\n",
         [&] { EXPECT_EQ(TreeShape()[0].first, "x y"); }},
        {"split at the first equals", "object=folder\r\ncaption= a=b\r\n",
         [&] { EXPECT_EQ(TreeShape()[0].first, "a=b"); }},
        {"CR LF inside a plain value reads as CR", "object=folder\r\nobject=websiteproperty\r\nheader.str=A\r\r\nB\r\n",
         [&] { EXPECT_EQ(theWebsiteProperty.m_strHeader, "A\rB"); }},
        {"key before the first section", "caption=zzz\r\ngen.title=no\r\nobject=folder\r\n",
         [&] {
             EXPECT_EQ(TreeShape()[0].first, "");
             EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "");
         }},
        {"layout key in the website section", "object=folder\r\nobject=websiteproperty\r\nmain.cols=9\r\n",
         [&] { EXPECT_EQ(theLayoutProperty.m_main.m_nCols, 3); }},
        {"unknown section", "object=folder\r\nobject=foo\r\ncaption=x\r\n",
         [&] { EXPECT_EQ(TreeShape()[0].first, ""); }},
        {"meta after the folders", "object=folder\r\nobject=meta\r\nmeta.name=late\r\nmeta.val=v\r\n",
         [&] {
             ASSERT_EQ(theWebsiteProperty.m_metas.size(), 1u);
             EXPECT_EQ(theWebsiteProperty.m_metas[0]->m_szName, "late");
         }},
        {"long line without a later equals", "object=folder\r\ncaption=" + caption1500 + "\r\n",
         [&] { EXPECT_EQ(TreeShape()[0].first, caption1500); }},
        {"fixed field keeps its width", "object=folder\r\nobject=websiteproperty\r\ngen.location=L\r\ngen.title=" + title300
             + "\r\ngen.bgsndpath=S\r\n",
         [&] {
             // Of 300 bytes 254 are kept. The keys on either side are set too, so a copy running
             // past the field or upsetting the next line would show in L or S.
             EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, std::string(254, 'T'));
             EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation, "L");
             EXPECT_EQ(theWebsiteProperty.m_general.m_szBgSoundPath, "S");
         }},
        {"continuation of a folder text", "object=folder\r\ndesc=one\r\ntwo\r\n\r\nthree\r\n",
         [&] { EXPECT_EQ(m_album.GetSelectedFolder()->m_strDesc, "onetwothree"); }},
        {"added key wins in either order", "object=folder\r\ndesc.x=a\\nb\\ec\\\\\\q\r\ndesc=plain\r\n",
         [&] { EXPECT_EQ(m_album.GetSelectedFolder()->m_strDesc, "a\nb=c\\\\q"); }},
        {"added key of a number is ignored", "object=folder\r\nrows=4\r\nrows.x=7\r\n",
         [&] { EXPECT_EQ(m_album.GetSelectedFolder()->m_nRows, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
        ASSERT_TRUE(LoadBytes(kHead + c.body));
        c.check();
    }
}

TEST_F(AlbumFileTest, TextsThePlainLinesCannotCarryComeBackWhole)
{
    // Here are line breaks, an equals sign beyond the first piece, and later lines that look like
    // a url key or a new folder section. The text with literal backslashes checks that it is not
    // decoded as escapes.
    const std::string values[] = {
        "A\r\nB",
        "line one\r\n<p align=center>\r\nend",
        std::string(1100, 'a') + "=b",
        "x\nurl=/etc/passwd",
        "a\\e\\n=",
        "first\r\nobject=folder\r\ncaption=injected",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value.substr(0, 40));
        m_album.NewAlbum();
        CSiteFolder* root = m_album.GetSelectedFolder();
        root->m_strCaption = value;
        root->m_strDesc = value;
        root->m_links.push_back(std::make_unique<CSiteLink>());
        root->m_links[0]->m_strDesc = value;
        // The link was pushed straight into the vector, so it is numbered before the save; the two
        // saved files are compared byte for byte below.
        root->RenumberLinks();
        theWebsiteProperty.m_strHeader = value;
        const std::string first = SaveBytes("first.www");
        ASSERT_TRUE(m_album.LoadAlbum(PathOf("first.www")));
        // Still one folder: the object=folder line inside the last value was read as text and not
        // as a section.
        EXPECT_EQ(TreeShape().size(), 1u);
        CSiteFolder* loaded = m_album.GetSelectedFolder();
        EXPECT_EQ(loaded->m_strCaption, value);
        EXPECT_EQ(loaded->m_strDesc, value);
        EXPECT_EQ(loaded->m_strUrl, "");
        ASSERT_EQ(loaded->m_links.size(), 1u);
        EXPECT_EQ(loaded->m_links[0]->m_strDesc, value);
        EXPECT_EQ(theWebsiteProperty.m_strHeader, value);
        EXPECT_EQ(SaveBytes("second.www"), first);
    }
}

TEST_F(AlbumFileTest, FolderAndLinkTextsWithBlanksAtTheEndsComeBackWhole)
{
    CSiteFolder* root = m_album.GetSelectedFolder();
    root->m_strCaption = " lead and trail ";
    root->m_strUrl = "http://example.com/ ";
    root->m_strLinkImage = "\t/pics/icon.gif";
    root->m_links.push_back(std::make_unique<CSiteLink>());
    CSiteLink& link = *root->m_links[0];
    link.m_strUrl = "/tree/ lead and trail .txt ";
    link.m_strCaption = " lead and trail .txt ";
    link.m_strLinkImage = "/pics/x.gif\f";
    link.m_strDesc = "two\r\nlines\r\n";
    root->RenumberLinks();
    theWebsiteProperty.m_general.m_szTitle = " Trip ";
    const std::string first = SaveBytes("first.www");
    // The plain lines keep their meaning; the ".x" keys carry the ends.
    EXPECT_NE(first.find("\r\nurl=/tree/ lead and trail .txt \r\nurl.x=/tree/ lead and trail .txt\\s\r\n"),
              std::string::npos);
    ASSERT_TRUE(m_album.LoadAlbum(PathOf("first.www")));
    const CSiteFolder* loaded = m_album.GetSelectedFolder();
    EXPECT_EQ(loaded->m_strCaption, " lead and trail ");
    EXPECT_EQ(loaded->m_strUrl, "http://example.com/ ");
    EXPECT_EQ(loaded->m_strLinkImage, "\t/pics/icon.gif");
    ASSERT_EQ(loaded->m_links.size(), 1u);
    EXPECT_EQ(loaded->m_links[0]->m_strUrl, "/tree/ lead and trail .txt ");
    EXPECT_EQ(loaded->m_links[0]->m_strCaption, " lead and trail .txt ");
    EXPECT_EQ(loaded->m_links[0]->m_strLinkImage, "/pics/x.gif\f");
    EXPECT_EQ(loaded->m_links[0]->m_strDesc, "two\r\nlines\r\n");
    // Website texts keep the trimming of the plain lines.
    EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle.str(), "Trip");
    std::string expected = first;
    // The pattern has 16 characters, ten up to and with the equals sign and six for the title with
    // its blanks. This one line is the whole difference between the two files.
    expected.replace(expected.find("gen.title= Trip "), 16, "gen.title=Trip");
    EXPECT_EQ(SaveBytes("second.www"), expected);
}

// A folder goes under the nearest earlier folder of smaller depth, or under the first folder if
// there is none. In 0 1 2 1 2 the last one finds index 3, not index 1. Gaps are allowed, so depth
// 3 after 0 is a direct child. The int limits are included because comparing them works where
// adding or subtracting 1 would overflow.
TEST(FolderPlacement, ParentsFromDepths)
{
    const struct {
        std::vector<int32_t> depths;
        std::vector<int> parents;
    } cases[] = {
        {{0, 1, 2, 1, 2}, {-1, 0, 1, 0, 3}},
        {{0, 1, 2, 1, 2, 0}, {-1, 0, 1, 0, 3, 0}}, // no parent: under the top-level folder
        {{0, 3}, {-1, 0}},
        {{0, 0, -5}, {-1, 0, 0}},
        {{0, INT_MAX, INT_MIN}, {-1, 0, 0}},
        {{5, 6, 7, 5}, {-1, 0, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceFoldersByDepth(c.depths), c.parents);
}

// b has no earlier folder of smaller depth and goes under r, but it then has the smallest depth so
// far, so c with 0 lands under b at index 2.
TEST_F(AlbumFileTest, HostileDepthsStillGiveOneRoot)
{
    ASSERT_TRUE(LoadBytes(kHead + "object=folder\r\ncaption=r\r\nobject=folder\r\ncol=2147483647\r\ncaption=a\r\n"
                          "object=folder\r\ncol=-2147483648\r\ncaption=b\r\nobject=folder\r\ncol=0\r\ncaption=c\r\n"));
    EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"r", -1}, {"a", 0}, {"b", 0}, {"c", 2}}));
}

TEST_F(AlbumFileTest, FolderIdsAreUniqueAfterALoadAndLeaveTheCounterRoom)
{
    // An empty string stands for a folder without an id line. No col is written, so the folders
    // have equal depth and the later ones become direct children of the first.
    const auto folders = [](std::initializer_list<const char*> ids) {
        std::string body;
        for (const char* id : ids)
            body += std::string("object=folder\r\n") + (*id ? std::string("id=") + id + "\r\n" : std::string());
        return body;
    };
    // An id is kept if it is not negative, not taken and below the limit; otherwise the folder
    // gets the number after the largest kept id. With 4 and 4 the second becomes 5 and the counter
    // 6. When 1073741823 is kept there is no number left above it, so the refused 1073741824
    // becomes 0, the lowest free one.
    const struct {
        std::string body;
        std::vector<int> ids; // in file order
        int next;
    } cases[] = {
        {folders({"0", "3", "1"}), {0, 3, 1}, 4},               // sound ids stay
        {folders({"4", "4"}), {4, 5}, 6},                       // a repeat gets a new id
        {folders({"0", "2", "2", "2"}), {0, 2, 3, 4}, 5},
        {folders({"", ""}), {0, 1}, 2},                         // no id line: none read
        {folders({"0", "-9"}), {0, 1}, 2},
        {folders({"0", "2147483647"}), {0, 1}, 2},              // no room after it
        // no room above the largest id: a free one below it, so the next load keeps it
        {folders({"5", "1073741824", "1073741823"}), {5, 0, 1073741823}, 1073741824},
        {folders({"5", "1073741825", "1073741824"}), {5, 6, 7}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(LoadBytes(kHead + c.body));
        std::vector<int> ids;
        const AlbumTree& tree = m_album.Tree();
        ids.push_back(tree.GetFolder(tree.GetRootItem())->m_nId);
        for (const TreeItemHandle child : tree.GetChildren(tree.GetRootItem()))
            ids.push_back(tree.GetFolder(child)->m_nId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(m_album.m_nNextFolderId, c.next);
    }
}

// Ids handed out near the limit are ids the next load keeps: a save, a load and a save again
// give the same file (and so the same page names).
TEST_F(AlbumFileTest, FoldersMadeAfterIdsNearTheLimitKeepTheirIdsThroughALoad)
{
    // One id is left above A's 1073741822, but four folders are made, so NewFolder also has to
    // find free numbers further down.
    ASSERT_TRUE(LoadBytes(kHead + "object=folder\r\nid=0\r\ncaption=Index\r\n"
                                  "object=folder\r\nid=1073741822\r\ncol=1\r\ncaption=A\r\n"));
    AlbumTree& tree = m_album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    const TreeItemHandle a = tree.GetChildItem(root);
    // Made in an order that differs from the file's: under A, under Index, under A again.
    std::vector<TreeItemHandle> made;
    for (const TreeItemHandle parent : {a, root, a, root}) {
        tree.SelectItem(parent);
        made.push_back(m_album.NewFolder());
        ASSERT_FALSE(made.back().isNull());
    }
    std::vector<int> ids;
    for (const TreeItemHandle item : made)
        ids.push_back(tree.GetFolder(item)->m_nId);
    for (const int id : ids) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, kFolderIdLimit);
        EXPECT_NE(id, 1073741822);
    }
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

    const std::string saved = SaveBytes("near.www");
    ASSERT_TRUE(m_album.LoadAlbum(PathOf("near.www")));
    // Equal bytes mean that the load kept the ids; a renumbered folder would change an id line.
    EXPECT_EQ(SaveBytes("again.www"), saved);
}

TEST_F(AlbumFileTest, SuccessfulLoadState)
{
    AlbumTree& tree = m_album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    tree.GetFolder(root)->m_links.push_back(std::make_unique<CSiteLink>());
    const TreeItemHandle a = tree.InsertLast(root, "A", std::make_unique<CSiteFolder>());
    tree.GetFolder(a)->m_strCaption = "A";
    tree.GetFolder(a)->m_nId = 7;
    tree.InsertLast(a, "B", std::make_unique<CSiteFolder>()); // caption left empty, no id
    theWebsiteProperty.m_general.m_szTitle = "Trip";
    SaveBytes("album.www");

    m_album.NewAlbum();
    theWebsiteProperty.Reset(true);
    // From here the album is put into the state a load has to replace: leftovers in clipboard and
    // drag set, a drag under way, export flags down and the modified mark up. Without this the
    // checks below could pass on a fresh album's values.
    m_album.m_clipboard.m_folderIds = {1, 2};
    m_album.m_dragSet.m_linkIds = {3};
    m_album.m_bDragging = true;
    m_album.SetExportNeeded(false);
    m_album.SetModified(true);
    m_album.m_bWebPagesOutdated = false;

    ASSERT_TRUE(m_album.LoadAlbum(PathOf("album.www")));
    EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Index", -1}, {"A", 0}, {"", 1}}));
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
    EXPECT_TRUE(tree.IsExpanded(tree.GetRootItem()));
    EXPECT_EQ(tree.GetItemImage(tree.GetRootItem()), AlbumTree::IMAGE_ROOT);
    EXPECT_EQ(tree.GetFolder(tree.GetRootItem())->m_links.size(), 1u);
    EXPECT_FALSE(m_album.IsModified());
    EXPECT_TRUE(m_album.m_bWebPagesOutdated);
    EXPECT_TRUE(m_album.m_bAlbumOutdated);
    EXPECT_TRUE(m_album.m_clipboard.m_folderIds.empty());
    EXPECT_TRUE(m_album.m_dragSet.m_linkIds.empty());
    EXPECT_FALSE(m_album.m_bDragging);
    // The handle a belongs to the tree before NewAlbum, so the folder is looked up again from the
    // new root.
    EXPECT_EQ(tree.GetFolder(tree.GetChildItem(tree.GetRootItem()))->m_nId, 7);
    EXPECT_EQ(m_album.m_nNextFolderId, 9); // B, saved without an id, got 8
    EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "Trip");
    EXPECT_EQ(theWebsiteProperty.m_metas.size(), 1u); // the file's GENERATOR only, not a second one
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumFileTest, PageBeforeFolderLeavesACleanNewAlbum)
{
    m_album.Tree().InsertLast(m_album.Tree().GetRootItem(), "old", std::make_unique<CSiteFolder>());
    theLayoutProperty.m_table.m_nCellPadding = 5;
    m_album.m_clipboard.m_folderIds = {1};
    // A page section needs a folder before it. The title and meta variable come before the error,
    // and the folder after it does not rescue the load, so the check shows that nothing half read
    // remains.
    EXPECT_FALSE(LoadBytes(kHead + "object=websiteproperty\r\ngen.title=half\r\nobject=meta\r\nmeta.name=m\r\n"
                                   "object=page\r\ncaption=x\r\nobject=folder\r\n"));
    ExpectCleanNewAlbum();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumFileTest, MissingFileChangesNothing)
{
    // Unlike a malformed file, one that cannot be read leaves the open album alone, so tree, title
    // and modified mark are set to values a reset would lose. One set-up serves the four paths for
    // the same reason.
    m_album.Tree().InsertLast(m_album.Tree().GetRootItem(), "kept", std::make_unique<CSiteFolder>());
    theWebsiteProperty.m_general.m_szTitle = "Kept";
    m_album.SetModified(true);
    // Neither a FIFO nor a device is read: one would block, the other never end.
    ASSERT_EQ(mkfifo(PathOf("pipe.www").c_str(), 0600), 0);
    for (const std::string& path : {PathOf("nothing-here.www"), m_dir.path().toStdString(), PathOf("pipe.www"),
                                     std::string("/dev/zero")}) {
        EXPECT_FALSE(m_album.LoadAlbum(path)) << path;
        EXPECT_EQ(TreeShape().size(), 2u);
        EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "Kept");
        EXPECT_TRUE(m_album.IsModified());
        EXPECT_TRUE(Messages().empty());
    }
}

// An album the editor could not hold is refused as unreadable (the frame says so): one with no
// folder, or deeper than an export can write.
TEST_F(AlbumFileTest, AlbumsWithoutAFolderOrTooDeepAreRefused)
{
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(25);
    std::string noise(1 << 20, '\0');
    for (char& c : noise)
        c = char(random());
    // The folder at position i gets col i and so becomes the child of the one before it: levels
    // folders make a tree exactly that deep.
    const auto chain = [](std::size_t levels) {
        std::string body;
        for (std::size_t i = 0; i < levels; ++i)
            body += "object=folder\r\ncol=" + std::to_string(i) + "\r\n";
        return body;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version line alone", kHead},
        {"random bytes", kHead + noise},
        {"one level too deep", kHead + chain(kMaxFolderLevels + 1)},
        {"far too deep", kHead + chain(20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder is added in each round, so the clean album checked below has to come from this
        // load and not from the round before.
        m_album.Tree().InsertLast(m_album.Tree().GetRootItem(), "old", std::make_unique<CSiteFolder>());
        EXPECT_FALSE(LoadBytes(c.bytes));
        EXPECT_FALSE(m_album.LoadWasReported());
        ExpectCleanNewAlbum();
    }
    EXPECT_TRUE(Messages().empty());

    ASSERT_TRUE(LoadBytes(kHead + chain(kMaxFolderLevels)));
    EXPECT_EQ(m_album.Tree().ItemCount(), kMaxFolderLevels);
    // Depths start at 0, so the deepest level that loads, the thousandth, is written as 999.
    EXPECT_NE(SaveBytes().find("col=999\r\n"), std::string::npos);
}

// Values no Rows or Columns field can set are taken as its largest before an export sees them;
// a value below 1 keeps its meaning (a folder's -1: the main canvas's grid).
TEST_F(AlbumFileTest, GridsBeyondTheEditorsLargestAreTakenAsIt)
{
    const struct {
        std::string layout;
        std::string folder;
        int mainRows, mainCols, rows, cols;
    } cases[] = {
        {"main.rows=100000000\r\nmain.cols=101\r\n", "rows=2147483647\r\ncols=250\r\n", 100, 100, 100, 100},
        {"main.rows=100\r\nmain.cols=7\r\n", "rows=100\r\ncols=3\r\n", 100, 7, 100, 3},
        {"main.rows=0\r\nmain.cols=-4\r\n", "rows=-1\r\ncols=0\r\n", 0, -4, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout + c.folder);
        // The same grid lines go to the root and to a child, so the limit is checked at both
        // levels. 250 becomes 100, while 0, -1 and -4 pass unchanged, as only the upper end is
        // held.
        ASSERT_TRUE(LoadBytes(kHead + "object=layoutproperty\r\n" + c.layout + "object=folder\r\n" + c.folder +
                              "object=folder\r\ncol=1\r\n" + c.folder));
        EXPECT_EQ(theLayoutProperty.m_main.m_nRows, c.mainRows);
        EXPECT_EQ(theLayoutProperty.m_main.m_nCols, c.mainCols);
        const AlbumTree& tree = m_album.Tree();
        for (const TreeItemHandle item : {tree.GetRootItem(), tree.GetChildItem(tree.GetRootItem())}) {
            EXPECT_EQ(tree.GetFolder(item)->m_nRows, c.rows);
            EXPECT_EQ(tree.GetFolder(item)->m_nCols, c.cols);
        }
    }
}

TEST_F(AlbumFileTest, VeryDeepAlbumSavesAndIsFreed)
{
    // Edits can nest folders without end (a copy into its own copy): nothing may walk such a
    // tree by recursion.
    constexpr int kDepth = 200000;
    TreeItemHandle parent = m_album.Tree().GetRootItem();
    // The root is level one, so i starts at 1 and the last folder has depth 199999. That is past
    // what a load accepts, so the file is saved but not read back.
    for (int i = 1; i < kDepth; ++i)
        parent = m_album.Tree().InsertLast(parent, "f", std::make_unique<CSiteFolder>());
    EXPECT_EQ(m_album.Tree().ItemCount(), std::size_t(kDepth));
    const std::string saved = SaveBytes();
    EXPECT_NE(saved.find("col=199999\r\n"), std::string::npos);
    // NewAlbum drops the 200000 nested folders; a destructor that called itself for its child
    // would run out of stack here.
    m_album.NewAlbum();
    EXPECT_EQ(m_album.Tree().ItemCount(), 1u);
}
