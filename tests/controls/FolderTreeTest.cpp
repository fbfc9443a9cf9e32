/*
 * Builds real folders in a temporary directory, shows them in the folder tree and checks what is
 * listed, when it is read and how a folder is dragged out. Sub-folders are read from disk on the
 * first selection or expansion and then kept, so tests add folders after that read to see whether
 * the tree notices. The drag tests send mouse events to the tree's viewport, from where a router
 * passes them to the pane under the pointer. Drag state and cursor are global, so the drag fixture
 * resets them before and after use.
 */
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/DragFolderTreeCtrl.h"
#include "controls/DragRouter.h"
#include "controls/DragState.h"

namespace {

// pictures/ (2024/, 2023/, summer 10/, summer 9/, Zoo/, .hidden/, a file), empty/
struct FolderFixture {
    // Declared before root, which is initialised from its path. The folders are removed when this
    // object is destroyed.
    QTemporaryDir dir;
    QString root;
    FolderFixture() : root(dir.path())
    {
        // mkpath makes the parents too, so "pictures/2024/jan" also creates pictures and 2024.
        for (const char* sub : {"pictures/2024/jan", "pictures/2023", "pictures/summer 10", "pictures/summer 9",
                                "pictures/Zoo", "pictures/.hidden/x", "empty"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QFile file(root + "/pictures/a.jpg");
        // Opening for writing is enough to create the empty file, which must not turn up among the
        // folders.
        file.open(QIODevice::WriteOnly);
    }
    QString Path(const char* sub) const { return root + "/" + sub; }
};

// Looks at direct children and not deeper; null when the name is missing, for instance because the
// parent has not been read yet.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    return nullptr;
}

QStringList Names(QTreeWidgetItem* parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(0);
    return names;
}

// The folders come first so that they exist before Populate reads them and are still there when
// the tree is destroyed.
struct TreeFixture {
    FolderFixture folders;
    CDragFolderTreeCtrl tree;
    TreeFixture()
    {
        // Three kinds of entry: one with sub-folders, one without, and one with no path at all.
        tree.SetRootFolders({{QStringLiteral("Pictures"), folders.Path("pictures"), QIcon()},
                             {QStringLiteral("Empty"), folders.Path("empty"), QIcon()},
                             {QStringLiteral("Network"), QString(), QIcon()}});
        tree.Populate();
    }
    QTreeWidgetItem* Root() { return tree.topLevelItem(0); }
};

TEST(FolderTreeTest, PopulateShowsTheRootAndItsFolders)
{
    TreeFixture f;
    ASSERT_EQ(f.tree.topLevelItemCount(), 1);
    EXPECT_TRUE(f.Root()->isExpanded());
    EXPECT_EQ(f.tree.currentItem(), f.Root());
    EXPECT_EQ(Names(f.Root()), QStringList({"Pictures", "Empty", "Network"}));
    // Expand buttons only where there are sub-folders, before anything is read.
    QTreeWidgetItem* pictures = Child(f.Root(), "Pictures");
    // The expand button is shown although there are no child items yet: the tree has looked for
    // sub-folders without listing them.
    EXPECT_EQ(pictures->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(pictures->childCount(), 0);
    EXPECT_NE(Child(f.Root(), "Empty")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // A refresh builds the tree anew.
    pictures->setExpanded(true);
    f.tree.Populate();
    EXPECT_EQ(f.tree.topLevelItemCount(), 1);
    // Looked up again rather than through the earlier pointer, as a rebuild need not keep the old
    // items. No children means that the new item is unread.
    EXPECT_EQ(Child(f.Root(), "Pictures")->childCount(), 0);
}

TEST(FolderTreeTest, ExpandingListsVisibleFoldersInNaturalOrder)
{
    TreeFixture f;
    QTreeWidgetItem* pictures = Child(f.Root(), "Pictures");
    pictures->setExpanded(true);
    // Numbers compare by value, so 9 comes before 10, and letter case is ignored, or Zoo would
    // come before summer. The hidden folder and a.jpg are left out.
    EXPECT_EQ(Names(pictures), QStringList({"2023", "2024", "summer 9", "summer 10", "Zoo"}));
    EXPECT_EQ(Child(pictures, "2024")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(Child(pictures, "2023")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST(FolderTreeTest, ChildrenAreReadOnceBySelectionOrExpansion)
{
    TreeFixture f;
    QTreeWidgetItem* pictures = Child(f.Root(), "Pictures");
    // The spy must be connected before the selection changes, or the signal would be missed.
    QSignalSpy selected(&f.tree, &CFolderTreeCtrl::folderSelected);
    f.tree.setCurrentItem(pictures);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toString(), f.folders.Path("pictures"));
    // Selecting was enough to read the five folders; the expansion further down finds them already
    // read.
    EXPECT_EQ(pictures->childCount(), 5);
    // A folder made afterwards shows only after a refresh.
    QDir(f.folders.root).mkpath("pictures/new");
    pictures->setExpanded(true);
    EXPECT_EQ(pictures->childCount(), 5);

    QTreeWidgetItem* y2024 = Child(pictures, "2024");
    y2024->setExpanded(true);
    EXPECT_EQ(Names(y2024), QStringList({"jan"}));
    QDir(f.folders.root).mkpath("pictures/2024/feb");
    // The reverse order: this folder was read by expansion, and selecting it must not read it a
    // second time.
    f.tree.setCurrentItem(y2024);
    EXPECT_EQ(Names(y2024), QStringList({"jan"}));
}

TEST(FolderTreeTest, ReadingAgainAddsNewFoldersInOrderAndKeepsTheRead)
{
    TreeFixture f;
    QTreeWidgetItem* pictures = Child(f.Root(), "Pictures");
    pictures->setExpanded(true);
    QTreeWidgetItem* y2024 = Child(pictures, "2024");
    y2024->setExpanded(true);
    for (const char* sub : {"pictures/new", "pictures/1999", "pictures/zz", "pictures/summer 9b"})
        QDir(f.folders.root).mkpath(QString::fromLatin1(sub));

    f.tree.ReadChildrenAgain(pictures);
    // New names are placed by the same order as a first read: "summer 9b" goes between 9 and 10,
    // and "zz" after "Zoo".
    EXPECT_EQ(Names(pictures), QStringList({"1999", "2023", "2024", "new", "summer 9", "summer 9b", "summer 10",
                                            "Zoo", "zz"}));
    // The same item object is still in use, so what was already read below it survives, as the
    // next check shows.
    EXPECT_EQ(Child(pictures, "2024"), y2024);
    EXPECT_EQ(Names(y2024), QStringList({"jan"}));
    std::string path;
    ASSERT_TRUE(f.tree.GetItemFolderPath(Child(pictures, "new"), path));
    EXPECT_EQ(path, f.folders.Path("pictures/new").toStdString());
}

TEST(FolderTreeTest, PseudoFileSystemsAreLeftOutAtEveryLevel)
{
    FolderFixture folders;
    QDir(folders.root).mkpath("mixed/real");
    // The link has a harmless name, so it can be left out only by looking at what it leads to.
    ASSERT_TRUE(QFile::link("/proc", folders.Path("mixed/processes")));
    CFolderTreeCtrl tree;
    tree.SetRootFolders({{QStringLiteral("File System"), QStringLiteral("/"), QIcon()},
                         {QStringLiteral("Mixed"), folders.Path("mixed"), QIcon()}});
    tree.Populate();
    QTreeWidgetItem* fileSystem = Child(tree.topLevelItem(0), "File System");
    fileSystem->setExpanded(true);
    const QStringList top = Names(fileSystem);
    // An ordinary folder must be listed, or an empty list would pass the checks for the hidden
    // names.
    EXPECT_TRUE(top.contains("tmp")) << top.join(' ').toStdString();
    for (const char* hidden : {"proc", "sys", "dev", "run"})
        EXPECT_FALSE(top.contains(hidden)) << hidden;
    QTreeWidgetItem* mixed = Child(tree.topLevelItem(0), "Mixed");
    mixed->setExpanded(true);
    EXPECT_EQ(Names(mixed), QStringList({"real"}));
}

TEST(FolderTreeTest, PathsOnlyForFileSystemFolders)
{
    TreeFixture f;
    // A text no path could equal shows that a failed call leaves its output argument alone.
    std::string out = "unchanged";
    EXPECT_FALSE(f.tree.GetItemFolderPath(f.Root(), out));
    EXPECT_FALSE(f.tree.GetItemFolderPath(Child(f.Root(), "Network"), out));
    EXPECT_EQ(out, "unchanged");
    f.tree.setCurrentItem(Child(f.Root(), "Network"));
    EXPECT_FALSE(f.tree.GetSelectedFolderPath(out));
    EXPECT_EQ(out, "unchanged");
    f.tree.setCurrentItem(Child(f.Root(), "Empty"));
    EXPECT_TRUE(f.tree.GetSelectedFolderPath(out));
    EXPECT_EQ(out, f.folders.Path("empty").toStdString());
}

TEST(FolderTreeTest, RealRootsStartWithHomeAndTheFileSystem)
{
    CFolderTreeCtrl tree;
    const auto roots = tree.RootFolders();
    ASSERT_GE(roots.size(), 2u);
    // The order is fixed for home alone; "/" may stand anywhere in the list.
    EXPECT_EQ(roots[0].path, QDir::homePath());
    bool fileSystem = false;
    for (const auto& root : roots) {
        fileSystem = fileSystem || root.path == "/";
        EXPECT_FALSE(root.path.startsWith("/proc"));
        EXPECT_FALSE(root.path.startsWith("/sys"));
        EXPECT_FALSE(root.icon.isNull());
    }
    EXPECT_TRUE(fileSystem);
}

// A pane that reads the drag when the button is released over it.
class DropPane : public QWidget {
public:
    CDragFolderTreeCtrl* source = nullptr;
    int moves = 0;
    DragState seenState = DRAG_NONE;
    std::string seenPath;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // State and path are copied before the state is cleared. Clearing it is the receiver's
        // part in ending the drag.
        seenState = g_dragState;
        seenPath = source->DraggedFolderPath();
        g_dragState = DRAG_NONE;
    }
};

struct DragFixture : TreeFixture {
    QWidget window;
    // Owned by the window once the layout takes it in, so it is not deleted here.
    DropPane* pane = new DropPane;
    DragFixture()
    {
        auto* layout = new QHBoxLayout(&window);
        tree.setParent(&window);
        layout->addWidget(&tree);
        layout->addWidget(pane);
        pane->source = &tree;
        pane->setMinimumSize(150, 150);
        window.resize(400, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        CDragRouter::Instance().Register(pane);
        g_hCursorDrag = QCursor(Qt::DragMoveCursor);
        g_dragState = DRAG_NONE;
    }
    ~DragFixture()
    {
        // The router must let go of the pane while it still exists; the window deletes it right
        // after this destructor.
        CDragRouter::Instance().Unregister(pane);
        // The tree is a member of the base class, not a heap object. The window is destroyed
        // before it and would delete it as a child, so the tree has to be taken out first.
        tree.setParent(nullptr);
        g_dragState = DRAG_NONE;
        DropCursorOverride();
    }
    QPoint At(QTreeWidgetItem* item) { return tree.visualItemRect(item).center(); }
    void Press(QTreeWidgetItem* item)
    {
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, At(item));
    }
    // A move with the button held, in the tree's viewport coordinates.
    void MoveHeld(const QPoint& pos)
    {
        // A move is caused by no button, hence NoButton, while the left button is listed as held.
        // Without that the tree would take the move as the end of the drag.
        QMouseEvent move(QEvent::MouseMove, pos, tree.viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
    }
    void Release(const QPoint& pos)
    {
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, pos);
    }
    // A point inside the pane, expressed in the tree's coordinates, because the tree goes on
    // getting the events after the press.
    QPoint OverPane() { return tree.viewport()->mapFromGlobal(pane->mapToGlobal(QPoint(40, 40))); }
};

TEST(FolderTreeDragTest, TheRootCannotBeDragged)
{
    DragFixture f;
    f.Press(f.Root());
    // The same 30 pixels start a drag from a folder in the next test, so it is the root that is
    // refused and not the distance.
    f.MoveHeld(f.At(f.Root()) + QPoint(30, 0));
    EXPECT_EQ(g_dragState, DRAG_NONE);
    EXPECT_EQ(f.tree.DraggedItem(), nullptr);
    f.Release(f.At(f.Root()));
}

TEST(FolderTreeDragTest, DragStartsOnAFolderAndEndsOnAButtonlessMove)
{
    DragFixture f;
    QTreeWidgetItem* pictures = Child(f.Root(), "Pictures");
    f.Press(pictures);
    f.MoveHeld(f.At(pictures) + QPoint(30, 0));
    EXPECT_EQ(g_dragState, DRAG_FOLDER_TREE);
    EXPECT_EQ(f.tree.DraggedFolderPath(), f.folders.Path("pictures").toStdString());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    // Released over the tree: the drag ends there.
    f.Release(f.At(pictures));
    EXPECT_EQ(g_dragState, DRAG_NONE);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    f.Press(pictures);
    f.MoveHeld(f.At(pictures) + QPoint(30, 0));
    ASSERT_EQ(g_dragState, DRAG_FOLDER_TREE);
    // No button is held in this move: the release happened where the tree could not see it, and
    // the tree has to end the drag now.
    QMouseEvent free(QEvent::MouseMove, QPointF(f.At(pictures)), f.tree.viewport()->mapToGlobal(QPointF(f.At(pictures))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.tree.viewport(), &free);
    EXPECT_EQ(g_dragState, DRAG_NONE);
    EXPECT_EQ(f.tree.DraggedItem(), nullptr);
}

TEST(FolderTreeDragTest, ReleaseOverAnotherPaneIsDeliveredThere)
{
    DragFixture f;
    QTreeWidgetItem* empty = Child(f.Root(), "Empty");
    f.Press(empty);
    f.MoveHeld(f.At(empty) + QPoint(30, 0));
    ASSERT_EQ(g_dragState, DRAG_FOLDER_TREE);
    f.MoveHeld(f.OverPane());
    // The move that started the drag was over the tree and does not count here.
    EXPECT_EQ(f.pane->moves, 1);
    f.Release(f.OverPane());
    EXPECT_EQ(f.pane->seenState, DRAG_FOLDER_TREE);
    EXPECT_EQ(f.pane->seenPath, f.folders.Path("empty").toStdString());
    // The pane clears the state but not the cursor, so the override must have been removed on the
    // way.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The tree's selection did not follow the drag.
    EXPECT_EQ(f.tree.currentItem(), empty);
}

}  // namespace
