// The status bar's lock-key indicators, the keys that move the focus between the panes, and
// where the file dialogs start; driven through real key events on the shown frame.
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "FrameFixture.h"
#include "controls/DragFolderTreeCtrl.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/propform/PropertyFormView.h"
#include "platform/LockKeys.h"
#include "platform/UserFolders.h"

namespace {

class FakeLockKeys : public LockKeySource {
public:
    std::optional<LockKeys> read() override { return state; }
    std::optional<LockKeys> state;
};

}  // namespace

class FrameKeysTest : public FrameTest {
protected:
    void Show()
    {
        Create();
        frame->show();
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // "CAP", "NUM", "SCRL" as shown now, blank ones as "-".
    std::string Indicators() const
    {
        std::string shown;
        for (const char* name : {"indicatore701", "indicatore702", "indicatore703"}) {
            const auto* label = frame->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
            shown += !label ? "?" : label->text().isEmpty() ? "-" : label->text().toStdString();
            shown += ' ';
        }
        return shown;
    }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }

    // The pane that holds the keyboard focus: 0 album tree .. 4 property pane; -1 none. Found
    // through the published pane pointers, while F6 goes by the panes at their places in the
    // splitters: the F6 tests fail when the two disagree.
    static int FocusedPane()
    {
        QWidget* const panes[] = {g_pSiteTreeView, g_pSiteListView, g_pFileTreeView, g_pFileListView,
                                  g_pPropertyFormView};
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 5; ++i) {
            if (focus && panes[i] && (panes[i] == focus || panes[i]->isAncestorOf(focus)))
                return i;
        }
        return -1;
    }

    FakeLockKeys locks;
    ScopedLockKeySource scopedLocks{locks};
};

TEST_F(FrameKeysTest, IndicatorsShowTheLockKeysAndFollowEveryKey)
{
    locks.state = LockKeys{true, false, true};
    Show();
    EXPECT_EQ(Indicators(), "CAP - SCRL ");

    locks.state = LockKeys{false, true, false};
    PressKey(Qt::Key_CapsLock);
    EXPECT_EQ(Indicators(), "- NUM - ");

    // A platform that does not give the state leaves every indicator blank.
    locks.state.reset();
    PressKey(Qt::Key_NumLock);
    EXPECT_EQ(Indicators(), "- - - ");
}

TEST_F(FrameKeysTest, IndicatorsStayBlankWhereTheDesktopCannotBeAsked)
{
    setLockKeySource(nullptr); // the program's own source: offscreen has no keyboard state
    Show();
    EXPECT_EQ(Indicators(), "- - - ");
}

TEST_F(FrameKeysTest, F6AndShiftF6GoRoundTheFivePanesInOrder)
{
    Show();
    ASSERT_EQ(FocusedPane(), 0);
    for (int expected : {1, 2, 3, 4, 0}) {
        PressKey(Qt::Key_F6);
        EXPECT_EQ(FocusedPane(), expected);
    }
    for (int expected : {4, 3, 2, 1, 0}) {
        PressKey(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(FocusedPane(), expected);
    }
}

TEST_F(FrameKeysTest, F6SkipsAHiddenPaneGroup)
{
    Show();
    frame->RunCommand(cmd::ID_VIEW_ALBUM_EXPLORER);
    g_pFileTreeView->FolderTree()->setFocus();
    ASSERT_EQ(FocusedPane(), 2);
    for (int expected : {3, 4, 2}) {
        PressKey(Qt::Key_F6);
        EXPECT_EQ(FocusedPane(), expected);
    }
}

TEST_F(FrameTest, FileDialogsStartInTheFolderOfTheOpenAlbum)
{
    Create();
    const std::string album = MakeAlbum("trip.www", "Trip");
    ASSERT_TRUE(doc->OpenDocumentFile(album));
    const std::string folder = m_dir.path().toStdString();
    EXPECT_EQ(DialogStartPath(), folder);
    EXPECT_EQ(DialogStartPath("Untitled"), Path("Untitled"));
    doc->OnFileNew();
    EXPECT_NE(DialogStartPath(), folder) << "no album open: the user's Pictures or home folder";
}
