// File commands of the main frame: recent files in the settings store, the save questions,
// and albums that cannot be opened, read or saved.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "FrameFixture.h"
#include "controls/ImageButton.h"
#include "controls/MenuXP.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/dialogs/EnvironmentDlg.h"
#include "editor/dialogs/SpinEdit.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/frame/TessavoApp.h"
#include "editor/sheets/OptionPageGeneralPage.h"
#include "editor/sheets/OptionPageSheet.h"
#include "model/EnvSetting.h"
#include "model/SiteFolder.h"
#include "model/WebsiteProperty.h"
#include "platform/WinConstants.h"

using Kind = ScriptedUiServices::Kind;

namespace {
// Texts of the recent-file items of the File menu as they are shown (mnemonic marks taken
// out), in menu order.
std::vector<std::string> RecentMenuItems(const CMainFrame& frame)
{
    std::vector<std::string> texts;
    for (QAction* action : frame.Popup(0)->actions()) {
        // Actions of another type fail the cast and are skipped. The range test relies on the four
        // recent-file ids being consecutive. Where no icon text is set, iconText gives the item's
        // text without its mnemonic mark and with a doubled ampersand as one, so the result can be
        // compared with plain paths.
        auto* item = qobject_cast<CMenuXPItemData*>(action);
        if (item && item->m_nID >= cmd::ID_RECENT_FILE1 && item->m_nID <= cmd::ID_RECENT_FILE4)
            texts.push_back(item->iconText().toStdString());
    }
    return texts;
}

// Counts the links that sit directly in the root folder; links held by folders below it are not
// included.
std::size_t RootLinkCount(CMainFrame& frame)
{
    const AlbumTree& tree = frame.GetAlbum().Tree();
    return tree.GetFolder(tree.GetRootItem())->m_links.size();
}
}  // namespace

TEST_F(FrameTest, StartsWithAnUntitledNewAlbum)
{
    // The start has no arguments and its settings store lies in a new temporary folder, so neither
    // a command-line album nor a stored recent list can get in.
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
    // Opening puts an album on top of the list, so after the loop it reads a4, a3, a2, a1. That
    // makes paths[1], which is a2, entry 3 in the next step.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc->OpenDocumentFile(paths[std::size_t(i)]));
    EXPECT_EQ(RootCaption(), "Album 4");
    EXPECT_EQ(frame->windowTitle().toStdString(), "a4.www - !Zentavi");
    // Entry 3 again: to the top, entries 1 and 2 shift down.
    ASSERT_TRUE(doc->OpenDocumentFile(paths[1]));
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{paths[1], paths[3], paths[2], paths[0]}));
    // A fifth album drops entry 4.
    ASSERT_TRUE(doc->OpenDocumentFile(paths[4]));
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{paths[4], paths[1], paths[3], paths[2]}));
    // File names differ by letter case: the same path in other letters is another album.
    const std::string upper = Path("A5.www");
    // QFile::copy does not overwrite. On a file system that ignores letter case A5.www would
    // already exist, the copy would fail and the test would stop here.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(paths[4]), QString::fromStdString(upper)));
    ASSERT_TRUE(doc->OpenDocumentFile(upper));
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{upper, paths[4], paths[1], paths[3]}));
    EXPECT_EQ(RecentMenuItems(*frame), std::vector<std::string>(frame->RecentFiles().begin(), frame->RecentFiles().end()));

    // The album has no changes, so the close needs no scripted answer. The frame object outlives
    // it, which lets its list be compared with the stored one before Destroy clears the pointer.
    ASSERT_TRUE(frame->close());
    const RecentFileList stored = LoadRecentFiles();
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.end()),
              std::vector<std::string>(frame->RecentFiles().begin(), frame->RecentFiles().end()));
    // A new editor over the same store: the list checked below can only have come from the
    // settings, not from the old frame.
    Destroy();
    Create();
    EXPECT_EQ(frame->RecentFiles()[0], upper);
    EXPECT_EQ(RecentMenuItems(*frame).size(), 4u);
}

TEST_F(FrameTest, RecentFileOfAModifiedAlbumAsksFirst)
{
    const std::string a = MakeAlbum("a.www", "First");
    const std::string b = MakeAlbum("b.www", "Second");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(a));
    ASSERT_TRUE(doc->OpenDocumentFile(b));
    // The flag is set by hand because opening b left the album unmodified, and without changes no
    // question would come.
    frame->GetAlbum().SetModified(true);

    ui.answerMessageBox(IDCANCEL);
    // Entries count from 1. b was opened last and is entry 1, so entry 2 is a.
    frame->OpenRecentFile(2);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Do you want to save changes to this document?"});
    EXPECT_EQ(RootCaption(), "Second");
    EXPECT_TRUE(frame->GetAlbum().IsModified());

    // Drops the requests recorded so far, so that later checks of the message texts and request
    // counts see only what follows.
    ui.clear();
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
    // Only the message box gets an answer. The request for a file name finds none in the script,
    // which here counts as Cancel.
    ui.answerMessageBox(IDYES);
    frame->OpenRecentFile(2);
    ASSERT_EQ(ui.requestsOf(Kind::SaveFile).size(), 1u);
    // Entry 2 is b by now. The caption "Index" of the new album, rather than "Second", shows that
    // b was not loaded.
    EXPECT_EQ(RootCaption(), "Index");
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

TEST_F(FrameTest, NewAndCloseAskToSaveAModifiedAlbum)
{
    Create();
    // The caption is the marker of this album: a new one would read "Index". It is written
    // straight into the model, so the modified flag has to be set separately.
    frame->GetAlbum().Tree().GetFolder(frame->GetAlbum().Tree().GetRootItem())->m_strCaption = "Kept";
    frame->GetAlbum().SetModified(true);
    ui.answerMessageBox(IDCANCEL);
    frame->RunCommand(cmd::ID_FILE_NEW);
    // New and Close name the document in their question, unlike the opening of a recent file,
    // which has a text of its own.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(RootCaption(), "Kept");

    // Close asks the same question. Cancel, a cancelled file name for the untitled album, and a
    // save that fails all keep the album.
    ui.clear();
    ui.answerMessageBox(IDCANCEL);
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to Untitled?"});
    // The second close: Yes to saving, but no file name in the script, so the name request is
    // cancelled.
    ui.answerMessageBox(IDYES);
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    ui.answerMessageBox(IDYES);
    // The third close gets a name in a folder that does not exist, so the file cannot be created
    // and the save fails.
    ui.answerSaveFile(Path("no-such-folder/x.www"));
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    // Two name requests for three closes, since the first one ended at the question itself.
    EXPECT_EQ(ui.requestsOf(Kind::SaveFile).size(), 2u);
    EXPECT_EQ(RootCaption(), "Kept");
    EXPECT_TRUE(frame->GetAlbum().IsModified());

    // Yes with a name saves, then an untitled album starts.
    ui.clear();
    ui.answerMessageBox(IDYES);
    ui.answerSaveFile(Path("kept.www"));
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    EXPECT_EQ(RootCaption(), "Index");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - !Zentavi");
    EXPECT_FALSE(frame->GetAlbum().IsModified());
    // A separate Album reads the file back, so the check covers what reached the disk and not what
    // the frame holds in memory.
    Album saved;
    ASSERT_TRUE(saved.LoadAlbum(Path("kept.www")));
    EXPECT_EQ(saved.Tree().GetFolder(saved.Tree().GetRootItem())->m_strCaption, "Kept");

    // No discards; an album without changes closes without a question.
    frame->GetAlbum().SetModified(true);
    ui.clear();
    ui.answerMessageBox(IDNO);
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    // One request in all: the question, with no file name asked for after No.
    EXPECT_EQ(ui.requests().size(), 1u);
    EXPECT_FALSE(frame->GetAlbum().IsModified());
    ui.clear();
    frame->RunCommand(cmd::ID_FILE_CLOSE);
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(FrameTest, AlbumsThatDoNotOpenOrReadAreReported)
{
    const std::string good = MakeAlbum("good.www", "Good");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(good));

    // A missing file: reported, nothing changes.
    EXPECT_FALSE(doc->OpenDocumentFile(Path("missing.www")));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot open file.\n" + Path("missing.www")});
    EXPECT_EQ(RootCaption(), "Good");
    EXPECT_EQ(doc->GetPathName(), good);

    // A file that is no album: reported, a new album that is not tied to the bad file.
    const std::string bad = Path("bad.www");
    {
        QFile file(QString::fromStdString(bad));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not an album\r\n");
    }
    ui.clear();
    // Unlike the missing file, this one can be opened and fails on its content. By then the good
    // album has been given up, so the frame ends with a new album instead of the previous one.
    doc->OpenDocumentFile(bad);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Unkown version!"});
    EXPECT_EQ(RootCaption(), "Index");
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(frame->AlbumPath(), "");
    // The unreadable file did not enter the list: the good album is still on top and the second
    // entry is empty.
    EXPECT_EQ(frame->RecentFiles()[0], good);
    EXPECT_EQ(frame->RecentFiles()[1], "");

    // A recent album that was deleted leaves the list.
    const std::string gone = MakeAlbum("gone.www", "Gone");
    ASSERT_TRUE(doc->OpenDocumentFile(gone));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    // The deleted album is both the open one and entry 1, with good.www as entry 2. Its removal
    // moves good.www up to the top.
    frame->OpenRecentFile(1);
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{good, "", "", ""}));
    EXPECT_EQ(RecentMenuItems(*frame), std::vector<std::string>{good});
}

TEST_F(FrameTest, FailedSaveKeepsTheAlbumModified)
{
    Create();
    frame->GetAlbum().SetModified(true);
    ui.answerSaveFile(Path("no-such-folder/x.www"));
    // The album has no path yet. A failed save must not give it one, or a later save would go to a
    // file that was never written.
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

TEST_F(FrameTest, CloseStoresListsBeforeTheSaveQuestion)
{
    const std::string a = MakeAlbum("a.www", "A");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(a));
    // Switches the property pane off, so that the stored visibility differs between the panes and
    // a store that was left unwritten would show.
    frame->OnViewPropertyPane();
    frame->GetAlbum().SetModified(true);
    ui.answerMessageBox(IDCANCEL);
    // Cancel refuses the close event, so close returns false and the frame stays open.
    EXPECT_FALSE(frame->close());
    // The list is in the store although the close was cancelled, which shows that storing comes
    // before the question.
    EXPECT_EQ(LoadRecentFiles()[0], a);
    const PaneVisibility panes = LoadPaneVisibility();
    EXPECT_TRUE(panes.albumExplorer);
    EXPECT_TRUE(panes.fileExplorer);
    EXPECT_FALSE(panes.propertyWnd);
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

TEST_F(FrameTest, RecentAlbumThatNoLongerReadsLeavesTheOpenAlbumAsItWas)
{
    const std::string first = MakeAlbum("first.www", "First");
    const std::string second = MakeAlbum("second.www", "Second");
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(first));
    ASSERT_TRUE(doc->OpenDocumentFile(second));
    // The website properties are global and not part of the frame's album object. The title is a
    // marker that would be lost if the failed opening reset or replaced them.
    theWebsiteProperty.m_general.m_szTitle = "My trip";
    frame->GetAlbum().SetModified(true);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(first), QString::fromStdString(Path("moved.www"))));

    ui.clear();
    frame->OpenRecentFile(2);
    // The whole list is compared: the album is modified, yet no save question appears. The file is
    // found unreadable before the user is asked to give up anything.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot read the album file " + first + "."});
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{second, "", "", ""}));
    EXPECT_EQ(RootCaption(), "Second");
    EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "My trip");
    EXPECT_EQ(frame->AlbumPath(), second);
    EXPECT_EQ(doc->GetPathName(), second);
    EXPECT_EQ(frame->windowTitle().toStdString(), "second.www - !Zentavi");
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

TEST_F(FrameTest, StoredRecentListIsPackedAndShowsItsAmpersands)
{
    const std::string rd = MakeAlbum("R&D.www", "R and D");
    const std::string other = MakeAlbum("other.www", "Other");
    // The first entry is too long to be read back.
    ASSERT_TRUE(SaveRecentFiles({std::string(300, 'x'), rd, "", other}));
    Create();
    EXPECT_EQ(frame->RecentFiles(), (CMainFrame::RecentFileArray{rd, other, "", ""}));
    EXPECT_EQ(RecentMenuItems(*frame), (std::vector<std::string>{rd, other}));

    // The number is the place in the packed list: entry 1 is the album that was stored in slot 2.
    frame->OpenRecentFile(1);
    EXPECT_EQ(RootCaption(), "R and D");
    ASSERT_TRUE(frame->close());
    // Closing writes the packed list back, so the gaps are gone from the store too.
    EXPECT_EQ(LoadRecentFiles(), (RecentFileList{rd, other, "", ""}));
}

TEST_F(FrameTest, RelativeAlbumOnTheCommandLineIsOpenedByItsFullPath)
{
    const std::string album = MakeAlbum("cmd.www", "From the command line");
    const std::string relative = QDir::current().relativeFilePath(QString::fromStdString(album)).toStdString();
    // relativeFilePath can return an absolute path, for example for another drive on Windows. The
    // test would then pass without trying a relative one.
    ASSERT_TRUE(QDir::isRelativePath(QString::fromStdString(relative)));
    ASSERT_TRUE(Start({relative}));
    EXPECT_EQ(doc->GetPathName(), album);
    EXPECT_EQ(frame->AlbumPath(), album);
    EXPECT_EQ(frame->RecentFiles()[0], album);
    EXPECT_EQ(frame->windowTitle().toStdString(), "cmd.www - !Zentavi");
}

TEST_F(FrameTest, ToolBarAreaHasNoContextMenu)
{
    Create();
    frame->show();
    for (int n = 0; n < 2; ++n) {
        QToolBar* bar = frame->ToolBar(n);
        bool menuShown = false;
        // Closes a menu that opened, so the test does not wait on it.
        QTimer::singleShot(0, [&menuShown] {
            // A menu run modally would keep sendEvent below from returning. The timer fires inside
            // the menu's own event loop and can close it from there.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        const QPoint at = bar->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &event);
        // Without a menu the timer is still pending. It has to run in this pass, because its
        // callback holds a reference to menuShown, which ends with the loop body.
        QCoreApplication::processEvents();
        EXPECT_FALSE(menuShown) << "tool bar " << n;
        EXPECT_TRUE(bar->isVisible());
    }
}

TEST_F(FrameTest, EnvironmentOkOutdatesTheExportsEvenWhenTheStoreCannotBeWritten)
{
    Create();
    const std::string out = Path("site");
    ui.answerExportFolder(out);
    ui.answerShellOpen(true);
    // Nothing has been exported yet, so the preview first asks for a folder, writes the pages
    // there and then opens them.
    frame->RunCommand(cmd::ID_PREVIEW_WEB_PAGES);
    ASSERT_EQ(ui.requestsOf(Kind::ExportFolder).size(), 1u);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(out + "/index.htm")));
    // Up to date: a preview opens the pages without exporting.
    ui.clear();
    ui.answerShellOpen(true);
    frame->RunCommand(cmd::ID_PREVIEW_WEB_PAGES);
    ASSERT_TRUE(ui.requestsOf(Kind::ExportFolder).empty());

    // The store's folder is a file, so nothing can be written.
    const std::string blocker = Path("blocker");
    {
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Settings::SetStoreFileOverride(blocker + "/settings.reg");
    // Set up before the command, since RunCommand does not return until the modal dialog closes.
    // The zero timer fires in the dialog's event loop.
    AnswerNextDialog<CEnvironmentDlg>([](CEnvironmentDlg& dialog) {
        dialog.ThumbMaxXEdit()->Edit()->setText("90");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    frame->RunCommand(cmd::ID_ENVIRONMENT);
    EXPECT_EQ(theEnvSetting.m_nThumbMaxX, 90) << "in effect for this run";

    ui.clear();
    // Declining still records the request, which is enough to show that the changed setting made
    // the earlier export outdated.
    ui.declineExportFolder();
    ui.answerShellOpen(true);
    frame->RunCommand(cmd::ID_PREVIEW_WEB_PAGES);
    EXPECT_EQ(ui.requestsOf(Kind::ExportFolder).size(), 1u) << "the pages are exported again";
    // theEnvSetting is global and TearDown does not reset it, so the 90 would carry over into
    // later tests.
    theEnvSetting = CEnvSetting();
}

TEST_F(FrameTest, WebsitePropertiesCancelUndoesTheEditsAndOkMarksTheAlbumModified)
{
    Create();
    CWebsiteProperty before;
    before.CopyFrom(theWebsiteProperty);
    // Builds the dialog answer for OK or Cancel. The inner lambda takes ok by value because it
    // runs from a timer, after this call has returned.
    const auto typeTitleThen = [](bool ok) {
        return [ok](COptionPageSheet& sheet) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
            QLineEdit* title = sheet.GeneralPage()->TitleEdit();
            title->setFocus();
            QTest::keyClicks(title, "Cancelled or not");
            sheet.GeneralPage()->ForeverBox()->click();
            // The cast gives both branches of the conditional the common type QWidget*.
            QTest::mouseClick(ok ? static_cast<QWidget*>(sheet.OkButton()) : sheet.CancelButton(), Qt::LeftButton);
        };
    };
    AnswerNextDialog<COptionPageSheet>(typeTitleThen(false));
    frame->RunCommand(cmd::ID_WEBSITE_PROPERTIES);
    // Compares the whole property set with the copy taken before, so the edited title and the
    // sound loop both have to be back.
    EXPECT_TRUE(theWebsiteProperty == before);
    EXPECT_FALSE(frame->GetAlbum().IsModified());

    AnswerNextDialog<COptionPageSheet>(typeTitleThen(true));
    frame->RunCommand(cmd::ID_WEBSITE_PROPERTIES);
    EXPECT_EQ(theWebsiteProperty.m_general.m_szTitle, "Cancelled or not");
    EXPECT_NE(theWebsiteProperty.m_general.m_nBgSoundLoop, before.m_general.m_nBgSoundLoop);
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

TEST_F(FrameTest, ImportFilesTakesTheChosenFilesWithinTheNameBuffer)
{
    Create();
    const std::string a = Path("a.jpg");
    const std::string b = Path("b.htm");
    for (const std::string& file : {a, b}) {
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    ui.answerOpenFiles({a, b});
    frame->RunCommand(cmd::ID_IMPORT_FILES);
    const auto asked = ui.requestsOf(Kind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].multiple);
    EXPECT_EQ(asked[0].extension, "www");
    EXPECT_EQ(RootLinkCount(*frame), 2u);
    // The import must leave the list repainting and the wait cursor fully released, whatever it
    // switched while it worked.
    EXPECT_TRUE(g_pSiteListView->updatesEnabled());
    EXPECT_EQ(ui.waitCursorDepth(), 0);

    // The dialog's buffer of 102400 bytes holds the folder and each name, each with its zero
    // byte, and one closing zero byte. Names that fill it exactly are taken (the missing files
    // are skipped by the import); one byte more is refused.
    const std::string folder = m_dir.path().toStdString();
    const auto selection = [&folder](std::size_t extra) {
        std::vector<std::string> files;
        // Room left for the file names: the buffer less the closing zero byte and the folder with
        // its own zero byte. A folder path of 20 characters leaves 102400 - 1 - 21 = 102378.
        std::size_t left = 102400 - 1 - (folder.size() + 1);
        // A long name takes 199 + 4 characters and a zero byte, 204 in all. Stopping below 206
        // leaves from 2 to 205 bytes, so the last name has at least one character. From 102378,
        // 501 names leave 174.
        while (left >= 204 + 2) {
            files.push_back(folder + "/" + std::string(199, 'n') + ".jpg");
            left -= 204;
        }
        // The last name fills the rest: with 174 bytes left it has 173 characters and its zero
        // byte, 102400 in total. An extra of 1 makes it 102401.
        files.push_back(folder + "/" + std::string(left - 1 + extra, 'z'));
        return files;
    };
    for (const std::size_t extra : {0u, 1u}) {
        ui.clear();
        ui.answerOpenFiles(selection(extra));
        frame->RunCommand(cmd::ID_IMPORT_FILES);
        EXPECT_EQ(MessageTexts(), extra == 0 ? std::vector<std::string>{}
                                               : std::vector<std::string>{"Too many files were selected!"});
        // The count stays at 2 in both rounds, once because the named files do not exist and once
        // because the selection is refused.
        EXPECT_EQ(RootLinkCount(*frame), 2u);
        EXPECT_TRUE(g_pSiteListView->updatesEnabled());
    }
}

// Settings that cannot be stored are in effect for the run, and the user is told once per run.
TEST_F(FrameTest, SettingsThatCannotBeStoredAreReportedOncePerRun)
{
    // The store's folder is a file, so nothing can be written.
    const std::string blocker = Path("blocker");
    {
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::vector<std::string> told{"The settings could not be stored in " + blocker
                                        + "/settings.reg.\nChanges made in this run will not be there at the next start."};
    // Goes through the Options menu as a user would. The answer is set up first because the menu
    // click does not return while the dialog is open.
    const auto environmentOk = [this] {
        AnswerNextDialog<CEnvironmentDlg>([](CEnvironmentDlg& dialog) {
            dialog.ThumbMaxXEdit()->Edit()->setText("90");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        ChooseMenuItem(4, cmd::ID_ENVIRONMENT);
    };
    for (const bool environment : {true, false}) {
        SCOPED_TRACE(environment ? "Environment, then close" : "close only");
        Create();
        // Set only after Create: the start itself writes a setting and expects that to succeed,
        // which it could not do with this store.
        Settings::SetStoreFileOverride(blocker + "/settings.reg");
        ui.clear();
        if (environment) {
            environmentOk();
            EXPECT_EQ(MessageTexts(), told);
            // The second OK cannot be stored either, but the user has been told in this run. The
            // check after the close still expects a single message.
            environmentOk();
        }
        ASSERT_TRUE(frame->close());
        // A close that changed no setting loses nothing.
        EXPECT_EQ(MessageTexts(), environment ? told : std::vector<std::string>{});
        Destroy();
        // Back to a store that can be written, which the Create of the next round needs. The new
        // start also counts as a new run.
        Settings::SetStoreFileOverride(Path("settings.reg"));
    }
    // The value typed in the dialog lives in a global that outlasts the fixture, so the defaults
    // are put back for the tests that follow.
    theEnvSetting = CEnvSetting();
}
