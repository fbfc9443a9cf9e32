// Album files through the whole editor: where a save after a failed one goes, files dragged in
// from other programs, files that are no album, and export folders typed without a full path.
// Driven by menu clicks, keys and drag events on the real frame.
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolBar>

#include "FrameFixture.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "model/WebsiteProperty.h"
#include "platform/UserFolders.h"
#include "platform/WinConstants.h"

using Kind = ScriptedUiServices::Kind;
using Names = std::vector<std::string>;

namespace {

class EditorFileTest : public FrameTest {
protected:
    // A new folder under the album's root, named by typing.
    void AddFolder(const std::string& name)
    {
        Click(TreeBlankSpot());
        Key(Qt::Key_F, Qt::ControlModifier);
        Type(name);
        Key(Qt::Key_Return);
    }
    // The folders under the root of the album saved in path; "(unreadable)" when it is none.
    static Names SavedFolders(const std::string& path)
    {
        Album album;
        if (!album.LoadAlbum(path))
            return {"(unreadable)"};
        Names names;
        for (TreeItemHandle child : album.Tree().GetChildren(album.Tree().GetRootItem()))
            names.push_back(album.Tree().GetItemText(child));
        return names;
    }
    static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }
    void ChooseRecentFile(const std::string& path)
    {
        for (int i = 0; i < CMainFrame::kRecentFileCount; ++i) {
            if (frame->RecentFiles()[std::size_t(i)] == path) {
                ChooseMenuItem(0, cmd::ID_RECENT_FILE1 + unsigned(i));
                return;
            }
        }
        ADD_FAILURE() << path << " is not a recent file";
    }
};

}  // namespace

// A Save As that fails leaves the album where its title says; a later Yes to a save question
// saves there, or asks for a name when the album has none, whatever way the question came.
class SaveAfterFailedSaveAs : public EditorFileTest {
protected:
    void RunRoutes(bool titled)
    {
        const std::string gone = Home() + "/gone";
        const std::string failed = gone + "/y.www";
        const std::string named = Home() + "/named.www";
        // The ways another album opens, or the album closes, after the save question.
        struct Route {
            const char* name;
            bool editorQuestion; // the editor's own question rather than "Save changes to ...?"
            std::function<void(const std::string& other)> run;
        };
        const Route routes[] = {
            {"recent file", true, [this](const std::string& b) { ChooseRecentFile(b); }},
            {"file list", true,
             [this](const std::string&) {
                 ShowInExplorer(Home());
                 DoubleClick(RowSpot(FileList(), FileRow("b.www")));
             }},
            {"drop on the window", false, [this](const std::string& b) { DropUrls(frame->ToolBar(0), {FileUrl(b)}); }},
            {"File New", false, [this](const std::string&) { ChooseMenuItem(0, cmd::ID_FILE_NEW); }},
            {"closing the window", false, [this](const std::string&) { frame->close(); }},
        };
        for (const Route& route : routes) {
            SCOPED_TRACE(route.name);
            const std::string a3 = MakeAlbum("home/a3.www", "A3");
            const std::string b = MakeAlbum("home/b.www", "B");
            QDir(QString::fromStdString(gone)).removeRecursively();
            QFile::remove(QString::fromStdString(named));
            ASSERT_TRUE(SaveRecentFiles({b, "", "", ""}));
            ASSERT_TRUE(titled ? Start({a3}) : Start());
            AddFolder("Added");

            ui.answerSaveFile(failed);
            ChooseMenuItem(0, cmd::ID_FILE_SAVE_AS);
            ASSERT_EQ(MessageTexts().size(), 1u);
            EXPECT_NE(MessageTexts()[0].find("could not be saved to " + failed), std::string::npos);
            EXPECT_EQ(frame->windowTitle().toStdString(), titled ? "a3.www - !Zentavi" : "Untitled - !Zentavi");
            // The folder can be written now: a save that still went there would succeed.
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(gone)));

            ui.clear();
            ui.answerMessageBox(IDYES);
            ui.answerSaveFile(named);
            route.run(b);
            const std::string question = route.editorQuestion ? "Do you want to save changes to this document?"
                                                              : "Save changes to " + (titled ? a3 : "Untitled") + "?";
            EXPECT_EQ(MessageTexts(), Names{question});
            EXPECT_FALSE(Exists(failed));
            EXPECT_EQ(ui.requestsOf(Kind::SaveFile).size(), titled ? 0u : 1u);
            EXPECT_EQ(SavedFolders(titled ? a3 : named), Names{"Added"});
            Destroy();
            ui.clear();
        }
    }
};

TEST_F(SaveAfterFailedSaveAs, TitledAlbumIsSavedUnderItsTitle)
{
    RunRoutes(true);
}

TEST_F(SaveAfterFailedSaveAs, UntitledAlbumIsGivenAName)
{
    RunRoutes(false);
}

// A file manager that honours "moved" would delete the album it dragged, so the window only
// ever takes a copy: whatever the source proposes, and also when the album does not open.
TEST_F(EditorFileTest, FilesFromAnotherProgramAreTakenAsACopy)
{
    const std::string b = MakeAlbum("home/b.www", "B");
    Create();
    AddFolder("Kept");
    ui.clear();
    struct Case {
        const char* name;
        QWidget* over;
        Qt::DropActions offered;
        int answer; // to the save question
        Qt::DropAction expected;
        const char* caption; // of the album open afterwards
    };
    const Case cases[] = {
        {"a source that can only move", frame->ToolBar(0), Qt::MoveAction, 0, Qt::IgnoreAction, "Index"},
        {"save question cancelled", frame->ToolBar(0), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, IDCANCEL,
         Qt::CopyAction, "Index"},
        {"opened", frame->statusBar(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, IDNO, Qt::CopyAction, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        if (c.answer)
            ui.answerMessageBox(c.answer);
        const DropAnswer answer = DropUrls(c.over, {FileUrl(b)}, c.offered, Qt::ShiftModifier);
        EXPECT_EQ(answer.enter, c.expected);
        EXPECT_EQ(answer.drop, c.expected);
        EXPECT_EQ(RootCaption(), c.caption);
        EXPECT_EQ(MessageTexts().size(), c.answer ? 1u : 0u);
    }
    EXPECT_TRUE(Exists(b));
}

// The reader's own message is the only one; the editor speaks only where the reader said nothing.
TEST_F(EditorFileTest, AFileThatIsNoAlbumIsReportedOnce)
{
    const std::string good = MakeAlbum("home/good.www", "Good");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readerSpeaks; // "Unkown version!"
    };
    QByteArray noise(1 << 20, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((uint32_t(i) * 2654435761u) >> 24);
    const Case cases[] = {
        {"text", "this is not an album\r\n", true},
        {"a page before any folder", "version=3\r\nobject=page\r\n", false},
        {"a cut old album", QByteArray("\x01\x00\x00\x00", 4), false},
        {"no folder, 1 MB of noise", "version=3\r\n" + noise, false},
    };
    const std::string bad = MakeAlbum("home/bad.www", "Bad");
    ASSERT_TRUE(Start({bad}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An album once, so it is a recent file; broken since.
        ui.answerOpenFiles({good});
        ChooseMenuItem(0, cmd::ID_FILE_OPEN);
        ASSERT_EQ(RootCaption(), "Good");
        {
            QFile file(QString::fromStdString(bad));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        const Names expected{c.readerSpeaks ? "Unkown version!" : "Cannot read the album file " + bad + "."};
        ui.clear();
        ChooseRecentFile(bad);
        EXPECT_EQ(MessageTexts(), expected);
        EXPECT_EQ(frame->RecentFiles()[0], good);
        EXPECT_EQ(frame->RecentFiles()[1], "");

        ui.clear();
        ui.answerOpenFiles({bad});
        ChooseMenuItem(0, cmd::ID_FILE_OPEN);
        EXPECT_EQ(MessageTexts(), expected);
        EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - !Zentavi");
        ASSERT_TRUE(MakeAlbum("home/bad.www", "Bad") == bad);
        ui.answerOpenFiles({bad});
        ChooseMenuItem(0, cmd::ID_FILE_OPEN);
        ASSERT_EQ(RootCaption(), "Bad");
    }
}

// A folder typed without its full path goes beside the album (an untitled album: into the
// Pictures folder), never into whatever folder the program was started from; one typed with a
// leading "~/" goes into the home folder. The full path is what the album keeps and what the
// next export proposes.
TEST_F(EditorFileTest, RelativeExportFolderIsTakenFromTheAlbumsFolder)
{
    const std::string trips = MakeFolder("trips");
    const std::string album = MakeAlbum("home/trips/trip.www", "Trip");
    ASSERT_TRUE(Start({album}));
    const struct {
        const char* name;
        const char* typed;
        std::string expected;
    } cases[] = {
        {"titled", "relexport", trips + "/relexport"},
        {"home", "~/web/../tildexport", Home() + "/tildexport"},
        {"untitled", "relexport", UserPicturesFolder() + "/relexport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("untitled")) {
            ui.answerMessageBox(IDNO);
            ChooseMenuItem(0, cmd::ID_FILE_NEW);
        }
        ui.clear();
        ui.answerExportFolder(c.typed);
        ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
        EXPECT_TRUE(Exists(c.expected + "/index.htm"));
        EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation.str(), c.expected);

        ui.clear();
        ui.declineExportFolder();
        ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
        ASSERT_EQ(ui.requestsOf(Kind::ExportFolder).size(), 1u);
        EXPECT_EQ(ui.requestsOf(Kind::ExportFolder)[0].folder, c.expected);
    }
}

// With a settings store that cannot be written, the close tells that this run's settings are
// lost only when it holds one the store does not give back.
TEST_F(EditorFileTest, CloseSpeaksOfLostSettingsOnlyWhenOneChanged)
{
    // The store's folder is a file, so nothing can be written and the defaults are read.
    const std::string blocker = Path("blocker");
    {
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string album = MakeAlbum("home/trip.www", "Trip");
    const Names told{"The settings could not be stored in " + blocker
                     + "/settings.reg.\nChanges made in this run will not be there at the next start."};
    const struct {
        const char* name;
        std::function<void()> change;
        Names expected;
    } cases[] = {
        {"nothing changed", [] {}, {}},
        {"the property area hidden and shown again",
         [this] {
             ChooseMenuItem(3, cmd::ID_VIEW_PROPERTY_PANE);
             ChooseMenuItem(3, cmd::ID_VIEW_PROPERTY_PANE);
         },
         {}},
        {"the property area hidden", [this] { ChooseMenuItem(3, cmd::ID_VIEW_PROPERTY_PANE); }, told},
        {"an album opened",
         [this, album] {
             ui.answerOpenFiles({album});
             ChooseMenuItem(0, cmd::ID_FILE_OPEN);
             ASSERT_EQ(RootCaption(), "Trip");
         },
         told},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create();
        Settings::SetStoreFileOverride(blocker + "/settings.reg");
        c.change();
        ui.clear();
        ASSERT_TRUE(frame->close());
        EXPECT_EQ(MessageTexts(), c.expected);
        Destroy();
        Settings::SetStoreFileOverride(Path("settings.reg"));
    }
}

// A save that fails says why, in the system's words.
TEST_F(EditorFileTest, AFailedSaveGivesTheSystemsReason)
{
    const std::string blocker = Home() + "/blocker";
    {
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Create();
    AddFolder("Kept");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {blocker + "/a.www", "Not a directory"},
        {Home() + "/gone/a.www", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ui.clear();
        ui.answerSaveFile(c.path);
        ChooseMenuItem(0, cmd::ID_FILE_SAVE_AS);
        EXPECT_EQ(MessageTexts(), Names{"The album could not be saved to " + c.path + ": " + c.reason +
                                        ".\nThe file on disk was not changed."});
        EXPECT_TRUE(GetAlbum().IsModified());
    }
}

// Tool buttons and menus take no focus, so a label still being typed in the album list or the
// album tree is open when a file command runs. Each command ends it as Enter does first: the
// typed name is what is saved, or what the save question is about.
TEST_F(EditorFileTest, ANameStillBeingTypedIsSavedByTheFileCommands)
{
    // The album: a folder Family and a link Mom under the root.
    const std::string path = Home() + "/trip.www";
    const auto writeAlbum = [&path] {
        Album album;
        album.NewAlbum();
        album.OnEndLabelEdit(album.NewFolder(), "Family");
        album.Tree().SelectItem(album.Tree().GetRootItem());
        album.NewLink()->m_strCaption = "Mom";
        return album.SaveAlbum(path);
    };
    const std::string other = MakeAlbum("home/other.www", "Other");
    const std::string savedAs = Home() + "/saved-as.www";
    // The root's sub-folders, then its links, as saved.
    const auto saved = [](const std::string& file) {
        Album album;
        Names names;
        if (!album.LoadAlbum(file))
            return Names{"(unreadable)"};
        const AlbumTree& tree = album.Tree();
        for (TreeItemHandle child : tree.GetChildren(tree.GetRootItem()))
            names.push_back(tree.GetFolder(child)->m_strCaption);
        for (const auto& link : tree.GetFolder(tree.GetRootItem())->m_links)
            names.push_back(link->m_strCaption);
        return names;
    };
    const std::string saveChanges = "Save changes to " + path + "?";

    struct Place {
        const char* name;
        std::function<void()> startTyping;
        Names renamed;
    };
    const Place places[] = {
        {"album list row",
         [this] {
             Click(RowSpot(SiteList(), 1));
             Key(Qt::Key_F2);
             ASSERT_TRUE(EditingIn(SiteList()));
         },
         {"Family", "RENAMED"}},
        {"album tree label",
         [this] {
             Click(TreeItemSpot(Tree().GetChildren(Tree().GetRootItem()).front()));
             Key(Qt::Key_F2);
             ASSERT_TRUE(EditingIn(SiteTree()));
         },
         {"RENAMED", "Mom"}},
    };
    struct Command {
        const char* name;
        std::function<void()> run;
        std::string savedTo;
        Names questions;
    };
    const Command commands[] = {
        {"Save button", [this] { ClickToolButton(cmd::ID_FILE_SAVE); }, path, {}},
        {"File Save As",
         [&] {
             ui.answerSaveFile(savedAs);
             ChooseMenuItem(0, cmd::ID_FILE_SAVE_AS);
         },
         savedAs, {}},
        {"File Exit, cancelled and then saved",
         [&] {
             ui.answerMessageBox(IDCANCEL);
             ChooseMenuItem(0, cmd::ID_APP_EXIT);
             // The name typed stays in the album, no longer being edited.
             ASSERT_TRUE(frame->isVisible());
             EXPECT_FALSE(EditingIn(SiteTree()) || EditingIn(SiteList()));
             EXPECT_TRUE(GetAlbum().IsModified());
             ui.answerMessageBox(IDYES);
             // The frame closes: no activation to give back afterwards.
             CMenuXP* menu = OpenMenu(0);
             const QPoint exit = menu->actionGeometry(menu->FindItem(cmd::ID_APP_EXIT)).center();
             QTest::mouseClick(menu, Qt::LeftButton, {}, exit);
             EXPECT_FALSE(frame->isVisible());
         },
         path, {saveChanges, saveChanges}},
        {"File Close",
         [&] {
             ui.answerMessageBox(IDYES);
             ChooseMenuItem(0, cmd::ID_FILE_CLOSE);
         },
         path, {saveChanges}},
        {"File New",
         [&] {
             ui.answerMessageBox(IDYES);
             ClickToolButton(cmd::ID_FILE_NEW);
         },
         path, {saveChanges}},
        {"File Open",
         [&] {
             ui.answerOpenFiles({other});
             ui.answerMessageBox(IDYES);
             ChooseMenuItem(0, cmd::ID_FILE_OPEN);
         },
         path, {saveChanges}},
        {"recent file",
         [&] {
             ui.answerMessageBox(IDYES);
             ChooseRecentFile(other);
         },
         path, {"Do you want to save changes to this document?"}},
        {"album dropped on the window",
         [&] {
             ui.answerMessageBox(IDYES);
             DropUrls(frame->ToolBar(0), {FileUrl(other)});
         },
         path, {saveChanges}},
    };
    for (const Place& place : places) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(place.name) + ", " + command.name);
            ASSERT_TRUE(writeAlbum());
            QFile::remove(QString::fromStdString(savedAs));
            ASSERT_TRUE(SaveRecentFiles({other, "", "", ""}));
            ASSERT_TRUE(Start({path}));
            place.startTyping();
            Type("RENAMED");
            ui.clear();
            command.run();
            EXPECT_EQ(MessageTexts(), command.questions);
            EXPECT_EQ(saved(command.savedTo), place.renamed);
            Destroy();
            ui.clear();
        }
    }
}
