// The album's edit commands and the album side of a drag, without a window.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Album.h"
#include "model/AlbumListSink.h"
#include "model/FolderPlacement.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"

namespace {

// Records the calls in order, repeats included, so that tests can check how often the list was
// refilled and for which folder. The link pointers are only compared, not owned.
class CountingSink : public AlbumListSink {
public:
    void ShowFolderContents(TreeItemHandle item) override { shown.push_back(item); }
    void LinkAdded(TreeItemHandle item, CSiteLink* link) override { added.push_back(link); }
    std::vector<TreeItemHandle> shown;
    std::vector<CSiteLink*> added;
};

using Kind = ScriptedUiServices::Kind;

// Every test gets a fresh album holding just its root. ui is declared ahead of scoped, which is
// built from it, and both ahead of album, so they exist before the album and outlive it.
class AlbumEditTest : public ::testing::Test {
protected:
    // The root handle belongs to the album NewAlbum has just made. A test that calls NewAlbum
    // again has to read root again as well.
    AlbumEditTest()
    {
        album.SetListSink(&sink);
        album.NewAlbum();
        root = tree().GetRootItem();
    }

    AlbumTree& tree() { return album.Tree(); }

    // A folder with its caption as label and `links` links captioned L0, L1, ...
    TreeItemHandle Add(TreeItemHandle parent, const std::string& caption, int links = 0)
    {
        // Builds the folder directly instead of through the edit commands. It goes in last,
        // unsorted, so a test can set up an order such as B2 before A1 and see whether a command
        // keeps it.
        auto folder = std::make_unique<CSiteFolder>();
        folder->m_nId = album.m_nNextFolderId++;
        folder->m_strCaption = caption;
        for (int i = 0; i < links; ++i) {
            folder->m_links.push_back(std::make_unique<CSiteLink>());
            folder->m_links.back()->m_nId = i;
            folder->m_links.back()->m_strCaption = "L" + std::to_string(i);
        }
        // The count is stored beside the vector and does not follow it, so it is set by hand.
        // After the next line the tree owns the folder.
        folder->m_nLinkCount = links;
        return tree().InsertLast(parent, caption, std::move(folder));
    }

    // Reads the item texts, which can differ from the folders' captions; the test of long labels
    // depends on that difference.
    std::vector<std::string> Labels(TreeItemHandle parent)
    {
        std::vector<std::string> labels;
        for (TreeItemHandle child : tree().GetChildren(parent))
            labels.push_back(tree().GetItemText(child));
        return labels;
    }

    // "caption:id" of each link, in list order.
    std::vector<std::string> Links(TreeItemHandle item)
    {
        std::vector<std::string> out;
        for (const auto& link : tree().GetFolder(item)->m_links)
            out.push_back(link->m_strCaption + ":" + std::to_string(link->m_nId));
        return out;
    }

    // The item must be alive, because its folder is used without a check.
    int Id(TreeItemHandle item) { return tree().GetFolder(item)->m_nId; }
    // Gives the first child with that label, or a null handle if there is none. Moves can put a
    // folder into a new item, so tests find it again this way.
    TreeItemHandle Child(TreeItemHandle parent, const std::string& label)
    {
        for (TreeItemHandle child : tree().GetChildren(parent))
            if (tree().GetItemText(child) == label)
                return child;
        return {};
    }
    // A failed ASSERT leaves only this helper; the test is marked as failed but runs on.
    void Select(TreeItemHandle item) { ASSERT_TRUE(tree().SelectItem(item)); }

    ScriptedUiServices ui;
    ScopedUiServices scoped{ui};
    Album album;
    CountingSink sink;
    TreeItemHandle root;
};

// The number in a new name runs on when the same Album starts a new album, whereas folder ids
// begin again. Three folders come before the second NewAlbum, so the next is called New Folder3
// but has id 1.
TEST_F(AlbumEditTest, NewFolderAndLinkNamesCountThroughTheRun)
{
    for (int i = 0; i < 3; ++i)
        album.NewFolder();
    album.NewAlbum();
    EXPECT_FALSE(album.IsModified());
    root = tree().GetRootItem();
    const TreeItemHandle first = album.NewFolder();
    EXPECT_EQ(tree().GetSelectedItem(), first);
    // NewFolder selected the folder it made. Without going back to the root, the second folder
    // would land inside the first.
    Select(root);
    album.NewFolder();
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"New Folder3", "New Folder4"}));
    EXPECT_EQ(Id(first), 1);
    EXPECT_EQ(tree().GetFolder(first)->m_strCaption, "New Folder3");
    EXPECT_TRUE(album.IsModified());
    EXPECT_TRUE(album.m_bWebPagesOutdated && album.m_bAlbumOutdated);

    // Add gave the links ids 0 to 2, so the new link gets id 3. Its caption has a counter apart
    // from the folders' and starts at 0.
    const TreeItemHandle three = Add(root, "three", 3);
    Select(three);
    const CSiteLink* link = album.NewLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_strCaption, "New Link0");
    EXPECT_EQ(link->m_nId, 3);
    EXPECT_EQ(link->m_nLinkStyle, LNK_TEXT);
    EXPECT_EQ(link->m_nPosStyle, POS_IMAGE_TOP);
    EXPECT_EQ(tree().GetFolder(three)->m_nLinkCount, 4);
    ASSERT_EQ(sink.added.size(), 1u);
    EXPECT_EQ(sink.added[0], link);
    EXPECT_EQ(album.NewLink()->m_strCaption, "New Link1");
}

// Two orders are at work in a paste: the pasted folder is sorted in among the children of the
// target, but what it contains stays in the order of the source. B2 before A1 would be swapped if
// the inner level were sorted too.
TEST_F(AlbumEditTest, CopiedFolderLandsSortedWithNewIdsAndItsInnerOrder)
{
    const TreeItemHandle source = Add(root, "Source", 2);
    Add(source, "B2");
    const TreeItemHandle a1 = Add(source, "A1", 1);
    const TreeItemHandle target = Add(root, "Target");
    Add(target, "Alpha");
    Add(target, "Zulu");
    Select(source);
    album.CopyFolder();
    Select(target);
    // Cleared so that the check after the paste sees only what the paste did. The next id is noted
    // for the same reason.
    album.SetModified(false);
    const int nextId = album.m_nNextFolderId;
    album.PasteItems();

    EXPECT_EQ(Labels(target), (std::vector<std::string>{"Alpha", "Source", "Zulu"}));
    const TreeItemHandle copy = Child(target, "Source");
    EXPECT_EQ(Labels(copy), (std::vector<std::string>{"B2", "A1"}));
    // New ids, handed out in tree order of the source; links keep theirs.
    EXPECT_EQ(Id(copy), nextId);
    EXPECT_EQ(Id(Child(copy, "B2")), nextId + 1);
    EXPECT_EQ(Id(Child(copy, "A1")), nextId + 2);
    EXPECT_EQ(Links(copy), Links(source));
    EXPECT_EQ(Links(Child(copy, "A1")), Links(a1));
    // Copying leaves the source alone, its order included.
    EXPECT_EQ(Labels(source), (std::vector<std::string>{"B2", "A1"}));
    EXPECT_TRUE(tree().IsExpanded(target));
    EXPECT_EQ(sink.shown.back(), target);
    EXPECT_TRUE(album.IsModified());
    // A copy stays on the clipboard for another paste.
    album.PasteItems();
    // Alpha, Zulu and two folders called Source: an equal label is no obstacle to a paste.
    EXPECT_EQ(Labels(target).size(), 4u);
}

// A cut folder cannot go into itself or below itself, since it would then hang from its own
// sub-tree. Such a paste must leave both the tree and the clipboard as they were, so that the
// later paste into Other still works.
TEST_F(AlbumEditTest, CutIntoOwnSubtreeIsRefusedAndElsewhereMoves)
{
    const TreeItemHandle source = Add(root, "Source", 1);
    const TreeItemHandle inner = Add(source, "Inner");
    const TreeItemHandle other = Add(root, "Other");
    Select(source);
    album.CutFolder();
    album.SetModified(false);
    for (TreeItemHandle into : {source, inner}) {
        Select(into);
        album.PasteItems();
        EXPECT_EQ(album.m_clipboard.m_hTreeItem, source);
        EXPECT_EQ(album.m_clipboard.m_nMode, CLIP_CUT);
        EXPECT_FALSE(album.IsModified());
    }
    EXPECT_EQ(Labels(inner).size(), 0u);

    // Read before the paste, because the old handles are dead afterwards.
    const int sourceId = Id(source);
    const int innerId = Id(inner);
    const int nextId = album.m_nNextFolderId;
    Select(other);
    album.PasteItems();
    // The move puts the folders into new items. Handles held across it are invalid, while the ids
    // identify the same folders before and after.
    EXPECT_FALSE(tree().IsAlive(source));
    EXPECT_FALSE(tree().IsAlive(inner));
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"Other"}));
    // A cut folder moves: it and its sub-folders keep their ids.
    const TreeItemHandle moved = Child(other, "Source");
    EXPECT_EQ(Labels(moved), (std::vector<std::string>{"Inner"}));
    EXPECT_EQ(Id(moved), sourceId);
    EXPECT_EQ(Id(Child(moved, "Inner")), innerId);
    EXPECT_EQ(Links(moved), (std::vector<std::string>{"L0:0"}));
    // No id was used up, which tells a move from a copy followed by a delete.
    EXPECT_EQ(album.m_nNextFolderId, nextId);
    // A cut can be pasted once; the clipboard is empty after it succeeds.
    EXPECT_EQ(album.m_clipboard.m_hTreeItem, TreeItemHandle());
    EXPECT_EQ(tree().GetSelectedItem(), other);
    EXPECT_TRUE(album.IsModified());
}

// The clipboard refers to the folder in the tree and does not hold its contents. Once that folder
// is gone there is nothing to paste, and the attempt clears the clipboard without marking the
// album modified.
TEST_F(AlbumEditTest, ClipboardOfADeletedFolderPastesNothingAndEmpties)
{
    const TreeItemHandle gone = Add(root, "Gone");
    const TreeItemHandle target = Add(root, "Target");
    Select(gone);
    album.CopyFolder();
    // Deleted in the tree directly, not with the album's own command, so the clipboard still names
    // the dead item.
    tree().DeleteItem(gone);
    album.SetModified(false);
    Select(target);
    EXPECT_TRUE(album.CanPasteInto(target)); // offered; the paste finds out
    album.PasteItems();
    EXPECT_TRUE(Labels(target).empty());
    EXPECT_EQ(album.m_clipboard.m_hTreeItem, TreeItemHandle());
    EXPECT_FALSE(album.CanPasteInto(target));
    EXPECT_FALSE(album.IsModified());

    // The same for rows whose folder went.
    const TreeItemHandle rows = Add(root, "Rows", 2);
    Select(rows);
    // The first list holds ids of sub-folders and the second ids of links, both from the selected
    // folder.
    album.TakeListRows(album.m_clipboard, CLIP_COPY, {}, {0});
    tree().DeleteItem(rows);
    Select(target);
    album.PasteItems();
    EXPECT_TRUE(tree().GetFolder(target)->m_links.empty());
    EXPECT_EQ(album.m_clipboard.m_bFromList, 0);
}

// An empty label makes ItemHasText false, but the paste must not take that for a missing folder.
TEST_F(AlbumEditTest, FolderWithEmptyCaptionStillPastes)
{
    const TreeItemHandle blank = Add(root, "");
    const TreeItemHandle target = Add(root, "Target");
    Select(blank);
    album.CopyFolder();
    EXPECT_FALSE(album.ItemHasText(blank));
    Select(target);
    album.PasteItems();
    EXPECT_EQ(Labels(target), (std::vector<std::string>{""}));
}

// Pasted links go behind those already there and are numbered by their new position. Two holds ids
// 0 and 1, so L1 and L3 arrive as 2 and 3, and a second paste of the same copy gives them 4 and 5.
TEST_F(AlbumEditTest, ListRowsPasteLinksAtTheEnd)
{
    const TreeItemHandle five = Add(root, "Five", 5);
    const TreeItemHandle two = Add(root, "Two", 2);
    Select(five);
    album.TakeListRows(album.m_clipboard, CLIP_COPY, {}, {1, 3});
    Select(two);
    album.PasteItems();
    EXPECT_EQ(Links(two), (std::vector<std::string>{"L0:0", "L1:1", "L1:2", "L3:3"}));
    album.PasteItems();
    EXPECT_EQ(Links(two).size(), 6u);
    EXPECT_EQ(Links(two)[4], "L1:4");
    EXPECT_EQ(Links(two)[5], "L3:5");
    EXPECT_EQ(Links(five).size(), 5u);

    // Cut 0 and 2 of four: the source closes up, the clipboard empties.
    const TreeItemHandle four = Add(root, "Four", 4);
    const TreeItemHandle dest = Add(root, "Dest");
    Select(four);
    album.TakeListRows(album.m_clipboard, CLIP_CUT, {}, {0, 2});
    Select(dest);
    album.PasteItems();
    // L1 and L3 stay and are renumbered 0 and 1, so ids and positions agree again in both folders.
    EXPECT_EQ(Links(four), (std::vector<std::string>{"L1:0", "L3:1"}));
    EXPECT_EQ(Links(dest), (std::vector<std::string>{"L0:0", "L2:1"}));
    EXPECT_EQ(tree().GetFolder(four)->m_nLinkCount, 2);
    EXPECT_EQ(tree().GetFolder(dest)->m_nLinkCount, 2);
    EXPECT_EQ(album.m_clipboard.m_bFromList, 0);
}

// Source and target are the same folder here, so the paste adds to the list from which it also
// removes. L0 has to leave the front and come back at the end once, neither doubled nor lost.
TEST_F(AlbumEditTest, CutRowsPastedIntoTheirOwnFolderMoveToTheEnd)
{
    const TreeItemHandle folder = Add(root, "Folder", 3);
    // Zed is added before Sub on purpose: the expected order afterwards can only come from sorting
    // Sub into place.
    Add(folder, "Zed");
    const TreeItemHandle sub = Add(folder, "Sub", 1);
    Add(sub, "Deep");
    Select(folder);
    const int subId = Id(sub);
    album.TakeListRows(album.m_clipboard, CLIP_CUT, {subId}, {0});
    album.PasteItems();
    EXPECT_EQ(Links(folder), (std::vector<std::string>{"L1:0", "L2:1", "L0:2"}));
    // The folder row moved to its sorted place, keeping its id.
    EXPECT_EQ(Labels(folder), (std::vector<std::string>{"Sub", "Zed"}));
    const TreeItemHandle copy = Child(folder, "Sub");
    EXPECT_EQ(Id(copy), subId);
    EXPECT_EQ(Labels(copy), (std::vector<std::string>{"Deep"}));
    // Even within the same parent the moved folder gets a new item.
    EXPECT_FALSE(tree().IsAlive(sub));

    // A copy of rows into their own folder appends copies.
    album.TakeListRows(album.m_clipboard, CLIP_COPY, {}, {0, 1});
    // After the cut above, ids 0 and 1 belong to L1 and L2, so those two are appended as 3 and 4.
    album.PasteItems();
    EXPECT_EQ(Links(folder), (std::vector<std::string>{"L1:0", "L2:1", "L0:2", "L1:3", "L2:4"}));
}

// The root is turned down before any question is asked. For other folders the answer decides, and
// a No must leave the album unmodified.
TEST_F(AlbumEditTest, DeleteFolderAsksAndNeverTakesTheRoot)
{
    const TreeItemHandle big = Add(root, "Big", 5);
    Add(big, "One", 2);
    Add(big, "Two");
    album.SetModified(false);
    Select(root);
    EXPECT_FALSE(album.DeleteFolder());
    EXPECT_TRUE(ui.requests().empty());

    Select(big);
    // Answers are queued before the command that asks, because the message box is answered from
    // the script while the command runs.
    ui.answerMessageBox(IDNO);
    EXPECT_FALSE(album.DeleteFolder());
    EXPECT_TRUE(tree().IsAlive(big));
    EXPECT_FALSE(album.IsModified());
    ui.answerMessageBox(IDYES);
    EXPECT_TRUE(album.DeleteFolder());
    EXPECT_FALSE(tree().IsAlive(big));
    // Only the root is left: One and Two went together with Big.
    EXPECT_EQ(tree().ItemCount(), 1u);
    EXPECT_TRUE(album.IsModified());
    const auto asked = ui.requestsOf(Kind::MessageBox);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Do you really want to delete this item?");
    // The low four bits of the type hold the set of buttons; the mask leaves out icon and
    // default-button flags.
    EXPECT_EQ(asked[0].type & 0xF, unsigned(MB_YESNO));
}

// Folder rows and link rows marked together are deleted as one action: one question, one refill of
// the list. L1 and L2 go, and L3 moves up to id 1.
TEST_F(AlbumEditTest, DeleteListRowsTakesFoldersAndLinksInOneQuestion)
{
    const TreeItemHandle shown = Add(root, "Shown", 4);
    const TreeItemHandle sub = Add(shown, "Sub");
    Add(sub, "Deep");
    const TreeItemHandle other = Add(shown, "Other");
    Select(shown);
    ui.answerMessageBox(IDYES);
    // Forgets earlier refills, so the count covers the delete alone.
    sink.shown.clear();
    EXPECT_TRUE(album.DeleteListItems({Id(sub), Id(other)}, {1, 2}));
    EXPECT_EQ(sink.shown.size(), 1u); // the list is filled once, not once per folder row
    EXPECT_EQ(ui.requestsOf(Kind::MessageBox).at(0).text, "Do you really want to delete these items?");
    EXPECT_FALSE(tree().IsAlive(sub));
    EXPECT_EQ(Links(shown), (std::vector<std::string>{"L0:0", "L3:1"}));
    EXPECT_EQ(tree().GetFolder(shown)->m_nLinkCount, 2);
    EXPECT_EQ(sink.shown.back(), shown);

    ui.answerMessageBox(IDNO);
    EXPECT_FALSE(album.DeleteListItems({}, {0}));
    // The wording follows the number of rows: the plural for the four rows above, the singular for
    // one.
    EXPECT_EQ(ui.requestsOf(Kind::MessageBox).at(1).text, "Do you really want to delete this item?");
    EXPECT_EQ(Links(shown).size(), 2u);
    // With no rows there is nothing to ask about, so the number of questions stays at 2.
    EXPECT_FALSE(album.DeleteListItems({}, {}));
    EXPECT_EQ(ui.requestsOf(Kind::MessageBox).size(), 2u);
}

TEST_F(AlbumEditTest, RowsOfOneLinkIdDeleteThatLinkOnce)
{
    // Two rows naming one link (or one id, as a hand-edited file may give it) free it once.
    const TreeItemHandle shown = Add(root, "Shown", 3);
    // L1 and L2 now both have id 1. Passing that id twice must remove only L1, the first match; L2
    // stays and keeps id 1 by its position.
    tree().GetFolder(shown)->m_links[2]->m_nId = 1;
    Select(shown);
    ui.answerMessageBox(IDYES);
    EXPECT_TRUE(album.DeleteListItems({}, {1, 1}));
    EXPECT_EQ(Links(shown), (std::vector<std::string>{"L0:0", "L2:1"}));
    EXPECT_EQ(tree().GetFolder(shown)->m_nLinkCount, 2);
}

// Link ids are renumbered by deleting, sorting and moving, so an id noted when the rows were taken
// may name another link at the time of the paste. Each case changes the ids in between and checks
// that the links themselves were remembered.
TEST_F(AlbumEditTest, ClipboardLinksAreTheLinksTakenWhateverHappensBeforeThePaste)
{
    // Rows of a folder of five links are taken, the folder is changed, and the clipboard is
    // pasted into another folder: exactly the links taken arrive, deleted ones drop out.
    const struct {
        const char* change;
        int mode;
        std::vector<int> ids; // at the time of taking
        // Runs between taking and pasting, while the source folder is still selected.
        std::function<void(TreeItemHandle)> edit;
        std::vector<std::string> pasted, left;
    } cases[] = {
        {"delete", CLIP_COPY, {0, 1},
         [this](TreeItemHandle) {
             // L0 is deleted and L1 becomes id 0. Of the two links taken only L1 can arrive; going
             // by the old ids would paste L1 and L2.
             ui.answerMessageBox(IDYES);
             album.DeleteListItems({}, {0});
         },
         {"L1:0"}, {"L1:0", "L2:1", "L3:2", "L4:3"}},
        {"sort", CLIP_CUT, {3},
         [this](TreeItemHandle source) {
             // As the album list's column sort leaves the folder: new order, ids from 0.
             CSiteFolder* folder = tree().GetFolder(source);
             // After the reversal id 3 belongs to L1, but L3 was cut and L3 must be the one that
             // moves.
             std::reverse(folder->m_links.begin(), folder->m_links.end());
             folder->RenumberLinks();
         },
         {"L3:0"}, {"L4:0", "L2:1", "L1:2", "L0:3"}},
        {"move", CLIP_CUT, {1},
         [this](TreeItemHandle) { album.MoveLink(1, 1); },
         {"L1:0"}, {"L0:0", "L2:1", "L3:2", "L4:3"}},
    };
    // All cases run in one album, each with its own pair of folders, so earlier results do not
    // disturb later ones.
    for (const auto& c : cases) {
        const TreeItemHandle source = Add(root, std::string("source ") + c.change, 5);
        const TreeItemHandle target = Add(root, std::string("target ") + c.change);
        Select(source);
        album.TakeListRows(album.m_clipboard, c.mode, {}, c.ids);
        c.edit(source);
        Select(target);
        album.PasteItems();
        EXPECT_EQ(Links(target), c.pasted) << c.change;
        EXPECT_EQ(Links(source), c.left) << c.change;
    }
}

// Moving the first folder up, the last one down or the root at all does nothing and does not mark
// the album modified. In between, a move swaps two neighbours by putting one of them into a new
// item.
TEST_F(AlbumEditTest, FolderMovesStopAtTheEnds)
{
    const TreeItemHandle a = Add(root, "a");
    const TreeItemHandle b = Add(root, "b");
    const TreeItemHandle c = Add(root, "c");
    album.SetModified(false);
    Select(a);
    album.MoveFolderUp();
    Select(c);
    album.MoveFolderDown();
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(album.IsModified());
    Select(root);
    album.MoveFolderDown();
    // The root and its three children: trying to move the root neither added nor lost an item.
    EXPECT_EQ(tree().ItemCount(), 4u);

    // Up on the middle one: the first is put after it, the selection stays on b.
    const TreeItemHandle aChild = Add(a, "z-child");
    Add(a, "a-child");
    // Noted now, because the handles of a and its children do not survive the move.
    const int aId = Id(a);
    const int childId = Id(aChild);
    Select(b);
    album.MoveFolderUp();
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"b", "a", "c"}));
    // The handle of b is still good, since it was a that was put into a new item. Moving down is
    // the reverse case, which is why the selection is checked there by its text.
    EXPECT_EQ(tree().GetSelectedItem(), b);
    const TreeItemHandle movedA = Child(root, "a");
    EXPECT_EQ(Id(movedA), aId); // the moved folder keeps its object
    EXPECT_EQ(Labels(movedA), (std::vector<std::string>{"z-child", "a-child"}));
    EXPECT_EQ(Id(Child(movedA, "z-child")), childId);
    EXPECT_TRUE(album.IsModified());

    // Down on b: b goes after a and stays selected in its new item.
    album.MoveFolderDown();
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tree().GetItemText(tree().GetSelectedItem()), "b");
}

// Every way of moving a folder keeps its sub-tree as the user ordered it, ids included.
TEST_F(AlbumEditTest, EveryMoveKeepsTheSubTreeOrderAndIds)
{
    // Each case moves Garden past Trip or into it by a different command, and all must give the
    // same sub-tree. A new way of moving folders belongs in this table.
    const struct Case {
        const char* how;
        std::function<void(TreeItemHandle garden, TreeItemHandle trip)> move;
    } cases[] = {
        {"Move Up passes it", [this](TreeItemHandle, TreeItemHandle trip) {
             Select(trip);
             album.MoveFolderUp();
         }},
        {"Move Down", [this](TreeItemHandle garden, TreeItemHandle) {
             Select(garden);
             album.MoveFolderDown();
         }},
        {"list row up", [this](TreeItemHandle, TreeItemHandle trip) {
             Select(root);
             album.MoveChildFolder(0, Id(trip));
         }},
        {"cut and paste", [this](TreeItemHandle garden, TreeItemHandle trip) {
             Select(garden);
             album.CutFolder();
             Select(trip);
             album.PasteItems();
         }},
        {"list rows cut and pasted", [this](TreeItemHandle garden, TreeItemHandle trip) {
             Select(root);
             album.TakeListRows(album.m_clipboard, CLIP_CUT, {Id(garden)}, {});
             Select(trip);
             album.PasteItems();
         }},
        {"dragged", [this](TreeItemHandle garden, TreeItemHandle trip) {
             // The drop target is set by hand, as no window is there to find it under the mouse.
             // The false passed to the drop asks for a move; true would copy.
             album.BeginTreeDrag(garden);
             album.m_hDropTarget = trip;
             album.DropAlbumDrag(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new album for each case, so the ids and the position of Garden do not depend on the
        // case before.
        album.NewAlbum();
        root = tree().GetRootItem();
        const TreeItemHandle garden = Add(root, "Garden");
        const TreeItemHandle trip = Add(root, "Trip");
        // Deliberately out of alphabetical order, as are Z and Y below D; a move that sorted or
        // reversed a level would show.
        for (const char* name : {"F", "D", "E"})
            Add(garden, name);
        Add(Child(garden, "D"), "Z");
        Add(Child(garden, "D"), "Y", 2);
        // Lists the sub-tree from the top down as "label:id/number of links". Children are pushed
        // in reverse so that the first is popped first, which gives Garden, F, D, Z, Y, E.
        const auto shape = [this](TreeItemHandle item) {
            std::vector<std::string> out;
            std::vector<TreeItemHandle> pending{item};
            while (!pending.empty()) {
                const TreeItemHandle at = pending.back();
                pending.pop_back();
                out.push_back(tree().GetItemText(at) + ":" + std::to_string(Id(at)) + "/" +
                              std::to_string(tree().GetFolder(at)->m_links.size()));
                const std::vector<TreeItemHandle> children = tree().GetChildren(at);
                pending.insert(pending.end(), children.rbegin(), children.rend());
            }
            return out;
        };
        const std::vector<std::string> before = shape(garden);
        const int nextId = album.m_nNextFolderId;
        c.move(garden, trip);
        // The three moves among siblings leave Garden under the root; the other three put it into
        // Trip.
        TreeItemHandle moved = Child(root, "Garden");
        if (moved.isNull())
            moved = Child(Child(root, "Trip"), "Garden");
        // Stops here on a null handle, because shape would go on to use its folder.
        ASSERT_FALSE(moved.isNull());
        EXPECT_EQ(shape(moved), before);
        EXPECT_EQ(album.m_nNextFolderId, nextId);
        EXPECT_TRUE(album.IsModified());
    }
}

// The limit counts characters, not bytes: 60 é become 48 with 96 bytes, and "a" with 50 three-byte
// characters keeps 47 of them. Exactly 48 stay whole. Only the label in the tree is shortened by a
// copy; the caption stays complete.
TEST_F(AlbumEditTest, LongSubFolderLabelIsCutByACopyButNotByAMove)
{
    // 48 characters are kept, however many bytes each takes; a character is never split.
    const std::string e = "\xC3\xA9";         // é, two bytes
    const std::string han = "\xE5\x9C\x96";  // 圖, three bytes
    auto times = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    const struct {
        std::string caption, label;
    } cases[] = {
        {std::string(60, 'x'), std::string(48, 'x')},
        {times(e, 60), times(e, 48)},
        {"a" + times(han, 50), "a" + times(han, 47)},
        {times(han, 48), times(han, 48)},
    };
    for (const auto& c : cases) {
        // Clears away the folders of the previous case, with the selection first put on the root,
        // which remains.
        Select(root);
        for (TreeItemHandle child : tree().GetChildren(root))
            tree().DeleteItem(child);
        const TreeItemHandle parent = Add(root, "parent");
        const TreeItemHandle after = Add(root, "after");
        Add(parent, c.caption);
        Select(parent);
        album.CopyFolder();
        Select(after);
        album.PasteItems();
        // The long caption is on the child, so this checks the label of a sub-folder that was
        // copied along with its parent.
        const TreeItemHandle copied = tree().GetChildItem(Child(after, "parent"));
        EXPECT_EQ(tree().GetItemText(copied), c.label) << c.caption;
        EXPECT_EQ(tree().GetFolder(copied)->m_strCaption, c.caption);
        Select(parent);
        // Moves the original, whose child still has its full label, past "after".
        album.MoveFolderDown();
        const TreeItemHandle moved = tree().GetChildItem(Child(root, "parent"));
        EXPECT_EQ(tree().GetItemText(moved), c.caption);
    }
}

// The list commands name a row by its id and a direction, 0 for up and 1 for down. They act within
// the selected folder, which stays selected.
TEST_F(AlbumEditTest, ListFormsOfTheMoves)
{
    const TreeItemHandle shown = Add(root, "shown", 3);
    const TreeItemHandle x = Add(shown, "x");
    const TreeItemHandle y = Add(shown, "y");
    Select(shown);
    // x is already first and y already last, so both calls return 0 and nothing moves.
    EXPECT_EQ(album.MoveChildFolder(0, Id(x)), 0);
    EXPECT_EQ(album.MoveChildFolder(1, Id(y)), 0);
    sink.shown.clear();
    EXPECT_EQ(album.MoveChildFolder(1, Id(x)), 1);
    // One refill for one move, even though the moved folder is put into a new item.
    EXPECT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(Labels(shown), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(tree().GetSelectedItem(), shown);

    album.SetModified(false);
    EXPECT_FALSE(album.MoveLink(0, 0));
    EXPECT_FALSE(album.MoveLink(1, 2));
    EXPECT_FALSE(album.IsModified());
    // L0 goes down and changes places with L1. The next call takes id 2, which is L2, one place
    // up, leaving L1, L2, L0.
    EXPECT_TRUE(album.MoveLink(1, 0));
    EXPECT_EQ(Links(shown), (std::vector<std::string>{"L1:0", "L0:1", "L2:2"}));
    EXPECT_TRUE(album.MoveLink(0, 2));
    EXPECT_EQ(Links(shown), (std::vector<std::string>{"L1:0", "L2:1", "L0:2"}));
    EXPECT_TRUE(album.IsModified());
}

// Checks what the menu may offer. A copied folder cannot go into itself but may go into the folder
// it came from, here the root.
TEST_F(AlbumEditTest, PasteAndMenuTests)
{
    const TreeItemHandle a = Add(root, "a", 2);
    const TreeItemHandle b = Add(root, "b");
    EXPECT_FALSE(album.IsNotRoot(root));
    EXPECT_TRUE(album.IsNotRoot(a));
    EXPECT_FALSE(album.CanPasteInto(root)); // nothing on the clipboard
    Select(a);
    album.CopyFolder();
    EXPECT_FALSE(album.CanPasteInto(a));
    EXPECT_TRUE(album.CanPasteInto(b));
    EXPECT_TRUE(album.CanPasteInto(root));
    // Taking no rows replaces the copied folder with an empty selection, so there is nothing left
    // to paste.
    album.TakeListRows(album.m_clipboard, CLIP_COPY, {}, {});
    EXPECT_FALSE(album.CanPasteInto(b));
    album.TakeListRows(album.m_clipboard, CLIP_CUT, {}, {1});
    // Unlike a folder into itself, links may be pasted into the folder they were cut from; they
    // then move to the end.
    EXPECT_TRUE(album.CanPasteInto(a));
    EXPECT_FALSE(album.CanPasteInto(TreeItemHandle()));
}

// Refused are a drop on the folder itself, inside its own sub-tree, on its present parent or on
// nothing, and any drag of the root. Each gives one beep and still ends the drag.
TEST_F(AlbumEditTest, AlbumDragRefusalsBeepAndChangeNothing)
{
    const TreeItemHandle parent = Add(root, "parent");
    const TreeItemHandle dragged = Add(parent, "dragged");
    const TreeItemHandle inside = Add(dragged, "inside");
    struct Case {
        TreeItemHandle drag;
        TreeItemHandle target;
    };
    const Case cases[] = {{dragged, dragged}, {dragged, inside}, {dragged, parent},
                          {dragged, {}},      {root, parent},    {root, root}};
    for (const Case& c : cases) {
        const std::size_t items = tree().ItemCount();
        // Drops the requests of earlier cases, so exactly one beep can be expected.
        ui.clear();
        album.BeginTreeDrag(c.drag);
        album.m_hDropTarget = c.target;
        EXPECT_FALSE(album.DropAlbumDrag(false));
        EXPECT_EQ(ui.requestsOf(Kind::Beep).size(), 1u);
        EXPECT_EQ(tree().ItemCount(), items);
        EXPECT_FALSE(album.m_bDragging);
        EXPECT_TRUE(album.m_hDropTarget.isNull());
    }
}

// A list drag can carry several rows, and one row that cannot go to the target is enough to refuse
// them all. Links alone are refused only on their own folder or nowhere.
TEST_F(AlbumEditTest, ListRowDragsAreRefusedAsTreeDragsAre)
{
    // Rows of "shown": folder rows "a" (with "inside") and "b", two links.
    const TreeItemHandle shown = Add(root, "shown", 2);
    const TreeItemHandle a = Add(shown, "a");
    const TreeItemHandle inside = Add(a, "inside");
    const TreeItemHandle b = Add(shown, "b");
    struct Case {
        const char* what;
        std::vector<TreeItemHandle> folderRows;
        std::vector<int> linkIds;
        TreeItemHandle target;
        bool refused;
    };
    const Case cases[] = {
        {"links onto their own folder", {}, {0}, shown, true},
        {"a folder row onto itself", {a}, {}, a, true},
        {"a folder row into its own sub-tree", {a}, {1}, inside, true},
        {"a folder row onto their folder", {b}, {}, shown, true},
        {"nowhere", {}, {0}, {}, true},
        {"links onto a folder row", {}, {0, 1}, a, false},
        {"a folder row onto another", {b}, {}, a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(shown);
        std::vector<int> folderIds;
        for (TreeItemHandle row : c.folderRows)
            folderIds.push_back(Id(row));
        // The rows belong to the selected folder, hence the selection of "shown" at the start of
        // each case.
        album.BeginListDrag(folderIds, c.linkIds);
        EXPECT_EQ(album.IsDropRefused(c.target), c.refused);
        // Ends the drag without a drop: these cases only ask, so the tree is the same for the next
        // one.
        album.EndAlbumDrag();
    }

    // On the list, a refused drop beeps and pastes nothing, and the drag ends; the tree opens
    // the row's folder all the same.
    const std::size_t items = tree().ItemCount();
    ui.clear();
    Select(shown);
    album.BeginListDrag({Id(a)}, {0});
    // Passing true asks for a copy, which is refused just as a move would be.
    EXPECT_FALSE(album.DropOnChildFolder(Id(a), true));
    EXPECT_EQ(ui.requestsOf(Kind::Beep).size(), 1u);
    EXPECT_EQ(tree().ItemCount(), items);
    EXPECT_EQ(Links(a), std::vector<std::string>{});
    EXPECT_FALSE(album.m_bDragging);
    // The selection has moved to the folder of the row although nothing was dropped into it.
    EXPECT_EQ(tree().GetSelectedItem(), a);
    // A tree folder dropped on its own row.
    Select(shown);
    album.BeginTreeDrag(b);
    EXPECT_FALSE(album.DropOnChildFolder(Id(b), false));
    EXPECT_EQ(tree().ItemCount(), items);
    EXPECT_EQ(tree().GetSelectedItem(), b);
}

// The same drag is made first as a copy and then as a move. The source survives the first and is
// gone after the second.
TEST_F(AlbumEditTest, AlbumDragMovesOrCopies)
{
    const TreeItemHandle source = Add(root, "source", 1);
    const TreeItemHandle target = Add(root, "target");
    album.BeginTreeDrag(source);
    album.m_hDropTarget = target;
    EXPECT_TRUE(album.DropAlbumDrag(true));
    EXPECT_TRUE(tree().IsAlive(source));
    EXPECT_EQ(Labels(target), (std::vector<std::string>{"source"}));
    // A drag does not leave its own data active; the ordinary clipboard is in use again
    // afterwards.
    EXPECT_EQ(album.m_pActiveClipboard, &album.m_clipboard);

    album.BeginTreeDrag(source);
    album.m_hDropTarget = target;
    EXPECT_TRUE(album.DropAlbumDrag(false));
    EXPECT_FALSE(tree().IsAlive(source));
    // One from the copy and one from the move, with equal labels side by side.
    EXPECT_EQ(Labels(target), (std::vector<std::string>{"source", "source"}));
    EXPECT_EQ(tree().GetSelectedItem(), target);
    EXPECT_EQ(sink.shown.back(), target);

    // Rows of the list dragged onto a folder row: the links move into it.
    const TreeItemHandle rows = Add(root, "rows", 3);
    const TreeItemHandle sub = Add(rows, "sub", 1);
    Select(rows);
    album.BeginListDrag({}, {0, 2});
    EXPECT_TRUE(album.DropOnChildFolder(Id(sub), false));
    // L0 and L2 leave, so L1 becomes id 0. In sub they follow its own L0 and get ids 1 and 2.
    EXPECT_EQ(Links(rows), (std::vector<std::string>{"L1:0"}));
    EXPECT_EQ(Links(sub), (std::vector<std::string>{"L0:0", "L0:1", "L2:2"}));
    EXPECT_EQ(tree().GetSelectedItem(), sub);
    EXPECT_FALSE(album.m_bDragging);
}

// Every edit that would make the album deeper than an album file may be says why, changes
// nothing it refused and marks the album modified only when something else did change.
TEST_F(AlbumEditTest, EditsRefusedForDepthSayWhyAndMarkOnlyAChange)
{
    // The root is level 1, so with a limit of 1000 the loop adds 998 folders and deepest is at
    // level 999. One more level fits below it, which full takes up.
    TreeItemHandle deepest = root;
    for (std::size_t level = 1; level < kMaxFolderLevels - 1; ++level)
        deepest = Add(deepest, "d");
    const TreeItemHandle full = Add(deepest, "full"); // as deep as an album may be
    ASSERT_EQ(tree().Level(full), kMaxFolderLevels);
    const TreeItemHandle side = Add(root, "side");
    const TreeItemHandle sideChild = Add(side, "sideChild"); // two levels: too many under deepest
    // A link in the root, so that the last case can drag a folder that is refused together with a
    // link that is not.
    tree().GetFolder(root)->m_links.push_back(std::make_unique<CSiteLink>());
    tree().GetFolder(root)->m_nLinkCount = 1;

    const std::string told = "The folder cannot go there: the album would be more than 1000 folders deep.";
    // Serves the drags that carry nothing but the folder; the drop has to report that nothing was
    // pasted.
    const auto dragOntoDeepest = [&](bool copy) {
        album.m_hDropTarget = deepest;
        EXPECT_FALSE(album.DropAlbumDrag(copy));
    };
    struct Case {
        const char* what;
        std::function<void()> edit;
        bool changes; // something else than the refused folder is pasted
    };
    // side brings a child, so below deepest it would reach level 1001. A new folder inside full
    // would do the same.
    const Case cases[] = {
        {"copy and paste", [&] { Select(side); album.CopyFolder(); Select(deepest); album.PasteItems(); }, false},
        {"cut and paste", [&] { Select(side); album.CutFolder(); Select(deepest); album.PasteItems(); }, false},
        {"new folder", [&] { Select(full); EXPECT_TRUE(album.NewFolder().isNull()); }, false},
        {"tree drag", [&] { album.BeginTreeDrag(side); dragOntoDeepest(false); }, false},
        {"tree drag with Ctrl", [&] { album.BeginTreeDrag(side); dragOntoDeepest(true); }, false},
        {"list row drag", [&] { Select(root); album.BeginListDrag({Id(side)}, {}); dragOntoDeepest(false); }, false},
        {"list rows with a link", [&] {
             Select(root);
             album.BeginListDrag({Id(side)}, {0});
             album.m_hDropTarget = deepest;
             // True, because the link was moved although the folder was turned away. This is the
             // one case that marks the album modified.
             EXPECT_TRUE(album.DropAlbumDrag(false));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        album.SetModified(false);
        const std::size_t items = tree().ItemCount();
        c.edit();
        const auto messages = ui.requestsOf(Kind::MessageBox);
        // A refusal for depth is told in a message, with no beep, unlike the refused drops in the
        // tests above.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, told);
        EXPECT_TRUE(ui.requestsOf(Kind::Beep).empty());
        EXPECT_EQ(album.IsModified(), c.changes);
        EXPECT_EQ(tree().ItemCount(), items);
        // The refused folder must still be where it was with its child, including after a cut or a
        // move by dragging.
        EXPECT_EQ(tree().GetParentItem(side), root);
        EXPECT_EQ(tree().GetParentItem(sideChild), side);
        EXPECT_TRUE(tree().GetChildren(deepest) == std::vector<TreeItemHandle>{full});
    }
    EXPECT_EQ(tree().GetFolder(deepest)->m_links.size(), 1u) << "the link went";
    // A refused cut keeps its clipboard: the folder can still be pasted where it fits.
    Select(side);
    album.CutFolder();
    Select(deepest);
    album.PasteItems();
    // One level higher, at 998: side comes to 999 and its child to 1000, which is just allowed.
    const TreeItemHandle fits = tree().GetParentItem(deepest);
    Select(fits);
    EXPECT_TRUE(album.PasteItems());
    EXPECT_FALSE(tree().IsAlive(side));
    EXPECT_EQ(Labels(fits), (std::vector<std::string>{"d", "side"}));
}

// A function calling itself once per level would need about 100000 nested calls here and could
// exhaust the stack. Both commands have to get through such a chain, whether they refuse it or
// carry it out.
TEST_F(AlbumEditTest, VeryDeepFolderCopiesAndMovesWithoutRecursion)
{
    TreeItemHandle deep = Add(root, "deep");
    const TreeItemHandle top = deep;
    for (int i = 0; i < 100000; ++i)
        deep = Add(deep, "d");
    const TreeItemHandle target = Add(root, "target");
    Select(top);
    album.CopyFolder();
    Select(target);
    album.PasteItems(); // far deeper than an album that opens again: refused
    // top with its 100000 descendants, plus the root and target. An equal count shows that the
    // refused paste left no partial copy behind.
    EXPECT_EQ(tree().ItemCount(), 100001u + 2u);
    Select(top);
    // A move among siblings makes nothing deeper, so it goes ahead even though the chain is far
    // over the limit.
    album.MoveFolderDown();
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"target", "deep"}));
    EXPECT_EQ(tree().ItemCount(), 100001u + 2u);
}

} // namespace
