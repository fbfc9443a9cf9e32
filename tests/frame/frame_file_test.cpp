// File commands of the main frame: recent files in the settings store, the save questions,
// and albums that cannot be opened, read or saved.
#include <QCloseEvent>
#include <QFile>

#include "FrameFixture.h"
#include "controls/MenuXP.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrameCommands.h"
#include "platform/WinConstants.h"

using Kind = ScriptedUiServices::Kind;

namespace {
// Gives the texts of the message boxes recorded since the last ui.clear(), in the order shown.
// Other requests, such as the save dialog, are left out, so comparing the whole vector also proves
// that no further box came up.
std::vector<std::string> MessageTexts(const ScriptedUiServices& ui)
{
    std::vector<std::string> texts;
    for (const auto& r : ui.requestsOf(Kind::MessageBox))
        texts.push_back(r.text);
    return texts;
}

// Texts of the recent-file items of the File menu, in menu order.
std::vector<std::string> RecentMenuItems(const CMainFrame& frame)
{
    // Popup 0 is the File menu. The cast gives null for actions of another class, and the
    // inclusive range relies on the four recent-file ids being consecutive.
    std::vector<std::string> texts;
    for (QAction* action : frame.Popup(0)->actions()) {
        auto* item = qobject_cast<CMenuXPItemData*>(action);
        if (item && item->m_nID >= cmd::ID_RECENT_FILE1 && item->m_nID <= cmd::ID_RECENT_FILE4)
            texts.push_back(item->m_strText.toStdString());
    }
    return texts;
}
}  // namespace

// The state checked here is also what later tests expect after a close or a failed read: root
// caption "Index", no path and no modified flag.
TEST_F(FrameTest, StartsWithAnUntitledNewAlbum)
{
    Create();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - !Zentavi");
    EXPECT_EQ(RootCaption(), "Index");
    EXPECT_FALSE(frame->GetAlbum().IsModified());
    EXPECT_TRUE(RecentMenuItems(*frame).empty());
}

TEST_F(FrameTest, RecentFilesMoveUpDropTheFifthAndSurviveARestart)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= 5; ++i)
        paths.push_back(MakeAlbum("a" + std::to_string(i) + ".www", "Album " + std::to_string(i)));
    Create();
    // Leaves a4, a3, a2, a1 in the list, so a2 is entry 3 when it is opened again below.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc->OpenDocumentFile(paths[std::size_t(i)]));
    EXPECT_EQ(RootCaption(), "Album 4");
    EXPECT_EQ(frame->windowTitle().toStdString(), "a4.www - !Zentavi");
    // Entry 3 again: to the top, entries 1 and 2 shift down.
    ASSERT_TRUE(doc->OpenDocumentFile(paths[1]));
    // a2 moves to the front, a4 and a3 shift down, and a1 in entry 4 stays where it was.
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{paths[1], paths[3], paths[2], paths[0]}));
    // The same path in other letters is the same entry.
    QFile::copy(QString::fromStdString(paths[1]), QString::fromStdString(Path("A2.WWW")));
    // This spelling differs in case from both files. The entry must keep the spelling it was first
    // stored with, or the comparison with paths[1] fails.
    frame->AddRecentFile(Path("A2.www"));
    EXPECT_EQ(frame->RecentFiles()[0], paths[1]);
    // A fifth album drops entry 4.
    ASSERT_TRUE(doc->OpenDocumentFile(paths[4]));
    // a5 goes on top and a1, the last entry, is lost.
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{paths[4], paths[1], paths[3], paths[2]}));
    EXPECT_EQ(RecentMenuItems(*frame), std::vector<std::string>(frame->RecentFiles().begin(), frame->RecentFiles().end()));

    // Closing writes the list to the settings store. It is read back through LoadRecentFiles, and
    // the frame object can still be asked for its own list because only Destroy() ends it.
    ASSERT_TRUE(frame->close());
    const RecentFileList stored = LoadRecentFiles();
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.end()),
              std::vector<std::string>(frame->RecentFiles().begin(), frame->RecentFiles().end()));
    // The second frame opens no album, so its entries can only come from the store.
    Destroy();
    Create();
    EXPECT_EQ(frame->RecentFiles()[0], paths[4]);
    EXPECT_EQ(RecentMenuItems(*frame).size(), 4u);
}

// Entry numbers passed to OpenRecentFile count from 1. With b opened last, entry 2 is a.
TEST_F(FrameTest, RecentFileOfAModifiedAlbumAsksFirst)
{
    const std::string a = MakeAlbum("a.www", "First");
    const std::string b = MakeAlbum("b.www", "Second");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(a));
    ASSERT_TRUE(doc->OpenDocumentFile(b));
    // Sets the flag directly, which is enough to bring up the save question without a real edit.
    frame->GetAlbum().SetModified(true);

    // Answers are queued before the command that asks for them. Cancel must leave both the open
    // album and its modified flag alone.
    ui.answerMessageBox(IDCANCEL);
    frame->OpenRecentFile(2);
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{"Do you want to save changes to this document?"});
    EXPECT_EQ(RootCaption(), "Second");
    EXPECT_TRUE(frame->GetAlbum().IsModified());

    ui.clear();
    // No drops the changes, opens a and moves it to the top, so entry 2 is b from here on.
    ui.answerMessageBox(IDNO);
    frame->OpenRecentFile(2);
    EXPECT_EQ(RootCaption(), "First");
    EXPECT_EQ(frame->AlbumPath(), a);
    EXPECT_EQ(frame->RecentFiles()[0], a);
    EXPECT_FALSE(frame->GetAlbum().IsModified());

    // Yes on an album that has no file yet asks for a name; Cancel there keeps the album.
    frame->OnFileClose();
    frame->GetAlbum().SetModified(true);
    ui.clear();
    ui.answerMessageBox(IDYES);
    // No answer is queued for the save dialog, which then counts as cancelled. The open has to
    // stop there, or the unsaved album would be replaced by b.
    frame->OpenRecentFile(2);
    ASSERT_EQ(ui.requestsOf(Kind::SaveFile).size(), 1u);
    EXPECT_EQ(RootCaption(), "Index");
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

TEST_F(FrameTest, NewAsksToSaveAModifiedAlbum)
{
    Create();
    // A caption other than "Index" tells the kept album apart from a fresh one.
    frame->GetAlbum().Tree().GetFolder(frame->GetAlbum().Tree().GetRootItem())->m_strCaption = "Kept";
    frame->GetAlbum().SetModified(true);
    ui.answerMessageBox(IDCANCEL);
    frame->RunCommand(cmd::ID_FILE_NEW);
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(RootCaption(), "Kept");

    // Close discards without a question.
    ui.clear();
    // The album is still modified here, since the cancelled New changed nothing. The check covers
    // requests of every kind, not just message boxes.
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    EXPECT_TRUE(ui.requests().empty());
    EXPECT_EQ(RootCaption(), "Index");
}

TEST_F(FrameTest, AlbumsThatDoNotOpenOrReadAreReported)
{
    const std::string good = MakeAlbum("good.www", "Good");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(good));

    // A missing file: reported, nothing changes.
    EXPECT_FALSE(doc->OpenDocumentFile(Path("missing.www")));
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{"Cannot open file."});
    EXPECT_EQ(RootCaption(), "Good");
    EXPECT_EQ(doc->GetPathName(), good);

    // A file that is no album: reported, a new album that is not tied to the bad file.
    const std::string bad = Path("bad.www");
    {
        // The inner scope closes the file, so its bytes are on disk before the album is opened.
        QFile file(QString::fromStdString(bad));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not an album\r\n");
    }
    ui.clear();
    // The return value is left unchecked; the outcome is judged by the message, the caption and
    // the paths.
    doc->OpenDocumentFile(bad);
    ASSERT_FALSE(ui.requestsOf(Kind::MessageBox).empty());
    EXPECT_NE(MessageTexts(ui).back().find("bad.www"), std::string::npos);
    EXPECT_EQ(RootCaption(), "Index");
    // With no path kept, a later plain save cannot silently overwrite the file that failed to
    // read.
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(frame->AlbumPath(), "");
    // The bad file must not enter the list: good stays first and the second slot stays empty.
    EXPECT_EQ(frame->RecentFiles()[0], good);
    EXPECT_EQ(frame->RecentFiles()[1], "");

    // A recent album that was deleted leaves the list.
    const std::string gone = MakeAlbum("gone.www", "Gone");
    // The file has to open once to become entry 1, ahead of good; only then is it deleted.
    ASSERT_TRUE(doc->OpenDocumentFile(gone));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    frame->OpenRecentFile(1);
    // good moves up into the freed slot. Unused slots hold empty strings, which the menu does not
    // show.
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{good, "", "", ""}));
    EXPECT_EQ(RecentMenuItems(*frame), std::vector<std::string>{good});
}

TEST_F(FrameTest, FailedSaveKeepsTheAlbumModified)
{
    Create();
    frame->GetAlbum().SetModified(true);
    // The parent folder does not exist, so writing fails after the name was chosen. The flag, path
    // and title may change only once the file is written.
    ui.answerSaveFile(Path("no-such-folder/x.www"));
    EXPECT_FALSE(doc->OnFileSaveAs());
    EXPECT_TRUE(frame->GetAlbum().IsModified());
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - !Zentavi");

    ui.answerSaveFile(Path("ok.www"));
    EXPECT_TRUE(doc->OnFileSaveAs());
    EXPECT_FALSE(frame->GetAlbum().IsModified());
    EXPECT_EQ(frame->windowTitle().toStdString(), "ok.www - !Zentavi");
    // Saving does not touch the recent list.
    EXPECT_EQ(frame->RecentFiles()[0], "");
}

// The store must be written before the question, because Cancel ends the close and nothing after
// it would run.
TEST_F(FrameTest, CloseStoresListsBeforeTheSaveQuestion)
{
    const std::string a = MakeAlbum("a.www", "A");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(a));
    // The pane starts visible, so one call hides it. That gives the stored value something to
    // differ from the other two panes.
    frame->OnViewPropertyPane();
    frame->GetAlbum().SetModified(true);
    ui.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(LoadRecentFiles()[0], a);
    const PaneVisibility panes = LoadPaneVisibility();
    EXPECT_TRUE(panes.albumExplorer);
    EXPECT_TRUE(panes.fileExplorer);
    EXPECT_FALSE(panes.propertyWnd);
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}
