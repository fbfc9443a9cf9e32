// The album tree pane alone offscreen: layout, selection, label editing, context menu entries,
// keys, and drags inside the tree. Drops from the file explorer need the frame's wiring and are
// tested on the whole editor (tests/frame).
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/CaptionBar.h"
#include "controls/DragState.h"
#include "controls/MenuXP.h"
#include "editor/albumpanes/SiteTreeView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "model/Album.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// Puts the pane in a shown window, because the tests aim mouse events at item rectangles and need
// a finished layout. Tests change the album through tree() and the view through Qt events, then
// check that the other side followed.
class PaneFixture : public ::testing::Test {
protected:
    // The album gets its root before the pane is built on it. The exposure check uses EXPECT
    // because gtest's fatal ASSERT macros cannot be used in a constructor.
    PaneFixture()
    {
        g_hCursorMove = QCursor(Qt::DragMoveCursor);
        g_hCursorCopy = QCursor(Qt::DragCopyCursor);
        g_hCursorDrag = QCursor(Qt::ForbiddenCursor);
        g_dragState = DRAG_NONE;
        album.NewAlbum();
        root = tree().GetRootItem();
        pane = std::make_unique<CSiteTreeView>(&window, &album);
        layout->addWidget(pane.get());
        window.resize(300, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view = pane->GetTree();
    }
    // The drag state and cursors are globals shared between tests. Resetting them here also covers
    // a test that an ASSERT ended in the middle of a drag.
    ~PaneFixture() override
    {
        g_dragState = DRAG_NONE;
        DropCursorOverride();
    }

    AlbumTree& tree() { return album.Tree(); }
    // Expanding the parent makes the new item visible, so that At can return a usable point for
    // it.
    TreeItemHandle Add(TreeItemHandle parent, const std::string& caption)
    {
        auto folder = std::make_unique<CSiteFolder>();
        folder->m_nId = album.m_nNextFolderId++;
        folder->m_strCaption = caption;
        const TreeItemHandle item = tree().InsertLast(parent, caption, std::move(folder));
        tree().Expand(parent);
        return item;
    }
    // Lists direct children only, in tree order; deeper folders do not appear.
    std::vector<std::string> Labels(TreeItemHandle parent)
    {
        std::vector<std::string> labels;
        for (TreeItemHandle child : tree().GetChildren(parent))
            labels.push_back(tree().GetItemText(child));
        return labels;
    }
    QPoint At(TreeItemHandle item) { return view->ItemRect(item).center(); }
    // QTest::mouseMove takes no modifiers, so a move with Ctrl held needs its own event. The
    // event's button is NoButton because a move changes none, while the held ones are passed in
    // buttons.
    void SendMove(const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, buttons,
                         modifiers);
        QApplication::sendEvent(view->viewport(), &move);
    }
    // Press on one item, move over another with the button held, release there.
    void Drag(TreeItemHandle from, TreeItemHandle to, Qt::KeyboardModifiers atRelease = {})
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At(from));
        // Twelve pixels exceed Qt's default start distance of ten, so this first move turns the
        // press into a drag before the pointer goes to the target.
        SendMove(At(from) + QPoint(0, 12), Qt::LeftButton);
        SendMove(At(to), Qt::LeftButton);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, atRelease, At(to));
    }
    // The menu's entries by command id, separators as 0.
    static std::vector<int> Entries(const CMenuXP& menu)
    {
        std::vector<int> ids;
        for (QAction* action : menu.actions()) {
            auto* item = qobject_cast<CMenuXPItemData*>(action);
            // An action that is not a CMenuXPItemData also yields 0, so in a failing comparison a
            // 0 need not be a separator.
            ids.push_back(item && !item->m_bSeparator ? static_cast<int>(item->m_nID) : 0);
        }
        return ids;
    }

    // Declared first and so destroyed last: the scripted services stay in place while the pane,
    // the window and the album are torn down.
    ScriptedUiServices ui;
    ScopedUiServices scoped{ui};
    Album album;
    QWidget window;
    QHBoxLayout* layout = new QHBoxLayout(&window);
    // The layout makes the pane a child of window, yet the fixture owns it. Being declared after
    // window, it is destroyed first and leaves its parent, so window does not delete it a second
    // time.
    std::unique_ptr<CSiteTreeView> pane;
    CSiteTreeViewInner* view = nullptr;
    TreeItemHandle root;
};

TEST_F(PaneFixture, CaptionOverTheTree)
{
    pane->resize(200, 100);
    // The caption takes the top 18 pixels and the tree the rest: 100 - 18 = 82.
    EXPECT_EQ(pane->GetCaption()->geometry(), QRect(0, 0, 200, 18));
    EXPECT_EQ(view->geometry(), QRect(0, 18, 200, 82));
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(view->currentIndex(), tree().IndexOf(root));
}

TEST_F(PaneFixture, SelectionFollowsBothWays)
{
    const TreeItemHandle a = Add(root, "a");
    const TreeItemHandle b = Add(root, "b");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(b));
    EXPECT_EQ(tree().GetSelectedItem(), b);
    tree().SelectItem(a);
    EXPECT_EQ(view->currentIndex(), tree().IndexOf(a));
    // Deleting the selected folder moves the view with the album.
    tree().DeleteItem(a);
    // The expected item is read from the album, so the test requires agreement without fixing
    // which folder gets selected next.
    EXPECT_EQ(view->currentIndex(), tree().IndexOf(tree().GetSelectedItem()));
}

TEST_F(PaneFixture, NewFolderStartsEditingAndTypedLabelsFollowTheEditRule)
{
    view->setFocus();
    view->NewFolder();
    const TreeItemHandle item = tree().GetSelectedItem();
    ASSERT_NE(item, root);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("New Folder0"));
    // Clears whatever creating the folder did to the flag, so that the checks below measure the
    // label edit alone.
    album.SetModified(false);

    struct Case {
        const char* typed;
        const char* label;
        bool modified;
    };
    // The blank label comes first because the modified flag is not reset between passes: it must
    // leave name and flag alone, while " Trip " is taken with its blanks and sets the flag. The
    // first pass uses the editor that NewFolder opened, the second opens its own.
    for (const Case& c : {Case{"   ", "New Folder0", false}, Case{" Trip ", " Trip ", true}}) {
        if (!editor) {
            view->edit(tree().IndexOf(item));
            editor = view->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
        }
        editor->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes through a queued call; then the closed editor goes.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The line edit has been deleted by now; null makes the next pass open and look up a new
        // one.
        editor = nullptr;
        EXPECT_EQ(tree().GetItemText(item), c.label);
        EXPECT_EQ(tree().GetFolder(item)->m_strCaption, c.label);
        EXPECT_EQ(album.IsModified(), c.modified);
    }
}

TEST_F(PaneFixture, ContextMenuOffersWhatTheItemAllows)
{
    const TreeItemHandle a = Add(root, "a");
    const TreeItemHandle b = Add(root, "b");
    constexpr int kPreview = CSiteTreeViewInner::ID_PREVIEW_SELECTED_FOLDER;
    // The root cannot be cut, copied, deleted or moved, so it offers only the two commands that
    // create something.
    const std::vector<int> rootMenu{ID_NEW_FOLDER, ID_NEW_LINK};
    EXPECT_EQ(Entries(*view->BuildTreeContextMenu(root)), rootMenu);
    const std::vector<int> full{ID_NEW_FOLDER, ID_NEW_LINK, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_DELETE, 0,
                                ID_MOVE_UP, ID_MOVE_DOWN, 0, kPreview};
    EXPECT_EQ(Entries(*view->BuildTreeContextMenu(a)), full);

    tree().SelectItem(a);
    // CopyFolder takes no argument and works on the selected folder, hence the SelectItem before
    // it. Afterwards Paste appears for b and the root but not for a, the copied folder itself.
    view->CopyFolder();
    EXPECT_EQ(Entries(*view->BuildTreeContextMenu(a)), full);
    const std::vector<int> withPaste{ID_NEW_FOLDER, ID_NEW_LINK, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                                     ID_DELETE, 0, ID_MOVE_UP, ID_MOVE_DOWN, 0, kPreview};
    EXPECT_EQ(Entries(*view->BuildTreeContextMenu(b)), withPaste);
    EXPECT_EQ(Entries(*view->BuildTreeContextMenu(root)),
              (std::vector<int>{ID_NEW_FOLDER, ID_NEW_LINK, 0, ID_EDIT_PASTE}));

    // Texts come from the string table; the icons are the frame's (tested on the whole editor).
    const auto menu = view->BuildTreeContextMenu(b);
    const CMenuXPItemData* paste = menu->FindItem(ID_EDIT_PASTE);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->m_strText, QStringLiteral("&Paste\tCtrl+V"));
}

TEST_F(PaneFixture, RightClickOnEmptySpaceChangesNothing)
{
    const TreeItemHandle a = Add(root, "a");
    tree().SelectItem(a);
    // Five pixels above the bottom edge lies well below the two rows of this small tree, so the
    // point hits no item.
    const QPoint below(10, view->viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, view->viewport()->mapToGlobal(below));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_EQ(tree().GetSelectedItem(), a);
}

TEST_F(PaneFixture, CommandsGoToTheFrameAndDeleteKeyAsks)
{
    QSignalSpy commands(view, &CSiteTreeViewInner::commandRequested);
    view->OnCommand(ID_NEW_FOLDER);
    ASSERT_EQ(commands.count(), 1);
    // The id is spelled as a number, so a change to the value of ID_NEW_FOLDER shows up here.
    EXPECT_EQ(commands.at(0).at(0).toInt(), 145);

    const TreeItemHandle a = Add(root, "a");
    tree().SelectItem(a);
    view->setFocus();
    ui.answerMessageBox(IDYES);
    QTest::keyClick(view, Qt::Key_Delete);
    // The handle may still be queried after its folder is gone; IsAlive then reports false.
    EXPECT_FALSE(tree().IsAlive(a));
    ASSERT_EQ(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).size(), 1u);
    // On the root the key does nothing and asks nothing.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).size(), 1u);
}

TEST_F(PaneFixture, DraggingAFolderMovesOrCopiesIt)
{
    const TreeItemHandle a = Add(root, "a");
    const TreeItemHandle b = Add(root, "b");
    Add(a, "inner");

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At(a));
    SendMove(At(a) + QPoint(0, 12), Qt::LeftButton);
    ASSERT_TRUE(album.m_bDragging);
    SendMove(At(b), Qt::LeftButton);
    EXPECT_EQ(album.m_hDropTarget, b);
    EXPECT_EQ(g_hCursorCurrent.get().shape(), Qt::DragMoveCursor);
    // Same spot, now with Ctrl: the cursor follows the modifiers of each move event.
    SendMove(At(b), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(g_hCursorCurrent.get().shape(), Qt::DragCopyCursor);
    // Ctrl with Shift at the release moves.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, At(b));
    // A move inserts the folder anew under b, so the old handle dies even though the label "a"
    // lives on there.
    EXPECT_FALSE(tree().IsAlive(a));
    EXPECT_EQ(Labels(b), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(album.m_bDragging);
    EXPECT_TRUE(album.m_hDropTarget.isNull());
    EXPECT_EQ(tree().GetSelectedItem(), b);

    // Ctrl alone copies.
    const TreeItemHandle c = Add(root, "c");
    // Ctrl is passed only for the release, and the copy is appended after "a" while c stays under
    // the root.
    Drag(c, b, Qt::ControlModifier);
    EXPECT_TRUE(tree().IsAlive(c));
    EXPECT_EQ(Labels(b), (std::vector<std::string>{"a", "c"}));

    // Onto its own parent: a beep and no change.
    ui.clear();
    // The child must be visible to be pressed. Its handle is fetched again because the move above
    // ended the old one.
    view->expand(tree().IndexOf(b));
    const TreeItemHandle movedA = tree().GetChildItem(b);
    Drag(movedA, b);
    // The requests were cleared before this drag, so the single beep belongs to it.
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::Beep).size(), 1u);
    EXPECT_EQ(Labels(b), (std::vector<std::string>{"a", "c"}));
}

TEST_F(PaneFixture, EscEndsTheDragAndALaterReleaseDropsNothing)
{
    const TreeItemHandle a = Add(root, "a");
    const TreeItemHandle b = Add(root, "b");
    view->setFocus();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At(a));
    SendMove(At(a) + QPoint(0, 12), Qt::LeftButton);
    SendMove(At(b), Qt::LeftButton);
    ASSERT_TRUE(album.m_bDragging);
    // Esc ends the drag while the button is still down, so the release that follows must be
    // ignored rather than treated as a drop on b.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(album.m_bDragging);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At(b));
    EXPECT_TRUE(Labels(b).empty());
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"a", "b"}));
}

} // namespace
