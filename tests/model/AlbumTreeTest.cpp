// The album tree: insertion places, navigation, handle liveness, deletion with its selection
// rule and notifications, and the item-model contract (checked by Qt's model tester).
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include "model/AlbumTree.h"

namespace {

// Each test builds a small tree through a fixture that owns a new AlbumTree and a model tester
// watching it. A helper makes an owned folder with links numbered from 0, and the fixture's Add
// hands it to the tree as the last child of a parent and returns the handle that later calls use.
// An empty handle as parent puts the item at the top level. Notifications are caught by lambdas
// that write into locals of the test, so deletion and selection can be checked against what was
// announced.
std::unique_ptr<CSiteFolder> MakeFolder(int id, const std::string& caption, int links = 0)
{
    auto folder = std::make_unique<CSiteFolder>();
    folder->m_nId = id;
    folder->m_strCaption = caption;
    for (int i = 0; i < links; ++i) {
        folder->m_links.push_back(std::make_unique<CSiteLink>());
        folder->m_links.back()->m_nId = i;
    }
    // The count is a plain field that adding to m_links does not update, so it is set by hand to
    // match the vector.
    folder->m_nLinkCount = links;
    return folder;
}

// Collects the labels of the direct children only, in child order, so one comparison checks both
// which items exist and where they stand.
std::vector<std::string> Labels(const AlbumTree& tree, TreeItemHandle parent)
{
    std::vector<std::string> out;
    for (TreeItemHandle h : tree.GetChildren(parent))
        out.push_back(tree.GetItemText(h));
    return out;
}

class AlbumTreeTest : public ::testing::Test {
protected:
    AlbumTree tree;
    // Declared after the tree because members are built in order and destroyed in reverse: the
    // tester gets a finished model and goes before it does. In Fatal mode a broken model contract
    // aborts the program instead of failing a single expectation.
    QAbstractItemModelTester tester{&tree, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Folder ids count up from 0 within one test, so the first three items added get 0, 1 and 2.
    int nextId = 0;

    // The label serves as both the item's text and the folder's caption, so the two start out
    // equal.
    TreeItemHandle Add(TreeItemHandle parent, const std::string& label, int links = 0)
    {
        return tree.InsertLast(parent, label, MakeFolder(nextId++, label, links));
    }
};

TEST_F(AlbumTreeTest, InsertionPlacesAndNavigation)
{
    const TreeItemHandle root = Add({}, "Index");
    const TreeItemHandle b = Add(root, "b");
    const TreeItemHandle d = Add(root, "d");
    // The children go from b, d to b, c, d. The sorted insertions then give A, b, c, d, next A, b,
    // c, C, d, and finally e at the end. C landing behind c shows that the order ignores case,
    // since by byte value it would come before b.
    tree.InsertAfter(b, "c", MakeFolder(nextId++, "c"));
    tree.InsertSorted(root, "A", MakeFolder(nextId++, "A"));
    tree.InsertSorted(root, "C", MakeFolder(nextId++, "C")); // equal labels: after the present one
    tree.InsertSorted(root, "e", MakeFolder(nextId++, "e"));
    EXPECT_EQ(Labels(tree, root), (std::vector<std::string>{"A", "b", "c", "C", "d", "e"}));

    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem({}), root);
    EXPECT_TRUE(tree.GetParentItem(root).isNull());
    EXPECT_EQ(tree.GetParentItem(d), root);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(root)), "A");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(b)), "c");
    EXPECT_EQ(tree.GetItemText(tree.GetPrevSiblingItem(b)), "A");
    EXPECT_TRUE(tree.GetNextSiblingItem(tree.GetChildren(root).back()).isNull());
    EXPECT_TRUE(tree.GetChildItem(d).isNull());
    // d was the third folder made, after the root (0) and b (1), so its id is 2.
    EXPECT_EQ(tree.FindChildByFolderId(root, 2), d);
    EXPECT_TRUE(tree.FindChildByFolderId(root, 99).isNull());

    const TreeItemHandle deep = Add(d, "deep");
    EXPECT_TRUE(tree.IsInSubtree(deep, root));
    EXPECT_TRUE(tree.IsInSubtree(d, d));
    EXPECT_FALSE(tree.IsInSubtree(d, deep));
    // An empty handle has no sub-tree, although it does stand for the top level when passed to
    // GetChildItem.
    EXPECT_FALSE(tree.IsInSubtree(d, {}));

    // The model shows the same shape.
    const QModelIndex rootIndex = tree.index(0, 0);
    EXPECT_EQ(tree.HandleOf(rootIndex), root);
    // Still six: "deep" went below d and adds no row directly under the root.
    EXPECT_EQ(tree.rowCount(rootIndex), 6);
    EXPECT_EQ(tree.IndexOf(d).row(), 4);
    EXPECT_EQ(tree.data(tree.IndexOf(d), AlbumTree::FolderIdRole).toInt(), 2);
}

// An item's label and its folder's caption are two strings. SetItemText changes only the label,
// which is also what the model displays.
TEST_F(AlbumTreeTest, LabelIsSeparateFromCaption)
{
    const TreeItemHandle root = Add({}, "Index");
    tree.SetItemText(root, "Shown");
    EXPECT_EQ(tree.GetItemText(root), "Shown");
    EXPECT_EQ(tree.GetFolder(root)->m_strCaption, "Index");
    EXPECT_EQ(tree.data(tree.IndexOf(root)).toString(), QString("Shown"));
}

TEST_F(AlbumTreeTest, DeletedHandlesStayDeadAndAreNeverReused)
{
    const TreeItemHandle root = Add({}, "Index");
    const TreeItemHandle a = Add(root, "a", 2);
    const TreeItemHandle a1 = Add(a, "a1", 3);
    const TreeItemHandle a2 = Add(a, "a2");
    const TreeItemHandle b = Add(root, "b");

    int reported = 0;
    // The counts are summed, so the check holds for the total and not for how many signals carry
    // it.
    QObject::connect(&tree, &AlbumTree::foldersDeleted, [&](int n) { reported += n; });
    // Counts the folders of a, a1 and a2. The five links they own are not included.
    EXPECT_EQ(tree.DeleteItem(a), 3);
    EXPECT_EQ(reported, 3);
    for (TreeItemHandle h : {a, a1, a2}) {
        EXPECT_FALSE(tree.IsAlive(h));
        EXPECT_EQ(tree.GetFolder(h), nullptr);
        EXPECT_EQ(tree.GetItemText(h), "");
        EXPECT_FALSE(tree.IndexOf(h).isValid());
        EXPECT_FALSE(tree.SelectItem(h));
    }
    EXPECT_TRUE(tree.IsAlive(b));
    EXPECT_EQ(tree.DeleteItem(a), 0); // a stale handle does nothing

    const TreeItemHandle c = Add(root, "c");
    // Compared with live and dead handles alike, because a reused value would bring an old handle
    // back to life.
    for (TreeItemHandle old : {root, a, a1, a2, b})
        EXPECT_NE(c, old);
    EXPECT_FALSE(tree.IsAlive(a1));

    // root, b and c are what is left at this point.
    EXPECT_EQ(tree.DeleteAllItems(), 3);
    EXPECT_FALSE(tree.IsAlive(root));
    EXPECT_EQ(tree.ItemCount(), 0u);
    EXPECT_TRUE(tree.GetSelectedItem().isNull());
}

// DeleteItem returns the number of folders freed, not of items removed, so an item whose folder
// was taken adds nothing.
TEST_F(AlbumTreeTest, ItemWithoutFolderFreesNothing)
{
    const TreeItemHandle root = Add({}, "Index");
    const TreeItemHandle a = Add(root, "a", 2);
    Add(a, "a1");
    // Ownership passes to the caller while the item stays in the tree without a folder.
    std::unique_ptr<CSiteFolder> moved = tree.TakeFolder(a);
    ASSERT_TRUE(moved);
    EXPECT_EQ(tree.GetItemData(a), nullptr);
    EXPECT_EQ(tree.DeleteItem(a), 1); // only the child's folder
    // The taken folder outlives its former item with both links intact, and can be given to
    // another item.
    EXPECT_EQ(moved->m_links.size(), 2u);

    const TreeItemHandle b = Add(root, "b");
    tree.SetFolder(b, std::move(moved));
    ASSERT_NE(tree.GetItemData(b), nullptr);
    EXPECT_EQ(tree.GetItemData(b)->Folder()->m_links.size(), 2u);
}

TEST_F(AlbumTreeTest, SelectionMovesAfterTheRemovalIsComplete)
{
    const TreeItemHandle root = Add({}, "Index");
    TreeItemHandle a = Add(root, "a");
    const TreeItemHandle a1 = Add(a, "a1");
    const TreeItemHandle b = Add(root, "b");
    const TreeItemHandle c = Add(root, "c");

    std::vector<TreeItemHandle> seen;
    std::vector<bool> oldGone;
    // The handler captures this by reference and reads it when the signal arrives, so it must be
    // set before the deletion starts.
    TreeItemHandle removing;
    QObject::connect(&tree, &AlbumTree::selectionChanged, [&](TreeItemHandle h) {
        seen.push_back(h);
        oldGone.push_back(!tree.IsAlive(removing));
    });

    // The lists are cleared after selecting, so that only changes caused by the deletion are
    // counted. A failing ASSERT leaves just this lambda, not the whole test.
    auto check = [&](TreeItemHandle select, TreeItemHandle remove, TreeItemHandle expected) {
        ASSERT_TRUE(tree.SelectItem(select));
        seen.clear();
        oldGone.clear();
        removing = remove;
        tree.DeleteItem(remove);
        EXPECT_EQ(tree.GetSelectedItem(), expected);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], expected);
        EXPECT_TRUE(oldGone[0]); // the removed item is gone when the new selection is announced
    };
    // Selected item removed: next sibling, else parent below the top level, else previous sibling.
    check(b, b, c);
    // a1 has no sibling, so its parent a takes over.
    check(a1, a1, a);
    const TreeItemHandle a2 = Add(a, "a2");
    check(a2, a, c); // a selection inside the removed sub-tree moves the same way
    // Appended behind c, e has no next sibling. The root is chosen although c is a previous
    // sibling, so the parent comes first here.
    const TreeItemHandle e = Add(root, "e");
    check(e, e, root);
    // A top-level item has no parent to fall back on, so the selection goes to the root as its
    // previous sibling.
    const TreeItemHandle top2 = Add({}, "second top");
    check(top2, top2, root);
    // The earlier a was deleted above, so the variable needs a new, live handle.
    a = Add(root, "a");

    // Removing an item away from the selection leaves it alone.
    tree.SelectItem(a);
    const TreeItemHandle d = Add(root, "d");
    seen.clear();
    tree.DeleteItem(d);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(tree.GetSelectedItem(), a);

    // The last item going leaves nothing selected.
    tree.SelectItem(root);
    seen.clear();
    // The whole remaining tree goes at once, yet there is a single announcement, with an empty
    // handle.
    tree.DeleteItem(root);
    EXPECT_TRUE(tree.GetSelectedItem().isNull());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].isNull());
}

TEST_F(AlbumTreeTest, EditedLabelGoesThroughTheHandler)
{
    const TreeItemHandle root = Add({}, "Index");
    const QModelIndex index = tree.IndexOf(root);
    EXPECT_TRUE(tree.flags(index) & Qt::ItemIsEditable);
    // Without a handler the edit is written straight to the label.
    EXPECT_TRUE(tree.setData(index, QString("Plain")));
    EXPECT_EQ(tree.GetItemText(root), "Plain");

    std::string got;
    // Returning false refuses the edit: setData then reports false and the label keeps its old
    // text.
    tree.SetLabelEditHandler([&](TreeItemHandle h, const std::string& text) {
        got = text;
        return false;
    });
    // Non-ASCII text must reach the handler as UTF-8 bytes, the same form the label strings use.
    EXPECT_FALSE(tree.setData(index, QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    EXPECT_EQ(got, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(tree.GetItemText(root), "Plain");
}

// Items start collapsed. Expand both stores the state, which IsExpanded reads back, and emits the
// signal with the item's handle.
TEST_F(AlbumTreeTest, ExpandIsRecordedAndAnnounced)
{
    const TreeItemHandle root = Add({}, "Index");
    TreeItemHandle announced;
    QObject::connect(&tree, &AlbumTree::expandRequested, [&](TreeItemHandle h) { announced = h; });
    EXPECT_FALSE(tree.IsExpanded(root));
    tree.Expand(root);
    EXPECT_TRUE(tree.IsExpanded(root));
    EXPECT_EQ(announced, root);
}

} // namespace
