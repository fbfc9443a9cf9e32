// Drag and drop across the panes of the whole editor, driven by real mouse events on the main
// window (press, moves and release go through the window, so the pane where the button went
// down gets them, as on screen): album rows and tree folders moved or copied, explorer files
// and folders imported, drags that end leaving nothing behind for the next drag or click, and
// the clicks and double-clicks that must stay what they are beside them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "FrameFixture.h"
#include "QtPrinters.h"
#include "controls/ExportFolderDlg.h"
#include "controls/DragFolderTreeCtrl.h"
#include "controls/DragState.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/propform/FilePropDlg.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/PropertyFormView.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

namespace {

using Names = std::vector<std::string>;

// A message box that stays open, as a real one does, longer than a double-click takes.
class LingeringMessageBox : public ScriptedUiServices {
public:
    int messageBox(const std::string& text, const std::string& title, unsigned type) override
    {
        QTest::qWait(2 * QApplication::doubleClickInterval());
        return ScriptedUiServices::messageBox(text, title, type);
    }
};

class EditorDragTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The explorer's "Home" (the fixture's home folder) holds pics/ with two pictures, and c.jpg.
        m_home = QString::fromStdString(Home());
        ASSERT_TRUE(QDir().mkpath(m_home + "/pics"));
        for (const char* name : {"/pics/a.jpg", "/pics/b.jpg", "/c.jpg"}) {
            QFile file(m_home + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The editor on an album "Index" with the folders Family and Trip and the links Mom, Dad
    // and Notes (to a document that is missing), shown on screen.
    void Open()
    {
        Album album;
        album.NewAlbum();
        for (const char* name : {"Family", "Trip"}) {
            album.Tree().SelectItem(album.Tree().GetRootItem());
            album.OnEndLabelEdit(album.NewFolder(), name);
        }
        album.Tree().SelectItem(album.Tree().GetRootItem());
        for (const char* name : {"Mom", "Dad", "Notes"})
            album.NewLink()->m_strCaption = name;
        album.GetSelectedFolder()->m_links.back()->m_strUrl = Path("notes.txt");
        const std::string path = Path("trip.www");
        ASSERT_TRUE(album.SaveAlbum(path));

        Create();
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        frame->resize(1200, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*frame));
        // The file list shows Home, and the folder tree its sub-folders.
        Click(FolderPane(), FolderAt(HomeItem()));
        HomeItem()->setExpanded(true);
        ASSERT_EQ(g_pFileListView->CurrentFolder(), QFile::encodeName(m_home).toStdString());
    }

    // ---- the album
    AlbumTree& Tree() { return frame->GetAlbum().Tree(); }
    TreeItemHandle Root() { return Tree().GetRootItem(); }
    TreeItemHandle Child(TreeItemHandle parent, const std::string& label)
    {
        for (TreeItemHandle child : Tree().GetChildren(parent))
            if (Tree().GetItemText(child) == label)
                return child;
        return {};
    }
    TreeItemHandle Folder(const std::string& label) { return Child(Root(), label); }
    Names Labels(TreeItemHandle parent)
    {
        Names labels;
        for (TreeItemHandle child : Tree().GetChildren(parent))
            labels.push_back(Tree().GetItemText(child));
        return labels;
    }
    Names Links(TreeItemHandle item)
    {
        Names captions;
        if (const CSiteFolder* folder = Tree().GetFolder(item))
            for (const auto& link : folder->m_links)
                captions.push_back(link->m_strCaption);
        return captions;
    }

    // ---- places on screen, in the coordinates of the viewport that shows them
    QWidget* TreePane() { return g_pSiteTree->viewport(); }
    QPoint At(TreeItemHandle item) { return g_pSiteTree->ItemRect(item).center(); }
    QWidget* ListPane() { return g_pSiteListView->ReportView()->viewport(); }
    QPoint ListRow(const std::string& text)
    {
        for (int row = 0; row < g_pSiteListView->GetItemCount(); ++row)
            if (g_pSiteListView->GetItemText(row, 0).toStdString() == text)
                return RowCenter(g_pSiteListView->ReportView(), row);
        ADD_FAILURE() << "no album list row " << text;
        return {};
    }
    QPoint BelowListRows()
    {
        QTreeView* view = g_pSiteListView->ReportView();
        const int rows = g_pSiteListView->GetItemCount();
        const QRect last = view->visualRect(view->model()->index(rows - 1, 0));
        return QPoint(last.center().x(), last.bottom() + 3 * last.height());
    }
    QWidget* FilePane() { return g_pFileListView->ReportView()->viewport(); }
    int FileRow(const std::string& name)
    {
        for (int row = 0; row < g_pFileListView->GetItemCount(); ++row)
            if (g_pFileListView->GetItemText(row, 0).toStdString() == name)
                return row;
        ADD_FAILURE() << "no file list row " << name;
        return -1;
    }
    QPoint FileAt(const std::string& name) { return RowCenter(g_pFileListView->ReportView(), FileRow(name)); }
    std::vector<int> SelectedFiles() const { return g_pFileListView->GetSelectedRows(); }
    CDragFolderTreeCtrl* FolderTree() { return g_pFileTreeView->FolderTree(); }
    QWidget* FolderPane() { return FolderTree()->viewport(); }
    QTreeWidgetItem* HomeItem() { return FolderTree()->topLevelItem(0)->child(0); }
    QTreeWidgetItem* PicsItem()
    {
        QTreeWidgetItem* home = HomeItem();
        for (int i = 0; i < home->childCount(); ++i)
            if (home->child(i)->text(0) == QLatin1String("pics"))
                return home->child(i);
        ADD_FAILURE() << "no folder pics under Home";
        return home;
    }
    QPoint FolderAt(QTreeWidgetItem* item) { return FolderTree()->visualItemRect(item).center(); }
    static QPoint RowCenter(QTreeView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

    // ---- the mouse, through the main window
    QPoint InWindow(QWidget* pane, const QPoint& pos) { return pane->mapTo(&*frame, pos); }
    void Press(QWidget* pane, const QPoint& pos, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(frame->windowHandle(), Qt::LeftButton, keys, InWindow(pane, pos));
    }
    void MoveTo(QWidget* pane, const QPoint& pos, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseEvent(QTest::MouseMove, frame->windowHandle(), Qt::NoButton, keys, InWindow(pane, pos));
    }
    void Release(QWidget* pane, const QPoint& pos, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseRelease(frame->windowHandle(), Qt::LeftButton, keys, InWindow(pane, pos));
    }
    void Click(QWidget* pane, const QPoint& pos, Qt::KeyboardModifiers keys = {})
    {
        Press(pane, pos, keys);
        Release(pane, pos, keys);
    }
    // Press, a first small move as a hand makes, a move past the drag distance, the moves over
    // the panes on the way, and the release over the last of them.
    void Drag(QWidget* from, const QPoint& fromPos, const std::vector<std::pair<QWidget*, QPoint>>& path,
              Qt::KeyboardModifiers atRelease = {})
    {
        Press(from, fromPos);
        MoveTo(from, fromPos + QPoint(2, 0));
        MoveTo(from, fromPos + QPoint(QApplication::startDragDistance() + 6, 0));
        for (const auto& [pane, pos] : path)
            MoveTo(pane, pos, atRelease);
        Release(path.back().first, path.back().second, atRelease);
    }
    void Drag(QWidget* from, const QPoint& fromPos, QWidget* to, const QPoint& toPos,
              Qt::KeyboardModifiers atRelease = {})
    {
        Drag(from, fromPos, {{to, toPos}}, atRelease);
    }
    // No drag is left under way.
    void ExpectNoDrag()
    {
        EXPECT_FALSE(frame->GetAlbum().m_bDragging);
        EXPECT_EQ(g_dragState, DRAG_NONE);
    }
    int Beeps() const { return static_cast<int>(ui.requestsOf(ScriptedUiServices::Kind::Beep).size()); }
    // The album tree as the screen shows it once the pending paints are done.
    QImage TreeOnScreen()
    {
        QTest::qWait(50);
        const QRect rect(TreePane()->mapTo(&*frame, QPoint()), TreePane()->size());
        return frame->screen()->grabWindow(frame->winId(), rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    }

    QString m_home;
};

TEST_F(EditorDragTest, LinkRowDraggedOntoATreeFolderMovesAndWithCtrlCopies)
{
    Open();
    Drag(ListPane(), ListRow("Dad"), TreePane(), At(Folder("Trip")));
    EXPECT_EQ(Links(Folder("Trip")), (Names{"Dad"}));
    EXPECT_EQ(Links(Root()), (Names{"Mom", "Notes"}));
    EXPECT_TRUE(frame->GetAlbum().IsModified());
    ExpectNoDrag();

    Click(TreePane(), At(Root()));
    Drag(ListPane(), ListRow("Mom"), TreePane(), At(Folder("Family")), Qt::ControlModifier);
    EXPECT_EQ(Links(Folder("Family")), (Names{"Mom"}));
    EXPECT_EQ(Links(Root()), (Names{"Mom", "Notes"}));
    ExpectNoDrag();

    // Onto the folder they are in: they would stay where they are, so it beeps.
    Click(TreePane(), At(Root()));
    const int beeps = Beeps();
    Drag(ListPane(), ListRow("Notes"), TreePane(), At(Root()));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Links(Root()), (Names{"Mom", "Notes"}));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, RowsDroppedOnAListFolderRowMoveIntoThatFolder)
{
    Open();
    // Two link rows: the press on a selected row keeps both selected for the drag.
    Click(ListPane(), ListRow("Mom"));
    Click(ListPane(), ListRow("Notes"), Qt::ControlModifier);
    Drag(ListPane(), ListRow("Notes"), ListPane(), ListRow("Family"));
    EXPECT_EQ(Links(Folder("Family")), (Names{"Mom", "Notes"}));
    EXPECT_EQ(Links(Root()), (Names{"Dad"}));
    EXPECT_EQ(Tree().GetSelectedItem(), Folder("Family"));
    ExpectNoDrag();

    // A folder row onto another folder row moves the folder; onto its own row it beeps.
    Click(TreePane(), At(Root()));
    Drag(ListPane(), ListRow("Trip"), ListPane(), ListRow("Family"));
    EXPECT_EQ(Labels(Folder("Family")), (Names{"Trip"}));
    EXPECT_EQ(Labels(Root()), (Names{"Family"}));
    Click(TreePane(), At(Root()));
    const int beeps = Beeps();
    Drag(ListPane(), ListRow("Family"), ListPane(), ListRow("Family") + QPoint(0, 1));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Labels(Root()), (Names{"Family"}));
    EXPECT_EQ(Labels(Folder("Family")), (Names{"Trip"}));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, FileFromTheFileListIsImportedOnAListFolderRowAndOnTheList)
{
    Open();
    Drag(FilePane(), FileAt("c.jpg"), ListPane(), ListRow("Family"));
    EXPECT_EQ(Links(Folder("Family")), (Names{"c.jpg"}));
    EXPECT_EQ(Tree().GetSelectedItem(), Folder("Family"));
    ExpectNoDrag();

    // Below the rows: into the folder the list shows.
    Drag(FilePane(), FileAt("c.jpg"), ListPane(), BelowListRows());
    EXPECT_EQ(Links(Folder("Family")), (Names{"c.jpg", "c.jpg"}));
    EXPECT_EQ(Links(Root()), (Names{"Mom", "Dad", "Notes"}));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, ExplorerFolderDroppedOnTheListBecomesASubFolder)
{
    Open();
    Drag(FolderPane(), FolderAt(PicsItem()), ListPane(), ListRow("Trip"));
    ASSERT_EQ(Labels(Folder("Trip")), (Names{"pics"}));
    EXPECT_EQ(Links(Child(Folder("Trip"), "pics")), (Names{"a.jpg", "b.jpg"}));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, AnAlbumDragReleasedOverTheExplorerIsNotReplayedByALaterFileDrag)
{
    Open();
    Drag(TreePane(), At(Folder("Trip")), FilePane(), FileAt("c.jpg"));
    ExpectNoDrag();
    EXPECT_EQ(Labels(Root()), (Names{"Family", "Trip"}));

    Drag(FilePane(), FileAt("c.jpg"), TreePane(), At(Folder("Family")));
    EXPECT_EQ(Links(Folder("Family")), (Names{"c.jpg"}));
    EXPECT_TRUE(Labels(Folder("Family")).empty());
    EXPECT_EQ(Labels(Root()), (Names{"Family", "Trip"}));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, AnAlbumDragCrossingTheExplorerLeavesItsSelection)
{
    Open();
    Click(FilePane(), FileAt("c.jpg"));
    const std::vector<int> files = SelectedFiles();
    QTreeWidgetItem* folder = FolderTree()->currentItem();
    ASSERT_EQ(folder, HomeItem());

    // Across both explorer panes and back onto Family: a move.
    Drag(TreePane(), At(Folder("Trip")),
         {{FolderPane(), FolderAt(PicsItem())},
          {FolderPane(), FolderAt(FolderTree()->topLevelItem(0))},
          {FilePane(), FileAt("pics")},
          {FilePane(), FileAt("c.jpg")},
          {TreePane(), At(Folder("Family"))}});
    EXPECT_EQ(Labels(Folder("Family")), (Names{"Trip"}));
    EXPECT_EQ(FolderTree()->currentItem(), folder);
    EXPECT_EQ(SelectedFiles(), files);
    ExpectNoDrag();

    // Released over either explorer pane: nothing is dropped, nothing there changes.
    for (const auto& [pane, pos] : {std::pair{FolderPane(), FolderAt(PicsItem())}, std::pair{FilePane(), FileAt("pics")}}) {
        Drag(TreePane(), At(Folder("Family")), pane, pos);
        EXPECT_EQ(Labels(Root()), (Names{"Family"}));
        EXPECT_EQ(FolderTree()->currentItem(), folder);
        EXPECT_EQ(SelectedFiles(), files);
        EXPECT_EQ(g_pFileListView->CurrentFolder(), QFile::encodeName(m_home).toStdString());
        ExpectNoDrag();
    }
}

TEST_F(EditorDragTest, TheClickAfterADragToAnotherPaneIsNotLost)
{
    Open();
    // From the file list: the next click selects exactly the clicked row.
    Click(FilePane(), FileAt("c.jpg"));
    Drag(FilePane(), FileAt("c.jpg"), TreePane(), At(Folder("Family")));
    ASSERT_EQ(Links(Folder("Family")), (Names{"c.jpg"}));
    Click(FilePane(), FileAt("pics"));
    EXPECT_EQ(SelectedFiles(), (std::vector<int>{FileRow("pics")}));

    // From the folder tree: the next click opens the clicked folder in the file list.
    Drag(FolderPane(), FolderAt(PicsItem()), TreePane(), At(Folder("Trip")));
    ASSERT_EQ(Labels(Folder("Trip")), (Names{"pics"}));
    Click(FolderPane(), FolderAt(HomeItem()));
    EXPECT_EQ(FolderTree()->currentItem(), HomeItem());
    EXPECT_EQ(g_pFileListView->CurrentFolder(), QFile::encodeName(m_home).toStdString());

    // From the album list: the next click selects the clicked row.
    Click(TreePane(), At(Root()));
    Drag(ListPane(), ListRow("Dad"), TreePane(), At(Folder("Family")));
    ASSERT_EQ(Links(Folder("Family")), (Names{"c.jpg", "Dad"}));
    Click(TreePane(), At(Root()));
    Click(ListPane(), ListRow("Notes"));
    ASSERT_EQ(g_pSiteListView->GetSelectedCount(), 1);
    EXPECT_EQ(g_pSiteListView->GetItemText(g_pSiteListView->GetFirstSelectedRow(), 0), QStringLiteral("Notes"));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, TreeFolderDroppedOnAListFolderRowMovesOrCopiesIntoThatFolder)
{
    Open();
    // The press on Trip does not select it: the list keeps the root's rows for the drop.
    Drag(TreePane(), At(Folder("Trip")), ListPane(), ListRow("Family"), Qt::ControlModifier);
    EXPECT_EQ(Labels(Folder("Family")), (Names{"Trip"}));
    EXPECT_EQ(Labels(Root()), (Names{"Family", "Trip"}));
    ExpectNoDrag();

    // A click without a drag selects.
    Click(TreePane(), At(Root()));
    ASSERT_EQ(Tree().GetSelectedItem(), Root());
    Drag(TreePane(), At(Folder("Trip")), ListPane(), ListRow("Family"));
    EXPECT_EQ(Labels(Folder("Family")), (Names{"Trip", "Trip"}));
    EXPECT_EQ(Labels(Root()), (Names{"Family"}));
    EXPECT_EQ(Tree().GetSelectedItem(), Folder("Family"));
    ExpectNoDrag();
}

TEST_F(EditorDragTest, EscEndsATreeDragAndTheRestOfThePressDoesNothing)
{
    Open();
    Press(TreePane(), At(Folder("Family")));
    MoveTo(TreePane(), At(Folder("Family")) + QPoint(QApplication::startDragDistance() + 6, 0));
    MoveTo(TreePane(), At(Folder("Trip")));
    ASSERT_TRUE(frame->GetAlbum().m_bDragging);
    QTest::keyClick(frame->windowHandle(), Qt::Key_Escape);
    ExpectNoDrag();
    MoveTo(TreePane(), At(Folder("Trip")) + QPoint(4, 0));
    MoveTo(TreePane(), At(Folder("Family")));
    Release(TreePane(), At(Folder("Family")));
    EXPECT_EQ(Tree().GetSelectedItem(), Root());
    EXPECT_EQ(g_pSiteListView->ShownItem(), Root());
    EXPECT_EQ(Labels(Root()), (Names{"Family", "Trip"}));
    EXPECT_FALSE(g_pSiteTree->findChild<QLineEdit*>());
    ExpectNoDrag();

    // Clicks and keys select as before; a double-click opens or closes a folder and edits no
    // label, a click on the selected folder edits its label.
    Click(TreePane(), At(Folder("Trip")));
    EXPECT_EQ(g_pSiteListView->ShownItem(), Folder("Trip"));
    QTest::keyClick(frame->windowHandle(), Qt::Key_Up);
    EXPECT_EQ(g_pSiteListView->ShownItem(), Folder("Family"));
    QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, {}, InWindow(TreePane(), At(Root())));
    QTest::qWait(2 * QApplication::doubleClickInterval());
    EXPECT_EQ(Tree().GetSelectedItem(), Root());
    EXPECT_FALSE(g_pSiteTree->isExpanded(Tree().IndexOf(Root())));
    EXPECT_FALSE(g_pSiteTree->findChild<QLineEdit*>());
    Click(TreePane(), At(Root()));
    EXPECT_TRUE(QTest::qWaitFor([] { return g_pSiteTree->findChild<QLineEdit*>(); }));
}

TEST_F(EditorDragTest, AnAlbumDragEndingOnTheListLeavesNoDropHighlightInTheTree)
{
    Open();
    // A tree folder and a link row, each across Trip and released on the link row Dad (refused).
    for (const auto& [pane, from] : {std::pair{TreePane(), At(Folder("Family"))}, std::pair{ListPane(), ListRow("Mom")}}) {
        Drag(pane, from, {{TreePane(), At(Folder("Trip"))}, {ListPane(), ListRow("Dad")}});
        ExpectNoDrag();
        const QImage shown = TreeOnScreen();
        TreePane()->update();
        EXPECT_EQ(TreeOnScreen(), shown);
    }
}

TEST_F(EditorDragTest, AnExplorerDragEndingAnywhereLeavesNoDropTargetInTheTree)
{
    Open();
    QWidget* bar = frame->statusBar();
    // From either explorer pane across Trip, then released back in the explorer, outside every
    // pane, or on the album list (which imports).
    const std::pair<QWidget*, QPoint> ends[] = {
        {FilePane(), FileAt("pics")}, {FolderPane(), FolderAt(HomeItem())}, {bar, bar->rect().center()},
        {ListPane(), ListRow("Family")}};
    for (std::size_t e = 0; e < std::size(ends); ++e) {
        for (const bool fromFileList : {true, false}) {
            // The press that starts a folder tree drag selects that folder: Home is shown again.
            Click(FolderPane(), FolderAt(HomeItem()));
            QWidget* pane = fromFileList ? FilePane() : FolderPane();
            const QPoint from = fromFileList ? FileAt("c.jpg") : FolderAt(PicsItem());
            SCOPED_TRACE(testing::Message() << "end " << e << (fromFileList ? " from the file list" : " from the folder tree"));
            Drag(pane, from, {{TreePane(), At(Folder("Trip"))}, ends[e]});
            ExpectNoDrag();
            EXPECT_FALSE(frame->GetAlbum().m_hDropTarget);
            const QImage shown = TreeOnScreen();
            TreePane()->update();
            EXPECT_EQ(TreeOnScreen(), shown);
        }
    }
}

TEST_F(EditorDragTest, ADoubleClickOnASelectedRowOpensItAndEditsNoLabel)
{
    Open();
    // "Notes" opens a missing document: its message box stays up as the user reads it.
    LingeringMessageBox lingering;
    setUiServices(&lingering);
    Click(ListPane(), ListRow("Notes"));
    QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, {}, InWindow(ListPane(), ListRow("Notes")));
    const auto boxes = [&] { return lingering.requestsOf(ScriptedUiServices::Kind::MessageBox); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes().empty(); }));
    setUiServices(&ui);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Cannot open file.");
    EXPECT_FALSE(g_pSiteListView->findChild<QLineEdit*>());
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Links(Root()), (Names{"Mom", "Dad", "Notes"}));
}

// A file manager offers copy, move and link and proposes what its keys ask (Shift: move); one
// that is answered "moved" deletes the user's file. Wherever it lands in the editor's windows, a
// drop from another program is a copy, and a field takes a local file's path; a source that can
// only move is refused and changes nothing.
TEST_F(EditorDragTest, FilesFromAnotherProgramAreCopiesWhereverTheyLand)
{
    Open();
    const std::string album = MakeAlbum("a1.www", "A1");
    const std::string folder = MakeFolder("exports");
    Click(TreePane(), At(Folder("Family")));
    CFolderPropDlg* props = g_pPropertyFormView->FolderDlg();
    ASSERT_TRUE(props->isVisible());
    CExportFolderDlg exportDialog("", &*frame);
    exportDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&exportDialog));

    struct Case {
        const char* name;
        QWidget* over;
        std::function<QString()> text;
        std::string dropped;
    };
    const Case cases[] = {
        {"Description box", props->m_desc, [props] { return props->m_desc->toPlainText(); }, album},
        {"Link to field", props->m_url, [props] { return props->m_url->text(); }, album},
        {"export folder", exportDialog.FolderEdit(), [&] { return exportDialog.FolderEdit()->text(); }, folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DropAnswer refused = DropUrls(c.over, {FileUrl(c.dropped)}, Qt::MoveAction);
        EXPECT_EQ(refused.enter, Qt::IgnoreAction);
        EXPECT_EQ(refused.drop, Qt::IgnoreAction);
        EXPECT_EQ(c.text(), QString());
    }
    EXPECT_FALSE(frame->GetAlbum().IsModified());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DropAnswer copied = DropUrls(c.over, {FileUrl(c.dropped)});
        EXPECT_EQ(copied.enter, Qt::CopyAction);
        EXPECT_EQ(copied.drop, Qt::CopyAction);
        EXPECT_EQ(c.text(), QString::fromStdString(c.dropped));
    }
    EXPECT_EQ(Tree().GetFolder(Folder("Family"))->m_strDesc, album);
    EXPECT_EQ(Tree().GetFolder(Folder("Family"))->m_strUrl, album);
    EXPECT_EQ(RootCaption(), "Index");
}

// Cancel on the save question keeps the edits: the albums dropped after the first one are not
// opened either, so no second question can lose them.
TEST_F(EditorDragTest, CancelOnTheSaveQuestionEndsADropOfSeveralAlbums)
{
    Open();
    Drag(ListPane(), ListRow("Dad"), TreePane(), At(Folder("Trip")));
    ASSERT_TRUE(frame->GetAlbum().IsModified());
    const std::string a1 = MakeAlbum("a1.www", "A1");
    const std::string a2 = MakeAlbum("a2.www", "A2");
    ui.clear();
    ui.answerMessageBox(IDCANCEL);
    ui.answerMessageBox(IDNO);
    EXPECT_EQ(DropUrls(TreePane(), {FileUrl(a1), FileUrl(a2)}).drop, Qt::CopyAction);
    EXPECT_EQ(MessageTexts(), Names{"Save changes to " + Path("trip.www") + "?"});
    EXPECT_EQ(frame->AlbumPath(), Path("trip.www"));
    EXPECT_EQ(Links(Folder("Trip")), Names{"Dad"});
    EXPECT_TRUE(frame->GetAlbum().IsModified());
}

// An album dragged in from another program opens wherever it is released in the window when
// the widget under the pointer does not take it: a read-only field, a pane, or a field that
// takes only text when the source gives none. Nothing is typed into the field.
TEST_F(EditorDragTest, AnAlbumReleasedWhereNoFieldTakesItOpens)
{
    Open();
    CFilePropDlg* file = g_pPropertyFormView->FileDlg();
    CFolderPropDlg* folder = g_pPropertyFormView->FolderDlg();
    // A click on another row first: the pane follows a change of the selection.
    const auto showFile = [this] {
        Click(FilePane(), FileAt("pics"));
        Click(FilePane(), FileAt("c.jpg"));
    };
    const auto showFolder = [this] { Click(TreePane(), At(Folder("Family"))); };
    struct Case {
        const char* name;
        std::function<void()> show;
        QWidget* over;
        bool asText;
        std::function<QString()> text; // of the field, which the drop leaves alone
    };
    const Case cases[] = {
        {"Link to, no text from the source", showFolder, folder->m_url, false,
         [folder] { return folder->m_url->text(); }},
        {"read-only Name of a file", showFile, file->m_name, true, [file] { return file->m_name->text(); }},
        {"read-only Path of a file", showFile, file->m_path, true, [file] { return file->m_path->toPlainText(); }},
        {"the file list", showFile, FilePane(), true, [] { return QString(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caption = "Dropped" + std::to_string(++n);
        const std::string album = MakeAlbum(caption + ".www", caption);
        c.show();
        ASSERT_TRUE(c.over->isVisible());
        const QString before = c.text();
        const DropAnswer answer = DropUrls(c.over, {FileUrl(album)}, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                                           Qt::ShiftModifier, c.asText);
        EXPECT_EQ(answer.enter, Qt::CopyAction);
        EXPECT_EQ(answer.drop, Qt::CopyAction);
        EXPECT_EQ(RootCaption(), caption);
        EXPECT_EQ(frame->AlbumPath(), album);
        EXPECT_EQ(c.text(), before);
    }
    EXPECT_TRUE(ui.requests().empty());
}

} // namespace
