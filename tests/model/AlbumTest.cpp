// The album's state: a new album, the modified mark and the export-needed flags, label edits.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingListSink.h"
#include "model/Album.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"

namespace {

// The tests bring an album into a known state, run one edit, load or save, and check the tree, the
// counters, the modified mark and the two export flags. The fixture attaches a recording list sink
// and collects each report of the modified mark, but creates no album content: a test first calls
// NewAlbum or loads a text. AddFolder then builds any tree shape without going through the
// editor's own commands and their limits. Many edits act on the selected item, so the tests select
// the right one before each call. The later tests cover repeated ids in a file and the limits on
// ids and depth, where an edit is done whole or not at all.
class AlbumTest : public ::testing::Test {
protected:
    AlbumTest()
    {
        album.SetListSink(&sink);
        // The list keeps growing through a test, so a test clears it just before the part whose
        // reports it checks.
        QObject::connect(&album, &Album::modifiedChanged, [this](bool m) { marks.push_back(m); });
    }

    // A new folder below the item, as the editor's New Folder makes it.
    TreeItemHandle AddFolder(TreeItemHandle parent, int links = 0)
    {
        auto folder = std::make_unique<CSiteFolder>();
        // Takes the current value and leaves the counter on the next free id: after NewAlbum the
        // first folder gets 1 and the second 2.
        folder->m_nId = album.m_nNextFolderId++;
        folder->m_strCaption = "New Folder" + std::to_string(album.m_nNewFolderCount++);
        for (int i = 0; i < links; ++i) {
            folder->m_links.push_back(std::make_unique<CSiteLink>());
            // Link ids equal their positions, the same rule an import and a load keep.
            folder->m_links.back()->m_nId = i;
        }
        folder->m_nLinkCount = links;
        // Copied out first, because the order in which call arguments are evaluated is not fixed:
        // reading the caption in the same call could go through a pointer that has already been
        // moved away.
        const std::string label = folder->m_strCaption;
        return album.Tree().InsertLast(parent, label, std::move(folder));
    }

    Album album;
    RecordingListSink sink;
    std::vector<bool> marks;
};

TEST_F(AlbumTest, NewAlbumIsOneIndexFolder)
{
    album.NewAlbum();
    AlbumTree& tree = album.Tree();
    EXPECT_EQ(tree.ItemCount(), 1u);
    const TreeItemHandle root = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(root), "Index");
    EXPECT_EQ(tree.GetItemImage(root), 0);
    EXPECT_EQ(tree.GetItemSelectedImage(root), 0);
    const CSiteFolder* folder = tree.GetFolder(root);
    // Stops the test before the pointer is used.
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_nId, 0);
    EXPECT_EQ(folder->m_strCaption, "Index");
    EXPECT_TRUE(folder->m_links.empty());
    EXPECT_EQ(tree.GetSelectedItem(), root);
    EXPECT_EQ(album.GetSelectedFolder(), folder);
    // Calling back() on an empty vector is undefined, so this has to be an ASSERT.
    ASSERT_FALSE(sink.shown.empty());
    EXPECT_EQ(sink.shown.back(), root);
    EXPECT_EQ(album.m_nNextFolderId, 1);
    EXPECT_FALSE(album.IsModified());
    // A new album has nothing to save but has never been exported, so the mark is clear while both
    // flags are set.
    EXPECT_TRUE(album.m_bWebPagesOutdated);
    EXPECT_TRUE(album.m_bAlbumOutdated);
    EXPECT_EQ(album.m_pActiveClipboard, &album.m_clipboard);
}

// Puts a non-default value into each clipboard, drag and drop field checked below, so that a field
// NewAlbum fails to reset shows up.
TEST_F(AlbumTest, NewAlbumReplacesAModifiedAlbumAndKeepsTheNameCounters)
{
    album.NewAlbum();
    const TreeItemHandle oldRoot = album.Tree().GetRootItem();
    const TreeItemHandle a = AddFolder(oldRoot, 5);
    const TreeItemHandle a1 = AddFolder(a, 2);
    AddFolder(oldRoot);
    album.SetModified(true);
    album.m_clipboard.m_hTreeItem = a;
    album.m_clipboard.m_nMode = CLIP_CUT;
    album.m_dragSet.m_bFromList = 1;
    album.m_dragSet.m_linkIds = {1, 2};
    album.m_bDragging = true;
    album.m_hDragItem = a1;
    album.m_hDropTarget = a;
    album.m_nNewLinkCount = 4;
    album.m_strExportFolder = "/tmp/site";

    album.NewAlbum();
    // The old root is dead although the new album has a root of its own, so a stale handle does
    // not come to mean a new item.
    for (TreeItemHandle h : {oldRoot, a, a1})
        EXPECT_FALSE(album.Tree().IsAlive(h));
    EXPECT_EQ(album.Tree().ItemCount(), 1u);
    EXPECT_EQ(album.Tree().GetFolder(album.Tree().GetRootItem())->m_nId, 0);
    EXPECT_FALSE(album.IsModified());
    EXPECT_TRUE(album.m_clipboard.m_hTreeItem.isNull());
    EXPECT_EQ(album.m_clipboard.m_nMode, CLIP_COPY);
    EXPECT_EQ(album.m_dragSet.m_bFromList, 0);
    EXPECT_TRUE(album.m_dragSet.m_linkIds.empty());
    EXPECT_FALSE(album.m_bDragging);
    EXPECT_TRUE(album.m_hDragItem.isNull());
    EXPECT_TRUE(album.m_hDropTarget.isNull());

    // The name counters run on; ids start again.
    const TreeItemHandle next = AddFolder(album.Tree().GetRootItem());
    // Three folders were added above as New Folder0 to New Folder2, so the name counter gives 3.
    // The id counter was reset, and with 0 taken by the root this folder gets 1.
    EXPECT_EQ(album.Tree().GetItemText(next), "New Folder3");
    EXPECT_EQ(album.Tree().GetFolder(next)->m_nId, 1);
    EXPECT_EQ(album.m_nNewLinkCount, 4);
}

TEST_F(AlbumTest, ModifiedMarkAndExportFlagsFollowTheStateTable)
{
    // One row of the state table. The three flags are the state expected after run, which starts
    // from whatever the row before it left.
    struct Step {
        const char* event;
        std::function<void(Album&)> run;
        bool modified, webOutdated, albumOutdated;
    };
    // The order of the rows matters. SetModified(true) also makes both exports due,
    // SetModified(false) leaves them alone, and SetExportNeeded changes both flags but not the
    // mark. After "web export" the album is still modified, and the save that follows clears the
    // mark while the photo-album export stays due.
    const std::vector<Step> steps = {
        {"new album", [](Album& a) { a.NewAlbum(); }, false, true, true},
        {"web export ran to its end", [](Album& a) { a.m_bWebPagesOutdated = false; }, false, false, true},
        {"photo-album export ran to its end", [](Album& a) { a.m_bAlbumOutdated = false; }, false, false, false},
        {"an edit", [](Album& a) { a.SetModified(true); }, true, true, true},
        {"web export", [](Album& a) { a.m_bWebPagesOutdated = false; }, true, false, true},
        {"a save", [](Album& a) { a.SetModified(false); }, false, false, true},
        {"environment confirmed", [](Album& a) { a.SetExportNeeded(true); }, false, true, true},
        {"both exports", [](Album& a) { a.SetExportNeeded(false); }, false, false, false},
        {"a deleted folder",
         [this](Album& a) { a.Tree().DeleteItem(AddFolder(a.Tree().GetRootItem())); }, true, true, true},
        {"new album again", [](Album& a) { a.NewAlbum(); }, false, true, true},
    };
    for (const Step& s : steps) {
        s.run(album);
        // All rows share these lines, so the event name is what tells which row failed.
        EXPECT_EQ(album.IsModified(), s.modified) << s.event;
        EXPECT_EQ(album.m_bWebPagesOutdated, s.webOutdated) << s.event;
        EXPECT_EQ(album.m_bAlbumOutdated, s.albumOutdated) << s.event;
    }
}

TEST_F(AlbumTest, ModifiedMarkIsObservable)
{
    album.NewAlbum();
    // Drops anything reported while the album was set up.
    marks.clear();
    album.SetModified(true);
    album.SetModified(true);
    album.SetModified(false);
    // Three calls give two reports: the second SetModified(true) changes nothing and stays silent.
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));

    // Discarding a modified album reports the deletions, then the clean new album.
    AddFolder(album.Tree().GetRootItem());
    marks.clear();
    album.NewAlbum();
    // The leading true shows that the mark was still clear before NewAlbum: adding a folder
    // through the tree does not set it, deleting one does.
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

TEST_F(AlbumTest, LabelEdits)
{
    album.NewAlbum();
    const TreeItemHandle root = album.Tree().GetRootItem();
    const TreeItemHandle child = AddFolder(root);
    // For a rejected text, label is the one the item must still have.
    struct Case {
        TreeItemHandle item;
        std::string typed;
        bool accepted;
        std::string label;
    };
    // The rows share one child, so the rejected texts come first, while its label is still "New
    // Folder0". Text made only of white space is refused, but " a " is accepted with its spaces
    // kept. Handle 999 stands for no item.
    const std::vector<Case> cases = {
        {child, "   ", false, "New Folder0"},
        {child, "\t\n", false, "New Folder0"},
        {child, "", false, "New Folder0"},
        {child, " a ", true, " a "},
        {root, "Home", true, "Home"}, // the root is edited like any other
        {TreeItemHandle(999), "x", false, ""},
    };
    for (const Case& c : cases) {
        // Both are cleared for each case; SetModified(false) alone would leave the export flags of
        // the case before.
        album.SetModified(false);
        album.SetExportNeeded(false);
        sink.properties.clear();
        // Through the item model, as a view delivers a typed label.
        const bool accepted = album.Tree().IsAlive(c.item)
            ? album.Tree().setData(album.Tree().IndexOf(c.item), QString::fromLocal8Bit(c.typed.c_str()))
            : album.OnEndLabelEdit(c.item, c.typed);
        EXPECT_EQ(accepted, c.accepted) << "'" << c.typed << "'";
        EXPECT_EQ(album.IsModified(), c.accepted);
        EXPECT_EQ(album.m_bWebPagesOutdated, c.accepted);
        EXPECT_EQ(album.m_bAlbumOutdated, c.accepted);
        if (album.Tree().IsAlive(c.item)) {
            EXPECT_EQ(album.Tree().GetItemText(c.item), c.label);
            // An accepted edit has to change the tree's label and the folder's caption together.
            EXPECT_EQ(album.Tree().GetFolder(c.item)->m_strCaption, c.label);
        }
        // An accepted label refreshes the properties exactly once, a refused one not at all.
        EXPECT_EQ(sink.properties.size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(AlbumTest, SelectionShowsTheFolderAndAnEmptyTreeShowsNothing)
{
    album.NewAlbum();
    const TreeItemHandle root = album.Tree().GetRootItem();
    const TreeItemHandle child = AddFolder(root);
    sink.shown.clear();
    album.Tree().SelectItem(child);
    album.Tree().DeleteAllItems();
    // Exactly two entries: the selected child, then a null handle for the emptied tree. Removing
    // the items does not show the root in between.
    ASSERT_EQ(sink.shown.size(), 2u);
    EXPECT_EQ(sink.shown[0], child);
    EXPECT_TRUE(sink.shown[1].isNull());
    album.ShowFolderInList(root); // stale: shows nothing rather than a freed folder
    EXPECT_TRUE(sink.shown.back().isNull());
}

} // namespace

TEST_F(AlbumTest, LinkIdsFromAFileBecomePositionsInFileOrder)
{
    // Ids 5, 0, 0 and a page count of 7, as a hand-edited file may hold them.
    ScriptedUiServices ui;
    // Declared after ui, which it refers to, so that it is destroyed first.
    ScopedUiServices scoped(ui);
    const std::string file = "version=3\r\nobject=folder\r\ncaption=F\r\npagecount=7\r\n"
                             "object=page\r\nid=5\r\ncaption=A\r\n"
                             "object=page\r\nid=0\r\ncaption=B\r\n"
                             "object=page\r\nid=0\r\ncaption=C\r\n";
    // The ids in the file are replaced by row numbers, 5, 0, 0 becoming 0, 1, 2, and the count of
    // 7 by the three links really read. Otherwise B and C would share an id, and an edit by id
    // could not tell them apart.
    ASSERT_TRUE(album.LoadAlbumData(file));
    CSiteFolder* folder = album.GetSelectedFolder();
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> links;
    for (const auto& link : folder->m_links)
        links.push_back(link->m_strCaption + ":" + std::to_string(link->m_nId));
    EXPECT_EQ(links, (std::vector<std::string>{"A:0", "B:1", "C:2"}));
    EXPECT_EQ(folder->m_nLinkCount, 3);
    // A move acts on the row's own link.
    ASSERT_TRUE(album.MoveLink(0, 2));
    // A goes from row 0 to row 2 and the others move up, giving B, C, A. A swap of the two rows
    // would leave B here.
    EXPECT_EQ(folder->m_links[1]->m_strCaption, "C");
}

TEST_F(AlbumTest, RepeatedFolderIdsOfAFileLeaveEachListRowItsOwnFolder)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    // Holiday holds the largest id; Twin A and Twin B share one.
    const std::string file = "version=3\r\nobject=folder\r\nid=0\r\ncaption=Index\r\n"
                             "object=folder\r\nid=2147483647\r\ncol=1\r\ncaption=Holiday\r\n"
                             "object=page\r\ncaption=Beach\r\nobject=page\r\ncaption=Hill\r\n"
                             "object=folder\r\nid=3\r\ncol=1\r\ncaption=Twin A\r\n"
                             "object=folder\r\nid=3\r\ncol=1\r\ncaption=Twin B\r\n";
    ASSERT_TRUE(album.LoadAlbumData(file));
    AlbumTree& tree = album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    // Goes under the root, which is selected after a load.
    const TreeItemHandle made = album.NewFolder();
    ASSERT_FALSE(made.isNull());
    std::vector<int> ids;
    for (const TreeItemHandle child : tree.GetChildren(root))
        ids.push_back(tree.GetFolder(child)->m_nId);
    // Twin A keeps its 3. Holiday's id, the largest an int can hold, leaves no room for a next one
    // and becomes 4; Twin B repeats 3 and becomes 5. The counter then stands at 6 for the new
    // folder.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 5, 6})); // Holiday, Twin A, Twin B, the new folder

    // Reads the tree anew on each call, so it shows the state after the deletions.
    const auto captions = [&] {
        std::vector<std::string> names;
        for (const TreeItemHandle child : tree.GetChildren(root))
            names.push_back(tree.GetFolder(child)->m_strCaption);
        return names;
    };
    // NewFolder leaves the new folder selected, while the rows to delete belong to the root's
    // list.
    tree.SelectItem(root);
    // Both handles are fetched before the first round, so deleting the new folder cannot change
    // which row index 2 meant: Twin B.
    for (const TreeItemHandle row : {made, tree.GetChildren(root)[2]}) {
        // Each deletion asks for confirmation, so an answer is prepared in each round.
        ui.answerMessageBox(IDYES);
        // Rows are deleted by id. If the twins still shared 3, this could remove Twin A instead of
        // Twin B.
        ASSERT_TRUE(album.DeleteListItems({tree.GetFolder(row)->m_nId}, {}));
    }
    EXPECT_EQ(captions(), (std::vector<std::string>{"Holiday", "Twin A"}));
    // Beach and Hill are still there, so giving Holiday a new id did not cost it its links.
    EXPECT_EQ(tree.GetFolder(tree.GetChildren(root)[0])->m_links.size(), 2u);
}

TEST_F(AlbumTest, TheFolderIdCounterStopsAtTheLimitAndRefusesWholeEdits)
{
    album.NewAlbum();
    AlbumTree& tree = album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    const TreeItemHandle a = AddFolder(root);
    const TreeItemHandle inner = AddFolder(a);
    const TreeItemHandle b = AddFolder(root);
    const std::size_t items = tree.ItemCount();

    // One id left: a copy of A with its sub-folder needs two, so nothing is pasted.
    album.m_nNextFolderId = kFolderIdLimit - 1;
    tree.SelectItem(a);
    album.CopyFolder();
    tree.SelectItem(b);
    album.PasteItems();
    // The paste is refused as a whole: pasting A without its sub-folder would lose content
    // unnoticed.
    EXPECT_TRUE(tree.GetChildren(b).empty());
    EXPECT_EQ(tree.GetChildren(a), std::vector<TreeItemHandle>{inner});
    EXPECT_EQ(tree.ItemCount(), items);

    // The last id goes to a new folder; then there is none, and moving A, which takes no new
    // ids, still moves it with its sub-folder.
    tree.SelectItem(root);
    const TreeItemHandle last = album.NewFolder();
    ASSERT_FALSE(last.isNull());
    // Also shows that the refused paste used up no id.
    EXPECT_EQ(tree.GetFolder(last)->m_nId, kFolderIdLimit - 1);
    // The new folder is now selected, so the root has to be selected again for the next attempt.
    tree.SelectItem(root);
    EXPECT_TRUE(album.NewFolder().isNull());
    // Noted before the move, because afterwards the folders are looked up by position and
    // recognised by id.
    const int aId = tree.GetFolder(a)->m_nId;
    const int innerId = tree.GetFolder(inner)->m_nId;
    tree.SelectItem(a);
    album.MoveFolderDown();
    const std::vector<TreeItemHandle> children = tree.GetChildren(root);
    // The order goes from A, B, last to B, A, last.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], b);
    EXPECT_EQ(tree.GetFolder(children[1])->m_nId, aId);
    ASSERT_EQ(tree.GetChildren(children[1]).size(), 1u);
    EXPECT_EQ(tree.GetFolder(tree.GetChildren(children[1])[0])->m_nId, innerId);
    EXPECT_EQ(album.m_nNextFolderId, kFolderIdLimit);
}

// No edit makes an album deeper than a load accepts: what the editor saves always opens again.
TEST_F(AlbumTest, NoEditMakesAnAlbumTooDeepToOpenAgain)
{
    album.NewAlbum();
    AlbumTree& tree = album.Tree();
    const TreeItemHandle root = tree.GetRootItem();
    TreeItemHandle deepest = root;
    // The root counts as level 1, so this adds two folders fewer than the limit. With a limit of 5
    // it would add three, at levels 2 to 4, leaving room for one more level.
    for (std::size_t level = 1; level < kMaxFolderLevels - 1; ++level)
        deepest = AddFolder(deepest);
    const TreeItemHandle side = AddFolder(root);
    const TreeItemHandle sideChild = AddFolder(side); // side holds two levels
    ASSERT_EQ(tree.Level(deepest), kMaxFolderLevels - 1);
    const std::size_t items = tree.ItemCount();

    // Two levels do not fit under the deepest folder, by copy, cut or a new folder's new folder.
    for (const bool cut : {false, true}) {
        tree.SelectItem(side);
        cut ? album.CutFolder() : album.CopyFolder();
        tree.SelectItem(deepest);
        album.PasteItems();
        EXPECT_TRUE(tree.GetChildren(deepest).empty()) << (cut ? "cut" : "copy");
        // A cut does not take the folder away before it is pasted, so a refused paste loses
        // nothing.
        EXPECT_EQ(tree.GetParentItem(sideChild), side);
    }
    EXPECT_EQ(tree.ItemCount(), items);
    tree.SelectItem(deepest);
    const TreeItemHandle last = album.NewFolder();
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(tree.Level(last), kMaxFolderLevels);
    // The folder just made is selected and already on the last level, so a new one would go below
    // it.
    EXPECT_TRUE(album.NewFolder().isNull());

    // One level still fits beside it, and the album saves and opens again.
    tree.SelectItem(sideChild);
    album.CopyFolder();
    tree.SelectItem(tree.GetParentItem(last));
    album.PasteItems();
    EXPECT_EQ(tree.GetChildren(tree.GetParentItem(last)).size(), 2u);
    const std::string path = ::testing::TempDir() + "deepest_album.www";
    ASSERT_TRUE(album.SaveAlbum(path));
    // A separate album, so that what it holds can come only from the saved file.
    Album reopened;
    EXPECT_TRUE(reopened.LoadAlbum(path));
    // A load that dropped the deepest folders could still return true; the item count would show
    // it.
    EXPECT_EQ(reopened.Tree().ItemCount(), tree.ItemCount());
}
