/*
 * Runs CFileListView against a real temporary folder and checks what it lists, sorts, opens and
 * draws. The fixture writes the files and fills the list before a test body starts, so the tests
 * share one starting point: seven rows in ascending name order. A sort or a refill can move rows,
 * so tests look a row up again by name afterwards. Tests that open rows call RecordPreviews first;
 * it diverts previews and desktop calls into fixture members, and the test reads there what the
 * list asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

#include <QDir>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTemporaryDir>

#include "ListFixtures.h"
#include "editor/explorer/FileListView.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"

namespace {

class FileListTest : public ::testing::Test {
protected:
    // The entries are chosen as cases: 1025 and 2048 bytes show as 1 KB and 2 KB, noext is the one
    // empty file and has no extension, and broken.png has a picture's name but only filler bytes.
    // An entry added here changes the name lists and row counts the tests expect.
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without
        // its folder.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        QDir(folder).mkdir("sub");
        picture = WritePicture(folder, "A.jpg", 200, 100);
        WriteBytes(folder, "b.txt", 1025);
        WriteBytes(folder, "c.txt", 2048);
        WriteBytes(folder, "noext", 0);
        WriteBytes(folder, "broken.png", 40);
        WriteBytes(folder, ".hidden", 10);
        list.FillFromFolder(Local(folder), QPersistentModelIndex());
    }

    // Nothing may reach the desktop's opener, whatever the list does with a row (ui answers);
    // the pane alone: its own modal preview runner is replaced by one that records what it
    // would show, so no dialog opens.
    void RecordPreviews()
    {
        // Held in a member so that the scripted services stay in place until the test ends, not
        // just until this method returns.
        scope = std::make_unique<ScopedUiServices>(ui);
        list.m_runPreview = [this](const std::vector<std::string>& l, int s, QWidget*) {
            shown = l;
            start = s;
        };
    }
    ScriptedUiServices ui;
    std::unique_ptr<ScopedUiServices> scope;
    std::vector<std::string> shown;
    // -1 means that no preview was asked for; a recorded start is an index into shown.
    int start = -1;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(list.GetItemText(row, 0).toStdString());
        return names;
    }

    // Compares names exactly, case and trailing blanks included, and gives -1 when no row matches.
    // The number is good only until the next sort or refill.
    int RowOf(const std::string& name) const
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0).toStdString() == name)
                return row;
        return -1;
    }

    QTemporaryDir dir;
    QString folder;
    std::string picture;
    // Declared last, so it is destroyed first: the members its preview runner writes to, the
    // scripted services and the folder on disk all outlive it.
    CFileListView list{nullptr, nullptr};
};

using NameList = std::vector<std::string>;

}  // namespace

TEST_F(FileListTest, ListsEntriesFoldersFirstByNameWithTheirColumns)
{
    // By name alone "sub" would come last; it leads because folders go before files. The dot file
    // is listed like the others.
    EXPECT_EQ(Names(), (NameList{"sub", ".hidden", "A.jpg", "b.txt", "broken.png", "c.txt", "noext"}));
    const int b = RowOf("b.txt");
    // 1025 / 1024 is cut to 1, not rounded up to 2.
    EXPECT_EQ(list.GetItemText(b, 1).toStdString(), "1 KB");
    EXPECT_EQ(list.GetItemText(b, 2).toStdString(), "TXT file");
    // The time depends on when the test runs, so only its presence can be checked.
    EXPECT_FALSE(list.GetItemText(b, 3).isEmpty());
    EXPECT_EQ(list.GetItemText(RowOf("noext"), 1).toStdString(), "0 KB");
    EXPECT_EQ(list.GetItemText(RowOf("noext"), 2).toStdString(), " ");
    const int sub = RowOf("sub");
    EXPECT_EQ(list.GetItemText(sub, 1).toStdString(), "");
    EXPECT_EQ(list.GetItemText(sub, 2).toStdString(), "Folder");
    ASSERT_NE(list.Record(sub), nullptr);
    EXPECT_TRUE(list.Record(sub)->IsFolder());
    EXPECT_EQ(list.Record(sub)->m_strPath, Local(QDir(folder).filePath("sub")));
    // One icon per extension, in both lists: the text files share theirs.
    EXPECT_FALSE(list.SmallIcons().Get(list.GetItemImage(sub)).isNull());
    EXPECT_FALSE(list.LargeIcons().Get(list.GetItemImage(sub)).isNull());
    EXPECT_EQ(list.GetItemImage(RowOf("b.txt")), list.GetItemImage(RowOf("c.txt")));
    // Images 0 and 1 are the stock folder and file icons, so an icon fetched for an extension
    // starts at 2.
    EXPECT_GE(list.GetItemImage(RowOf("b.txt")), 2);
}

// One direction is shared by all the columns and flips on each click. The four clicks here
// therefore sort ascending, descending, ascending, descending, though they fall on columns 1, 1, 0
// and 2.
TEST_F(FileListTest, ColumnClicksAlternateTheDirectionWhateverTheColumn)
{
    // Reads the sizes back from the shown text in row order; strtol stops at the blank, so "2 KB"
    // gives 2. Folders are left out because their size text is empty and would count as 0.
    auto sizes = [&] {
        std::vector<long> kb;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (!list.Record(row)->IsFolder())
                kb.push_back(std::strtol(list.GetItemText(row, 1).toStdString().c_str(), nullptr, 10));
        return kb;
    };
    list.OnColumnClick(1);
    EXPECT_EQ(Names().front(), "sub");
    auto up = sizes();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    // noext is the only file of 0 KB, so it has no tie for the first place after the folder.
    // Several others share 1 KB, and their order among themselves is not checked.
    EXPECT_EQ(Names()[1], "noext");

    list.OnColumnClick(1);
    // Descending reverses the folder rule too: folders now come after the files.
    EXPECT_EQ(Names().back(), "sub");
    auto down = sizes();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));

    list.OnColumnClick(0);
    EXPECT_EQ(Names(), (NameList{"sub", ".hidden", "A.jpg", "b.txt", "broken.png", "c.txt", "noext"}));

    // Type, descending now: files by type from the end, the extension-less one last among them.
    list.OnColumnClick(2);
    EXPECT_EQ(Names()[Names().size() - 2], "noext");
    EXPECT_EQ(Names().back(), "sub");
}

TEST_F(FileListTest, SelectionSurvivesASort)
{
    // The two clicks below end in descending name order, which takes c.txt from row 5 to row 1. A
    // selection kept by row number would then point at another file.
    list.SetItemSelected(RowOf("c.txt"), true);
    list.SetFocusedRow(RowOf("c.txt"));
    list.OnColumnClick(0);
    list.OnColumnClick(0);
    ASSERT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetItemText(list.GetFirstSelectedRow(), 0).toStdString(), "c.txt");
    // The current row goes with it.
    EXPECT_EQ(list.ReportView()->selectionModel()->currentIndex().row(), list.GetFirstSelectedRow());
}

TEST_F(FileListTest, DoubleClicksPreviewPicturesOpenAlbumsAndShellOpenTheRest)
{
    RecordPreviews();
    // The preview gets every picture in the list, not just the opened one, and starts at the
    // opened one: A.jpg is 0 and broken.png is 1. A name with a picture's extension is enough,
    // since the file is not readable as one.
    list.SetItemSelected(RowOf("broken.png"), true);
    list.OpenRow(RowOf("broken.png"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], picture);
    EXPECT_EQ(start, 1);
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).empty());

    // The answers are scripted before the row is opened: the refused open leads straight to a
    // message box, which needs its own answer.
    ui.answerShellOpen(false);
    ui.answerMessageBox(IDOK);
    list.OpenRow(RowOf("b.txt"));
    auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot open file.");
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).at(0).text, Local(QDir(folder).filePath("b.txt")));

    // The file is written after the first fill, so it has no row until the list is filled again.
    // The mixed case shows that the album extension is matched without regard to case.
    WriteBytes(folder, "Other.WWW", 10);
    list.Refresh(); // no tree item: nothing to refill from
    list.FillFromFolder(Local(folder), QPersistentModelIndex());
    QSignalSpy open(&list, &CFileListView::openAlbumFile);
    list.OpenRow(RowOf("Other.WWW"));
    ASSERT_EQ(open.size(), 1);
}

// Unlike the test before, this one sends real mouse events, so the path from the viewport to the
// opening of a row is covered as well.
TEST_F(FileListTest, DoubleClickUsesTheEntryAsItIsAndPreviewsPicturesOnly)
{
    // A folder named like a picture, and two files whose names differ by a trailing blank.
    ASSERT_TRUE(QDir(folder).mkdir("pics.jpg"));
    const std::string spaced = WriteBytes(folder, "notes.txt ", 3);
    WriteBytes(folder, "notes.txt", 3);
    list.FillFromFolder(Local(folder), QPersistentModelIndex());
    list.resize(600, 400);
    list.show();
    // The window has to be laid out and on screen before visualRect gives a place that can be
    // clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // As the window system delivers a double-click: a click, then the double-click and its release.
    auto doubleClick = [&](const std::string& name) {
        QWidget* viewport = list.ReportView()->viewport();
        // visualRect answers in viewport coordinates, so the events go to the viewport and not to
        // the tree view itself.
        const QPoint at = list.ReportView()->visualRect(list.Model()->index(RowOf(name), 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    };
    RecordPreviews();
    doubleClick("A.jpg");
    // pics.jpg is absent although its name ends like a picture's: folders are kept out of the
    // preview list.
    EXPECT_EQ(shown, (NameList{picture, Local(QDir(folder).filePath("broken.png"))}));
    EXPECT_EQ(start, 0);
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).empty());

    ui.answerShellOpen(true);
    doubleClick("notes.txt ");
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    // The path must keep its trailing blank; trimmed, it would name the other file, which also
    // exists.
    EXPECT_EQ(opened[0].text, spaced);
}

TEST_F(FileListTest, ThumbnailsAreMadeLazilyAndShareIconTilesByExtension)
{
    list.SetThumbnailMode(true);
    // Switching the mode only queues the rows; the tiles are made by MakePendingThumbnails, which
    // returns how many it handled.
    EXPECT_EQ(list.PendingThumbnailCount(), list.GetItemCount());
    EXPECT_EQ(list.MakePendingThumbnails(false), list.GetItemCount());
    EXPECT_EQ(list.PendingThumbnailCount(), 0);

    EXPECT_EQ(list.GetItemImage(RowOf("broken.png")), 1); // unreadable picture: generic tile
    EXPECT_EQ(list.GetItemImage(RowOf("b.txt")), list.GetItemImage(RowOf("c.txt")));
    const int tile = list.GetItemImage(RowOf("A.jpg"));
    ASSERT_GE(tile, 2);
    // 200 x 100 becomes 80 x 40 at (0, 20).
    QImage image = list.Thumbnails().Get(tile).toImage();
    // The picture is centred in a square tile: (80 - 40) / 2 = 20, so it covers rows 20 to 59 and
    // leaves white at rows 10 and 70.
    ASSERT_EQ(image.size(), QSize(80, 80));
    EXPECT_EQ(QColor(image.pixel(40, 10)), QColor(Qt::white));
    // JPEG is lossy, so the red is tested against bounds instead of an exact value.
    EXPECT_GT(QColor(image.pixel(40, 40)).red(), 200);
    EXPECT_LT(QColor(image.pixel(40, 40)).green(), 60);
    EXPECT_EQ(QColor(image.pixel(40, 70)), QColor(Qt::white));

    list.SetThumbnailMode(false);
    // Leaving the mode must not leave rows queued, and the rows go back to icon indexes, which
    // belong to a different image list than the tiles.
    EXPECT_EQ(list.PendingThumbnailCount(), 0);
    EXPECT_EQ(list.GetItemImage(RowOf("b.txt")), list.GetItemImage(RowOf("c.txt")));
}

