// Import of disk folders and files: the links and folders made, name order, the environment
// switch, ids after existing links, drops, paths that name nothing, and the Linux rules (no
// link-followed folders, no special files; hidden entries are taken like any other).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RecordingListSink.h"
#include "model/Album.h"
#include "model/EnvSetting.h"
#include "platform/ScriptedUiServices.h"

namespace fs = std::filesystem;

namespace {

// Each test builds real files in a temporary folder, hands their paths to an album and compares
// the resulting tree, links, flags and list notifications with literal values. The fixture
// prepares an album holding just its root item and a small "Trip" folder on disk, so a test adds
// only what it needs beyond that. Links and ChildLabels flatten one folder or one tree level into
// plain values, which makes order part of each comparison. The recording sink and the scripted UI
// services show what the album told its surroundings. The environment setting is global, so the
// fixture resets it after each test.
void Touch(const fs::path& p)
{
    // An ofstream does not create missing folders. Without this step the open would fail silently
    // and the test would run without its file.
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the caller imports it.
    std::ofstream(p) << "x";
}

// Copies of the compared link fields. The tests fill it by position, so a change in member order
// changes the meaning of each expected list.
struct LinkView {
    int id;
    std::string caption;
    int style;
    std::string url;
    bool operator==(const LinkView&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it to print mismatches; it must
// stay in the same namespace as LinkView.
std::ostream& operator<<(std::ostream& os, const LinkView& l)
{
    return os << "{" << l.id << ", '" << l.caption << "', " << l.style << ", " << l.url << "}";
}

// Keeps the order of m_links, so comparing the result checks order as well as content. The folder
// must not be null.
std::vector<LinkView> Links(const CSiteFolder* folder)
{
    std::vector<LinkView> out;
    for (const auto& l : folder->m_links)
        out.push_back({l->m_nId, l->m_strCaption, l->m_nLinkStyle, l->m_strUrl});
    return out;
}

class AlbumImportTest : public ::testing::Test {
protected:
    // The sink is attached before NewAlbum, so it also records what the new album shows. Tests
    // that need only their own entries must look at the last one or at a list NewAlbum leaves
    // empty.
    AlbumImportTest()
    {
        album.SetListSink(&sink);
        album.NewAlbum();
        root = album.Tree().GetRootItem();
        base = dir.path().toLocal8Bit().toStdString();
        trip = base + "/Trip";
        // Mixed case so that name order and byte order differ.
        Touch(trip + "/notes.txt");
        Touch(trip + "/a.jpg");
        Touch(trip + "/Day1/b.png");
        Touch(trip + "/Car.GIF");
        // Made directly, because Touch would put a file into the folder.
        fs::create_directories(trip + "/empty");
    }
    // Without the reset, a test that changes m_bFileNameAsLinkText would alter the captions
    // expected by the tests after it.
    ~AlbumImportTest() override { theEnvSetting.Reset(); }

    // Lists the direct children only, in tree order; deeper levels need a call of their own.
    std::vector<std::string> ChildLabels(TreeItemHandle item) const
    {
        std::vector<std::string> out;
        for (TreeItemHandle h : album.Tree().GetChildren(item))
            out.push_back(album.Tree().GetItemText(h));
        return out;
    }

    ScriptedUiServices ui;
    // Refers to ui, so it must be declared after it: members are built in this order and destroyed
    // in reverse.
    ScopedUiServices scopedUi{ui};
    // Deletes the folder with its contents when the fixture goes, so base and trip are valid only
    // during one test.
    QTemporaryDir dir;
    Album album;
    RecordingListSink sink;
    TreeItemHandle root;
    std::string base, trip;
};

// ImportPath puts the contents of Trip straight into the root, without a folder named Trip.
// ImportDroppedFolder differs in just this point.
TEST_F(AlbumImportTest, FolderImportMakesLinksAndFoldersInNameOrder)
{
    album.ImportPath(trip);

    const CSiteFolder* index = album.Tree().GetFolder(root);
    // The order ignores case: by bytes "Car.GIF" would come first, as 'C' is 67 and 'a' is 97. Ids
    // follow this order from 0.
    EXPECT_EQ(Links(index), (std::vector<LinkView>{{0, "a.jpg", LNK_IMAGE, trip + "/a.jpg"},
                                                   {1, "Car.GIF", LNK_IMAGE, trip + "/Car.GIF"},
                                                   {2, "notes.txt", LNK_TEXT, trip + "/notes.txt"}}));
    // The count is a field apart from the vector, so an import has to keep both in step.
    EXPECT_EQ(index->m_nLinkCount, 3);
    for (const auto& l : index->m_links) {
        EXPECT_EQ(l->m_nPosStyle, POS_IMAGE_TOP);
        EXPECT_TRUE(l->m_strLinkImage.empty() && l->m_strDesc.empty());
    }

    EXPECT_EQ(ChildLabels(root), (std::vector<std::string>{"Day1", "empty"}));
    const TreeItemHandle day1 = album.Tree().GetChildItem(root);
    const CSiteFolder* day1Folder = album.Tree().GetFolder(day1);
    // Folder ids run through the whole album: the root has 0, Day1 gets 1, "empty" gets 2, and the
    // next free id is 3. Link ids start at 0 in each folder, so b.png has 0 again.
    EXPECT_EQ(day1Folder->m_nId, 1);
    EXPECT_EQ(day1Folder->m_strCaption, "Day1");
    EXPECT_EQ(Links(day1Folder), (std::vector<LinkView>{{0, "b.png", LNK_IMAGE, trip + "/Day1/b.png"}}));
    EXPECT_EQ(album.Tree().GetItemImage(day1), 1);
    EXPECT_EQ(album.Tree().GetItemSelectedImage(day1), 2);
    EXPECT_FALSE(album.Tree().IsExpanded(day1));
    const CSiteFolder* empty = album.Tree().GetFolder(album.Tree().GetNextSiblingItem(day1));
    EXPECT_EQ(empty->m_nId, 2);
    EXPECT_TRUE(empty->m_links.empty());
    EXPECT_EQ(album.m_nNextFolderId, 3);

    // The target is expanded, selected and listed; the album is modified and both exports due.
    EXPECT_TRUE(album.Tree().IsExpanded(root));
    EXPECT_EQ(album.Tree().GetSelectedItem(), root);
    EXPECT_EQ(sink.shown.back(), root);
    EXPECT_EQ(sink.focused, 1);
    EXPECT_TRUE(album.IsModified());
    EXPECT_TRUE(album.m_bWebPagesOutdated && album.m_bAlbumOutdated);
    // One wait cursor covers the import including its sub-folders, and a depth of 0 shows that it
    // was given back.
    EXPECT_EQ(ui.waitCursorCount(), 1);
    EXPECT_EQ(ui.waitCursorDepth(), 0);

    // Every new link was reported with its folder; the list drawing was locked once and freed.
    EXPECT_EQ(sink.added.size(), 4u);
    // The result of std::count serves as a bool, so one match is enough. The size of 4 above,
    // three links in the root and one in Day1, rules out extra reports.
    EXPECT_TRUE(std::count(sink.added.begin(), sink.added.end(), std::make_pair(day1, std::string("b.png"))));
    EXPECT_EQ(sink.maxLockDepth, 1);
    EXPECT_EQ(sink.lockDepth, 0);
}

TEST_F(AlbumImportTest, EnvironmentSwitchOffLeavesPicturesWithoutCaption)
{
    // The switch affects pictures only: a.jpg gets an empty caption while notes.txt keeps its
    // name. The empty and the missing path are skipped without using up an id, so notes.txt gets
    // 1.
    theEnvSetting.m_bFileNameAsLinkText = 0;
    album.ImportFiles({trip + "/a.jpg", "", trip + "/notes.txt", trip + "/missing.txt"});
    EXPECT_EQ(Links(album.Tree().GetFolder(root)),
              (std::vector<LinkView>{{0, "", LNK_IMAGE, trip + "/a.jpg"}, {1, "notes.txt", LNK_TEXT, trip + "/notes.txt"}}));
}

TEST_F(AlbumImportTest, LinksAfterExistingOnesContinueTheIds)
{
    CSiteFolder* index = album.Tree().GetFolder(root);
    for (int i = 0; i < 3; ++i) {
        index->m_links.push_back(std::make_unique<CSiteLink>());
        index->m_links.back()->m_nId = i;
    }
    // Pushing into m_links does not touch the count, so it is set by hand to match the three
    // links.
    index->m_nLinkCount = 3;
    album.ImportPath(trip);
    // Must stop the test on failure, since the loop below indexes six links. The imported ones
    // take 3, 4 and 5, which keeps each id equal to its position.
    ASSERT_EQ(index->m_links.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(index->m_links[i]->m_nId, i);
    EXPECT_EQ(index->m_nLinkCount, 6);
}

TEST_F(AlbumImportTest, DroppedFolderBecomesANewFilledFolder)
{
    // The drop functions take their destination from this member, so it has to be set before the
    // call.
    album.m_hDropTarget = root;
    album.ImportDroppedFolder(trip);
    EXPECT_TRUE(album.Tree().GetFolder(root)->m_links.empty());
    ASSERT_EQ(ChildLabels(root), (std::vector<std::string>{"Trip"}));
    const TreeItemHandle tripItem = album.Tree().GetChildItem(root);
    EXPECT_EQ(album.Tree().GetSelectedItem(), tripItem);
    EXPECT_EQ(album.Tree().GetFolder(tripItem)->m_nId, 1);
    EXPECT_EQ(album.Tree().GetFolder(tripItem)->m_links.size(), 3u);
    EXPECT_EQ(ChildLabels(tripItem), (std::vector<std::string>{"Day1", "empty"}));
    EXPECT_TRUE(album.IsModified());

    // A dropped file goes into the drop target, which becomes selected.
    album.m_hDropTarget = root;
    album.ImportDroppedFile(trip + "/a.jpg");
    EXPECT_EQ(album.Tree().GetSelectedItem(), root);
    EXPECT_EQ(Links(album.Tree().GetFolder(root)), (std::vector<LinkView>{{0, "a.jpg", LNK_IMAGE, trip + "/a.jpg"}}));

    // An empty disk folder becomes an empty album folder.
    album.ImportDroppedFolder(trip + "/empty");
    // A drop appends at the end: sorted by name, "empty" would stand before "Trip" and back()
    // would return the wrong item.
    const TreeItemHandle emptyItem = album.Tree().GetChildren(root).back();
    EXPECT_EQ(album.Tree().GetItemText(emptyItem), "empty");
    EXPECT_TRUE(album.Tree().GetFolder(emptyItem)->m_links.empty());
    EXPECT_TRUE(album.Tree().GetChildren(emptyItem).empty());
}

// Also the kernel's pseudo file systems, directly or through a link: they hold no user files.
TEST_F(AlbumImportTest, PathsThatNameNothingChangeNothing)
{
    fs::create_directory_symlink("/proc", base + "/procs");
    album.m_hDropTarget = root;
    // A path ending in a slash has no last name, so even the existing Trip folder is ignored in
    // that form.
    for (const std::string& path : {std::string("/"), trip + "/", base + "/missing", std::string(),
                                    std::string("/proc"), base + "/procs"}) {
        album.ImportPath(path);
        album.ImportFiles({path});
        album.ImportDroppedFile(path);
    }
    for (const std::string& path : {std::string("/"), trip + "/", std::string(), std::string("/proc"),
                                    std::string("/sys/power"), base + "/procs"})
        album.ImportDroppedFolder(path);
    // A drop target that is gone takes nothing.
    const TreeItemHandle gone = album.Tree().InsertLast(root, "gone", std::make_unique<CSiteFolder>());
    album.Tree().DeleteItem(gone);
    // Deleting an item sets the modified mark, so it is cleared here; otherwise the check below
    // would see the deletion instead of the drops.
    album.SetModified(false);
    album.m_hDropTarget = gone;
    album.ImportDroppedFile(trip + "/a.jpg");
    album.ImportDroppedFolder(trip);

    EXPECT_EQ(album.Tree().ItemCount(), 1u);
    EXPECT_TRUE(album.Tree().GetFolder(root)->m_links.empty());
    EXPECT_FALSE(album.IsModified());
    EXPECT_TRUE(sink.added.empty());
}

TEST_F(AlbumImportTest, LinkedFoldersAndSpecialFilesAreNotTakenHiddenEntriesAre)
{
    // A link loop back to the top, a link to a folder outside, a FIFO; a link to a regular file
    // is taken like the file, hidden entries like any other.
    fs::create_directory_symlink(trip, trip + "/Day1/loop");
    Touch(base + "/outside/o.jpg");
    fs::create_directory_symlink(base + "/outside", trip + "/outlink");
    // The picture extension matters: only the file's type, not its name, can keep the pipe out.
    ASSERT_EQ(mkfifo((trip + "/pipe.jpg").c_str(), 0600), 0);
    Touch(trip + "/.secret.txt");
    Touch(trip + "/.hidden/h.jpg");
    fs::create_symlink(trip + "/notes.txt", trip + "/z-linked.txt");
    // The target does not exist, so this name must be missing from the captions below.
    fs::create_symlink(trip + "/nowhere", trip + "/dangling.txt");

    album.ImportPath(trip);

    std::vector<std::string> captions;
    for (const auto& l : album.Tree().GetFolder(root)->m_links)
        captions.push_back(l->m_strCaption);
    // A linked file is listed under the link's own name, "z-linked.txt", not under that of its
    // target.
    EXPECT_EQ(captions, (std::vector<std::string>{".secret.txt", "a.jpg", "Car.GIF", "notes.txt", "z-linked.txt"}));
    EXPECT_EQ(ChildLabels(root), (std::vector<std::string>{".hidden", "Day1", "empty"}));
    // Index 1, because ".hidden" sorts before "Day1".
    const TreeItemHandle day1 = album.Tree().GetChildren(root)[1];
    EXPECT_TRUE(album.Tree().GetChildren(day1).empty());
    EXPECT_EQ(album.Tree().GetFolder(day1)->m_links.size(), 1u);
    // The root, .hidden, Day1 and empty. Following the loop link would add Trip again below Day1.
    EXPECT_EQ(album.Tree().ItemCount(), 4u);
}

} // namespace

namespace {

TEST_F(AlbumImportTest, CaptionsMadeFromNamesHoldThemAsPageText)
{
    // Set explicitly, since picture captions come from file names only while this is on.
    theEnvSetting.m_bFileNameAsLinkText = 1;
    const std::string hostile = base + "/Hostile";
    // A Linux file name may hold any character except the slash and the null byte, so markup like
    // this is a valid name. The leading quote sorts before "R", which makes this link 0.
    Touch(hostile + "/\"><img src=x onerror=alert(1)>.gif");
    Touch(hostile + "/R&D <draft>.txt");
    Touch(hostile + "/Rock & Roll <Live>/Tom & Jerry.jpg");
    album.ImportPath(hostile);
    const CSiteFolder* folder = album.Tree().GetFolder(root);
    ASSERT_EQ(folder->m_links.size(), 2u);
    EXPECT_EQ(folder->m_links[0]->m_strCaption, "\"&gt;&lt;img src=x onerror=alert(1)&gt;.gif");
    // Only the caption is escaped. The URL keeps the name as it is on disk, or it would no longer
    // find the file.
    EXPECT_EQ(folder->m_links[0]->m_strUrl, hostile + "/\"><img src=x onerror=alert(1)>.gif");
    EXPECT_EQ(folder->m_links[1]->m_strCaption, "R&D &lt;draft&gt;.txt");
    // The folder's label is its caption, as it reads back; an "&" that starts no reference stays.
    const TreeItemHandle sub = album.Tree().GetChildItem(root);
    EXPECT_EQ(album.Tree().GetItemText(sub), "Rock & Roll &lt;Live&gt;");
    EXPECT_EQ(album.Tree().GetFolder(sub)->m_strCaption, "Rock & Roll &lt;Live&gt;");
    EXPECT_EQ(album.Tree().GetFolder(sub)->m_links[0]->m_strCaption, "Tom & Jerry.jpg");
}

TEST_F(AlbumImportTest, LinkToTheRootOrAboveTheHomeIsIgnoredLikeTheRoot)
{
    const std::string home = base + "/home/user";
    fs::create_directories(home);
    const QByteArray oldHome = qgetenv("HOME");
    // Makes base + "/home" the parent of the home folder, so that "abovehome" leads above it
    // without touching the real home.
    qputenv("HOME", QByteArray::fromStdString(home));
    fs::create_directory_symlink("/", base + "/rootlink");
    fs::create_directory_symlink(base + "/home", base + "/abovehome");
    fs::create_directory_symlink(trip, base + "/triplink");
    album.m_hDropTarget = root;
    for (const std::string name : {"rootlink", "abovehome"}) {
        album.ImportPath(base + "/" + name);
        album.ImportDroppedFolder(base + "/" + name);
    }
    EXPECT_EQ(album.Tree().ItemCount(), 1u);
    EXPECT_TRUE(album.Tree().GetFolder(root)->m_links.empty());
    // A link to an ordinary folder is imported as the folder.
    album.ImportPath(base + "/triplink");
    // Restored before the last check. No ASSERT may stand between setting and restoring HOME,
    // because a failing one returns at once and leaves the changed value to later tests.
    qputenv("HOME", oldHome);
    EXPECT_EQ(album.Tree().GetFolder(root)->m_links.size(), 3u);
}

} // namespace
