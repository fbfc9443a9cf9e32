// The editor as one program: user flows through the real main frame, its panes and its wiring,
// driven by mouse and key events on the real widgets.
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>

#include "FrameFixture.h"
#include "controls/MenuXP.h"
#include "controls/ShadedButton.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/LinkPropDlg.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/Resources.h"
#include "platform/WinConstants.h"

using Kind = ScriptedUiServices::Kind;
using Names = std::vector<std::string>;

namespace {

// Base for the editor's user-flow tests. Each test starts with a fresh frame and a new album,
// drives the widgets with the clicks, keys and drags that FrameTest provides, then reads the
// outcome back from the album tree, the lists, the property pane or the files on disk. The helpers
// here press keys, so they act on whichever pane has the focus; tests click a pane first when the
// focus has moved elsewhere.
class EditorFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Create();
        // The root is read last because it belongs to the tree as it stands after Create().
        root = Tree().GetRootItem();
    }

    // Whether the popup offers the command enabled as it opens.
    bool MenuOffers(int position, unsigned id)
    {
        CMenuXP* menu = OpenMenu(position);
        // The state has to be read while the popup is open, because opening it is what brings the
        // command states up to date for the current selection.
        const bool enabled = menu->FindItem(id)->isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
        // Closing the popup by key can leave the frame without the activation that later key
        // events need, so every helper that opens a menu ends this way.
        ReactivateFrame();
        return enabled;
    }

    // New folder under the tree's selected folder, named by typing (the tree has the focus).
    TreeItemHandle NewFolder(const std::string& name)
    {
        Key(Qt::Key_F, Qt::ControlModifier);
        Type(name);
        Key(Qt::Key_Return);
        // The new folder ends up selected, so the selected item is its handle. A second call
        // straight after would therefore create a folder inside this one; tests that want siblings
        // click the root in between.
        return Tree().GetSelectedItem();
    }
    // New link in the selected folder, named by typing into its list row.
    void NewLink(const std::string& name)
    {
        // The shortcut works from the tree and from the list alike, so several links can be added
        // in a row without clicking back into the tree.
        Key(Qt::Key_I, Qt::ControlModifier);
        Type(name);
        Key(Qt::Key_Return);
    }
    // Reads one column from top to bottom. The sub-folders of the shown folder come first and its
    // links after them, so with one sub-folder row 1 is the first link. Column 1 holds a link's
    // address.
    Names ListTexts(int column = 0) const
    {
        Names texts;
        for (int row = 0; row < SiteList()->GetItemCount(); ++row)
            texts.push_back(SiteList()->GetItemText(row, column).toStdString());
        return texts;
    }
    // Labels of the direct children only, in tree order; deeper folders need a call of their own.
    Names Labels(TreeItemHandle parent) const
    {
        Names labels;
        for (TreeItemHandle child : Tree().GetChildren(parent))
            labels.push_back(Tree().GetItemText(child));
        return labels;
    }
    // Captions of the links held directly by the folder, in their stored order. The folder is
    // dereferenced unchecked, so it must not be null.
    static Names Captions(const CSiteFolder* folder)
    {
        Names captions;
        for (const auto& link : folder->m_links)
            captions.push_back(link->m_strCaption);
        return captions;
    }
    // Gives the first child with that label, or an empty handle when there is none. Tests check
    // Labels() first, so that a failed import stops there instead of passing an empty handle on.
    TreeItemHandle Child(TreeItemHandle parent, const std::string& label) const
    {
        for (TreeItemHandle child : Tree().GetChildren(parent))
            if (Tree().GetItemText(child) == label)
                return child;
        return {};
    }
    std::vector<int> SelectedRows() const { return SiteList()->GetSelectedRows(); }

    // Handle into the tree of the album that is open now. A test that opens another album must
    // read it again before using it.
    TreeItemHandle root;
};

TEST_F(EditorFlow, FolderDraggedFromTheFolderTreeOntoIndexIsImportedAndSaved)
{
    const std::string trip = MakeFolder("trip");
    // Written in the order b, a, while the import is expected to give a, b: the order must not
    // depend on when the files were made.
    WritePicture(trip, "b.png");
    WritePicture(trip, "a.png");
    WritePicture(MakeFolder("trip/sub"), "c.png");

    Drag(ExplorerSpot(trip), TreeItemSpot(root));

    // The drag state is a global, so a drop that left it set would carry over into whatever runs
    // next.
    EXPECT_EQ(g_dragState, DRAG_NONE);
    // A dragged folder arrives as a folder of its own name under the drop target, with its
    // sub-folders nested below it.
    ASSERT_EQ(Labels(root), Names{"trip"});
    const TreeItemHandle imported = Child(root, "trip");
    EXPECT_EQ(Captions(Tree().GetFolder(imported)), (Names{"a.png", "b.png"}));
    ASSERT_EQ(Labels(imported), Names{"sub"});
    EXPECT_EQ(Captions(Tree().GetFolder(Child(imported, "sub"))), Names{"c.png"});
    EXPECT_TRUE(GetAlbum().IsModified());

    // Ctrl+S on the untitled album asks for a name and writes the pictures into the file.
    const std::string saved = Path("trip.www");
    // The answer is queued before the key press, because the dialog is raised and answered while
    // that key is being handled.
    ui.answerSaveFile(saved);
    Click(TreeItemSpot(root));
    Key(Qt::Key_S, Qt::ControlModifier);
    QFile file(QString::fromStdString(saved));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Only the tail of each path is looked for, so the check does not depend on where the test
    // folder lies.
    for (const char* path : {"/trip/a.png", "/trip/b.png", "/trip/sub/c.png"})
        EXPECT_TRUE(text.contains(path)) << path;
    EXPECT_FALSE(GetAlbum().IsModified());
}

TEST_F(EditorFlow, FilesDraggedFromTheFileListOntoATreeFolderAreImported)
{
    const std::string pics = MakeFolder("pics");
    WritePicture(pics, "a.png");
    WritePicture(pics, "b.png");
    WritePicture(pics, "c.png");
    const TreeItemHandle dest = NewFolder("Dest");
    // NewFolder() left Dest selected. Going back to the root makes the later check on the selected
    // item show that the drop itself selected Dest.
    Click(TreeItemSpot(root));

    ShowInExplorer(pics);
    ASSERT_EQ(FileList()->GetItemCount(), 3);
    Click(RowSpot(FileList(), FileRow("a.png")));
    Click(RowSpot(FileList(), FileRow("c.png")), Qt::ControlModifier);
    // The drag starts on a row that is already selected, so it carries the whole selection: a.png
    // and c.png go, b.png stays behind.
    Drag(RowSpot(FileList(), FileRow("a.png")), TreeItemSpot(dest));

    EXPECT_EQ(g_dragState, DRAG_NONE);
    EXPECT_EQ(Captions(Tree().GetFolder(dest)), (Names{"a.png", "c.png"}));
    EXPECT_EQ(Tree().GetSelectedItem(), dest);
    EXPECT_EQ(ListTexts(), (Names{"a.png", "c.png"}));
}

TEST_F(EditorFlow, FolderRowsOfTheFileListOpenInTheFolderTree)
{
    const std::string pics = MakeFolder("pics");
    WritePicture(pics, "a.png");
    ShowInExplorer(Home());
    // A row below zero means the name is not listed, so this makes sure there is a row to
    // double-click.
    ASSERT_GE(FileRow("pics"), 0);

    DoubleClick(RowSpot(FileList(), FileRow("pics")));
    ASSERT_NE(FolderTree()->currentItem(), nullptr);
    EXPECT_EQ(FolderTree()->currentItem()->text(0).toStdString(), "pics");
    EXPECT_EQ(FileList()->CurrentFolder(), pics);
    EXPECT_EQ(FileRow("a.png"), 0);

    // F5 fills the tree anew; the list shows its folder again through the new items, so its
    // folder rows still open.
    ShowInExplorer(Home());
    Key(Qt::Key_F5);
    ASSERT_EQ(FileList()->CurrentFolder(), Home());
    // The item is looked up after the refill, so the comparison is with the new item for the
    // folder and not with one from before F5.
    EXPECT_EQ(FolderTree()->currentItem(), ExplorerItem(Home()));
    DoubleClick(RowSpot(FileList(), FileRow("pics")));
    EXPECT_EQ(FileList()->CurrentFolder(), pics);
}

TEST_F(EditorFlow, DoubleClickOnTheOpenAlbumKeepsItAsItIs)
{
    const std::string album = MakeAlbum("home/album1.www", "Trip");
    ShowInExplorer(Home());
    DoubleClick(RowSpot(FileList(), FileRow("album1.www")));
    ASSERT_EQ(RootCaption(), "Trip");
    ASSERT_EQ(frame->AlbumPath(), album);
    root = Tree().GetRootItem();
    // The double-click left the focus in the file list. A click on the empty part of the tree
    // brings it back, so that the keys of NewFolder() reach the tree.
    Click(TreeBlankSpot());
    NewFolder("New one");
    ASSERT_TRUE(GetAlbum().IsModified());

    DoubleClick(RowSpot(FileList(), FileRow("album1.www")));
    EXPECT_TRUE(ui.requestsOf(Kind::MessageBox).empty());
    // The unsaved folder is still there and the album still counts as modified, which shows that
    // the file was not read again over the open album.
    EXPECT_EQ(Labels(root), Names{"New one"});
    EXPECT_TRUE(GetAlbum().IsModified());
}

// Another album opened from the file list asks the editor's own question once: Cancel keeps
// the open album, Yes saves it first, No drops its changes; the website properties it brings
// replace the open album's.
TEST_F(EditorFlow, DoubleClickOnAnotherAlbumAsksOnceAndOpensIt)
{
    const std::string first = MakeAlbum("home/first.www", "First");
    const std::string second = MakeAlbum("home/second.www", "Second");
    ShowInExplorer(Home());
    DoubleClick(RowSpot(FileList(), FileRow("first.www")));
    ASSERT_EQ(frame->AlbumPath(), first);
    root = Tree().GetRootItem();
    Click(TreeBlankSpot());
    NewFolder("Added");
    ASSERT_TRUE(GetAlbum().IsModified());
    const std::vector<std::string> question{"Do you want to save changes to this document?"};

    // Forgets the requests recorded so far, so MessageTexts() holds just this step's questions.
    // Comparing it with a list of one text then proves that the question came exactly once.
    ui.clear();
    ui.answerMessageBox(IDCANCEL);
    DoubleClick(RowSpot(FileList(), FileRow("second.www")));
    EXPECT_EQ(MessageTexts(), question);
    EXPECT_EQ(RootCaption(), "First");
    EXPECT_EQ(Labels(root), Names{"Added"});
    EXPECT_TRUE(GetAlbum().IsModified());

    ui.clear();
    ui.answerMessageBox(IDYES);
    DoubleClick(RowSpot(FileList(), FileRow("second.www")));
    EXPECT_EQ(MessageTexts(), question);
    EXPECT_EQ(RootCaption(), "Second");
    EXPECT_EQ(frame->AlbumPath(), second);
    EXPECT_EQ(doc->GetTitle(), "second.www");
    EXPECT_FALSE(GetAlbum().IsModified());
    // The first album is loaded from disk into a separate object, so the check sees what Yes
    // really wrote and not what the editor holds in memory.
    Album saved;
    ASSERT_TRUE(saved.LoadAlbum(first));
    ASSERT_EQ(saved.Tree().GetChildren(saved.Tree().GetRootItem()).size(), 1u);
    EXPECT_EQ(saved.Tree().GetItemText(saved.Tree().GetChildren(saved.Tree().GetRootItem()).front()), "Added");

    // The second album is open now, so the handle taken from the first one is replaced before it
    // is used again.
    root = Tree().GetRootItem();
    Click(TreeBlankSpot());
    NewFolder("Dropped");
    ui.clear();
    ui.answerMessageBox(IDNO);
    DoubleClick(RowSpot(FileList(), FileRow("first.www")));
    EXPECT_EQ(MessageTexts(), question);
    EXPECT_EQ(frame->AlbumPath(), first);
    // Added is there because the Yes step saved it; the root is read afresh since the album has
    // just changed once more.
    EXPECT_EQ(Labels(Tree().GetRootItem()), Names{"Added"});
    Album other;
    ASSERT_TRUE(other.LoadAlbum(second));
    // The second file still has no folders, so No left Dropped out of it.
    EXPECT_TRUE(other.Tree().GetChildren(other.Tree().GetRootItem()).empty());
}

TEST_F(EditorFlow, NewLinkGivesOneRowInLabelEditing)
{
    ASSERT_EQ(frame->FocusedTarget(), FocusTarget::AlbumTree);
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(SiteList()->GetItemCount(), 1);
    EXPECT_TRUE(EditingIn(SiteList()));
    Type("Dad");
    Key(Qt::Key_Return);
    EXPECT_EQ(ListTexts(), Names{"Dad"});
    EXPECT_EQ(Captions(Tree().GetFolder(root)), Names{"Dad"});

    // With the list focused: again one more row, the new one being edited.
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(SiteList()->GetItemCount(), 2);
    EXPECT_TRUE(EditingIn(SiteList()));
    // Esc ends the editing but not the link: the row stays, under the caption it was given.
    Key(Qt::Key_Escape);
    // Called directly in place of a click on the first column's header; it must neither add nor
    // lose a row.
    SiteList()->OnColumnClick(0);
    EXPECT_EQ(SiteList()->GetItemCount(), 2);
}

TEST_F(EditorFlow, PropertyPaneEditsShowInTheListAndTreeAndSurviveAClick)
{
    // The leading space is deliberate: the typed name has to reach the row unchanged, without
    // being trimmed.
    const TreeItemHandle voyage = NewFolder(" Voyage");
    Click(TreeItemSpot(root));
    NewLink("Dad");
    ASSERT_EQ(ListTexts(), (Names{" Voyage", "Dad"}));

    // The link row: caption and target.
    Click(RowSpot(SiteList(), 0));
    Click(RowSpot(SiteList(), 1));
    CLinkPropDlg* link = Properties()->LinkDlg();
    ASSERT_TRUE(link->isVisible());
    Click({link->m_caption, link->m_caption->rect().center()});
    // Selects the old caption so that the typing replaces it; without this Father would be added
    // to Dad.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("Father");
    Click({link->m_url, link->m_url->rect().center()});
    Type("http://x.example/");
    EXPECT_EQ(ListTexts(), (Names{" Voyage", "Father"}));
    // Column 1 of row 1. The address field still has the focus here, so the row follows the typing
    // without Return or a click elsewhere.
    EXPECT_EQ(ListTexts(1)[1], "http://x.example/");
    // Away and back: the pane shows the link again from the album, the row keeps its text.
    Click(RowSpot(SiteList(), 0));
    Click(RowSpot(SiteList(), 1));
    EXPECT_EQ(link->m_caption->text().toStdString(), "Father");
    EXPECT_EQ(ListTexts(), (Names{" Voyage", "Father"}));
    EXPECT_EQ(Captions(Tree().GetFolder(root)), Names{"Father"});

    // The folder row: its row and its tree label follow the caption.
    Click(RowSpot(SiteList(), 0));
    CFolderPropDlg* folder = Properties()->FolderDlg();
    ASSERT_TRUE(folder->isVisible());
    Click({folder->m_caption, folder->m_caption->rect().center()});
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("Copy of trip");
    // Row and tree label are read while the caption field is still being edited; the clicks
    // further down then check that the text survives a change of selection.
    EXPECT_EQ(ListTexts()[0], "Copy of trip");
    EXPECT_EQ(Tree().GetItemText(voyage), "Copy of trip");
    Click(RowSpot(SiteList(), 1));
    Click(RowSpot(SiteList(), 0));
    EXPECT_EQ(folder->m_caption->text().toStdString(), "Copy of trip");
    EXPECT_EQ(ListTexts()[0], "Copy of trip");
    EXPECT_EQ(Tree().GetFolder(voyage)->m_strCaption, "Copy of trip");
    EXPECT_TRUE(GetAlbum().IsModified());
}

TEST_F(EditorFlow, LinkDialogButtonsStepThroughTheLinks)
{
    NewFolder("sub");
    Click(TreeItemSpot(root));
    for (const char* name : {"one", "two", "three", "four"})
        NewLink(name);
    ASSERT_EQ(ListTexts(), (Names{"sub", "one", "two", "three", "four"}));
    CLinkPropDlg* dialog = Properties()->LinkDlg();

    struct Case {
        // A pointer to member lets the table name a button of the dialog; it is bound to the real
        // dialog in the loop.
        CShadedButton* CLinkPropDlg::*button;
        int from;
        int selected; // the row selected afterwards
    };
    // Row 0 is the folder sub and rows 1 to 4 are the links. First from row 3 therefore gives row
    // 1, not 0, and Previous on row 1 and Next on row 4 stay where they are instead of wrapping
    // round.
    const Case cases[] = {
        {&CLinkPropDlg::m_first, 3, 1}, {&CLinkPropDlg::m_previous, 3, 2}, {&CLinkPropDlg::m_previous, 1, 1},
        {&CLinkPropDlg::m_next, 2, 3},  {&CLinkPropDlg::m_next, 4, 4},     {&CLinkPropDlg::m_last, 1, 4},
    };
    for (const Case& c : cases) {
        Click(RowSpot(SiteList(), c.from));
        ASSERT_TRUE(dialog->isVisible());
        CShadedButton* button = dialog->*c.button;
        Click({button, button->rect().center()});
        EXPECT_EQ(SelectedRows(), std::vector<int>{c.selected}) << "from row " << c.from;
        // The folder row comes before the links, so row 3 shows link index 2. Comparing pointers
        // makes sure the pane shows that very link and not one that looks like it.
        EXPECT_EQ(Properties()->ShownLink(), Tree().GetFolder(root)->m_links[std::size_t(c.selected - 1)].get());
    }
}

TEST_F(EditorFlow, ListPasteGoesIntoTheSelectedFolderRow)
{
    NewFolder("A");
    Click(TreeItemSpot(root));
    const TreeItemHandle b = NewFolder("B");
    Click(TreeItemSpot(root));
    NewLink("L");
    ASSERT_EQ(ListTexts(), (Names{"A", "B", "L"}));

    // Copies a folder and a link together, then makes B the only selected row so that it becomes
    // the target.
    Click(RowSpot(SiteList(), 0));
    Click(RowSpot(SiteList(), 2), Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Click(RowSpot(SiteList(), 1));
    ASSERT_TRUE(frame->IsCommandEnabledNow(cmd::ID_EDIT_PASTE));
    Key(Qt::Key_V, Qt::ControlModifier);

    // The paste also selects B in the tree, which is why the list below shows B's contents and no
    // longer the root's.
    EXPECT_EQ(Tree().GetSelectedItem(), b);
    EXPECT_EQ(Labels(b), Names{"A"});
    EXPECT_EQ(Captions(Tree().GetFolder(b)), Names{"L"});
    EXPECT_EQ(ListTexts(), (Names{"A", "L"}));
}

TEST_F(EditorFlow, PasteFollowsTheListSelectionWithTheListFocused)
{
    NewFolder("A");
    Click(TreeItemSpot(root));
    NewFolder("B");
    Click(TreeItemSpot(root));
    NewLink("L");
    ASSERT_EQ(ListTexts(), (Names{"A", "B", "L"}));

    // Selects exactly these rows, then reads Paste in the Edit menu as it opens.
    const auto pasteOffered = [&](const std::vector<int>& rows) {
        // The first click is plain and drops any earlier selection; the others hold Ctrl and add
        // to it.
        for (std::size_t i = 0; i < rows.size(); ++i)
            Click(RowSpot(SiteList(), rows[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        return MenuOffers(1, cmd::ID_EDIT_PASTE);
    };
    // B alone is a valid target, so only the lack of copied content can turn Paste off here; the
    // first case below repeats the same selection after the copy.
    EXPECT_FALSE(pasteOffered({1})) << "nothing copied yet";
    Click(RowSpot(SiteList(), 0));
    Key(Qt::Key_C, Qt::ControlModifier);
    struct Case {
        std::vector<int> rows;
        bool offered;
    };
    // Paste needs exactly one selected row, and that row must be a folder. Row 2 is the link, and
    // two folders at once leave no single target. The copied folder's own row still counts as a
    // target.
    const Case cases[] = {{{1}, true}, {{0}, true}, {{2}, false}, {{0, 1}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pasteOffered(c.rows), c.offered) << c.rows.front() << " of " << c.rows.size();
        // The menu is closed again by now, and the list on its own must give the same answer as
        // the menu did.
        EXPECT_EQ(SiteList()->CanPaste(), c.offered);
    }
}

TEST_F(EditorFlow, ListMovesAndDeleteKeepARowSelected)
{
    NewFolder("F1");
    Click(TreeItemSpot(root));
    NewFolder("F2");
    Click(TreeItemSpot(root));
    for (const char* name : {"one", "two", "three"})
        NewLink(name);
    ASSERT_EQ(ListTexts(), (Names{"F1", "F2", "one", "two", "three"}));

    Click(RowSpot(SiteList(), 2));
    // The selection travels with the row, so the second press moves the same link on: one goes
    // from row 2 to 3 to 4, and Ctrl+Up then takes it back to 3.
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ListTexts(), (Names{"F1", "F2", "two", "three", "one"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{4});
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ListTexts(), (Names{"F1", "F2", "two", "one", "three"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});

    Click(RowSpot(SiteList(), 0));
    // Folders change places among themselves, and the tree must take over the new order as well.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ListTexts(), (Names{"F2", "F1", "two", "one", "three"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Labels(root), (Names{"F2", "F1"}));

    // Delete: the row at the deleted place, or the last one; none left shows nothing.
    ui.answerMessageBox(IDYES);
    Click(RowSpot(SiteList(), 3));
    Key(Qt::Key_Delete);
    EXPECT_EQ(ListTexts(), (Names{"F2", "F1", "two", "three"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    // After one is gone, three moves up into row 3. Two folder rows come first, so that is link
    // index 1.
    EXPECT_EQ(Properties()->ShownLink(), Tree().GetFolder(root)->m_links[1].get());
    ui.answerMessageBox(IDYES);
    Key(Qt::Key_Delete);
    // Row 3 was the last one, so with rows 0 to 2 left the selection falls back to row 2.
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    for (int row = 0; row < 3; ++row)
        Click(RowSpot(SiteList(), row), row ? Qt::ControlModifier : Qt::NoModifier);
    ui.answerMessageBox(IDYES);
    ChooseMenuItem(1, cmd::ID_DELETE);
    EXPECT_EQ(SiteList()->GetItemCount(), 0);
    EXPECT_EQ(Properties()->ShownKind(), CPropertyFormView::SHOWN_NONE);
}

TEST_F(EditorFlow, ExportIntoTheFolderShownInTheFileListRefreshesIt)
{
    // The folder tree reads a folder's sub-folders once: all of them are made first.
    for (const char* name : {"one", "two", "three", "elsewhere"})
        MakeFolder(name);
    struct Case {
        std::string shown; // the folder selected in the folder tree
        std::string typed; // the folder typed in the export-folder dialog
        bool refreshed;
    };
    // The trailing slash in the second case must not keep the path from matching the shown folder.
    // In the third case the export goes elsewhere, so the list has to stay as it was.
    const Case cases[] = {{"one", "one", true}, {"two", "two/", true}, {"three", "elsewhere", false}};
    for (const Case& c : cases) {
        const std::string shown = Home() + "/" + c.shown;
        ShowInExplorer(shown);
        // The list is filled while the folder is still empty; a file that shows up later can only
        // come from a second fill.
        ASSERT_EQ(FileList()->GetItemCount(), 0);
        WritePicture(shown, "late.png"); // listed only when the list is filled again
        ui.answerExportFolder(Home() + "/" + c.typed);
        ui.answerMessageBox(IDOK); // the folder is not empty
        ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
        // late.png shows whether the list was read again, and index.htm whether the exported page
        // is in it. When the export goes elsewhere, late.png is on disk but still not listed.
        EXPECT_EQ(FileRow("late.png") >= 0, c.refreshed) << c.typed;
        EXPECT_EQ(FileRow("index.htm") >= 0, c.refreshed) << c.typed;
    }
}

TEST_F(EditorFlow, ActionMenuImportsAFolderAndFiles)
{
    const std::string trip = MakeFolder("trip");
    WritePicture(trip, "a.png");
    WritePicture(MakeFolder("trip/sub"), "b.png");

    ui.answerFolder(trip);
    ChooseMenuItem(2, cmd::ID_IMPORT_FOLDER);
    ASSERT_EQ(ui.requestsOf(Kind::BrowseForFolder).size(), 1u);
    EXPECT_EQ(ui.requestsOf(Kind::BrowseForFolder)[0].text, "Please select import folder");
    // The menu import puts the folder's contents straight into the selected folder. No folder
    // named trip appears, unlike after a drag from the folder tree.
    EXPECT_EQ(Captions(Tree().GetFolder(root)), Names{"a.png"});
    EXPECT_EQ(Labels(root), Names{"sub"});

    const TreeItemHandle sub = Child(root, "sub");
    Click(TreeItemSpot(sub));
    ui.answerOpenFiles({trip + "/a.png", trip + "/sub/b.png"});
    ChooseMenuItem(2, cmd::ID_IMPORT_FILES);
    // The chosen files are added after the existing link in the order they were given. The second
    // b.png is kept although it is the same picture, so b.png becomes b.png, a.png, b.png.
    EXPECT_EQ(Captions(Tree().GetFolder(sub)), (Names{"b.png", "a.png", "b.png"}));
    EXPECT_TRUE(GetAlbum().IsModified());
}

TEST_F(EditorFlow, ActionMenuEndsWithTheImports)
{
    std::vector<unsigned> ids;
    std::vector<std::string> texts;
    for (QAction* action : frame->Popup(2)->actions()) {
        auto* item = qobject_cast<CMenuXPItemData*>(action);
        ASSERT_NE(item, nullptr);
        // Separators are recorded as 0 with an empty text, so both lists keep the menu positions
        // and the two imports stand at 6 and 7.
        ids.push_back(item->m_bSeparator ? 0 : item->m_nID);
        texts.push_back(item->m_bSeparator ? std::string() : item->m_strText.toStdString());
    }
    EXPECT_EQ(ids, (std::vector<unsigned>{cmd::ID_EXPORT_WEB_PAGES, cmd::ID_PREVIEW_WEB_PAGES, 0,
                                           cmd::ID_EXPORT_PHOTO_ALBUM, cmd::ID_PREVIEW_PHOTO_ALBUM, 0,
                                           cmd::ID_IMPORT_FOLDER, cmd::ID_IMPORT_FILES}));
    EXPECT_EQ(texts[6], "Import a folder...");
    EXPECT_EQ(texts[7], "Import files...");
}

// Every command of the menus and tool bars shows the first line of its string in the status
// bar and the second as its tool tip.
TEST_F(EditorFlow, CommandsShowTheirPromptsAndTips)
{
    // Picks line n of a command's string, counted from 0: for "A\nB", 0 gives A and 1 gives B. A
    // missing line gives an empty text.
    const auto line = [](unsigned id, int n) { return LoadResQString(id).section('\n', n, n); };
    int checked = 0;
    for (int position = 0; position < 6; ++position) {
        for (QAction* action : frame->Popup(position)->actions()) {
            auto* item = qobject_cast<CMenuXPItemData*>(action);
            // Separators and titles are not commands, and the four recent-file entries are left
            // out of the comparison.
            if (!item || item->m_bSeparator || item->m_bTitle ||
                (item->m_nID >= cmd::ID_RECENT_FILE1 && item->m_nID < cmd::ID_RECENT_FILE1 + 4))
                continue;
            if (LoadResQString(item->m_nID).isEmpty())
                continue; // a command whose prompt is the menu's words (Import, Properties...)
            EXPECT_EQ(item->statusTip(), line(item->m_nID, 0)) << item->m_nID;
            ++checked;
        }
    }
    // Items are skipped in several places above, so without a lower limit the loop could pass
    // after comparing nothing.
    EXPECT_GE(checked, 30);
    for (int bar = 0; bar < 2; ++bar) {
        for (QAction* action : frame->ToolBar(bar)->actions()) {
            // Tool bar actions carry the command id in their data, unlike the menu items, which
            // have a member for it.
            const unsigned id = action->data().toUInt();
            if (action->isSeparator() || LoadResQString(id).isEmpty())
                continue;
            EXPECT_EQ(action->statusTip(), line(id, 0)) << id;
            EXPECT_EQ(action->toolTip(), line(id, 1)) << id;
        }
    }

    // Pointing at an item shows its prompt in the status bar.
    CMenuXP* edit = OpenMenu(1);
    QAction* newLink = edit->FindItem(cmd::ID_NEW_LINK);
    QTest::mouseMove(edit, edit->actionGeometry(newLink).center());
    // The message arrives through event handling after the mouse move, so the check polls for it
    // instead of reading it once.
    QTRY_COMPARE(frame->statusBar()->currentMessage(), QStringLiteral("New link"));
    QTest::keyClick(edit, Qt::Key_Escape);
    ReactivateFrame();
}

TEST_F(EditorFlow, CommandsFollowThePaneWhileTheMenuBarHoldsTheKeyboard)
{
    ASSERT_EQ(frame->FocusedTarget(), FocusTarget::AlbumTree);
    CMenuXP* edit = frame->Popup(1);

    Key(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(edit->isVisible());
    // Keyboard focus has really left the pane, so the next check shows that the frame remembers
    // the last pane and does not go by the focused widget.
    ASSERT_TRUE(qobject_cast<QMenuBar*>(Focus()) || qobject_cast<QMenu*>(Focus()));
    EXPECT_EQ(frame->FocusedTarget(), FocusTarget::AlbumTree);
    EXPECT_TRUE(edit->FindItem(cmd::ID_NEW_FOLDER)->isEnabled());
    EXPECT_TRUE(edit->FindItem(cmd::ID_NEW_LINK)->isEnabled());

    // Esc closes the menu; the menu bar keeps the keyboard and the tool bar keeps the commands.
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_FALSE(edit->isVisible());
    // Works out the tool bar states now, with the menu closed and the pane still without the
    // focus, so the loop does not read states left from earlier.
    frame->UpdateCommandUI();
    for (QAction* action : frame->ToolBar(0)->actions()) {
        if (action->data().toUInt() == cmd::ID_NEW_FOLDER) {
            EXPECT_TRUE(action->isEnabled());
        }
    }
    EXPECT_EQ(frame->FocusedTarget(), FocusTarget::AlbumTree);
}

TEST_F(EditorFlow, CtrlAInALabelEditorSelectsTheTypedText)
{
    NewFolder("sub");
    Click(TreeItemSpot(root));
    Key(Qt::Key_F2);
    ASSERT_TRUE(EditingIn(SiteTree()));
    // Moves the cursor behind the old label and drops its selection, so the typing is appended:
    // Index becomes Index Holiday.
    Key(Qt::Key_End);
    Type(" Holiday");
    Key(Qt::Key_A, Qt::ControlModifier);

    ASSERT_TRUE(EditingIn(SiteTree()));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Focus())->selectedText().toStdString(), "Index Holiday");
    // The list has a row for sub that could have been selected, so an empty selection shows that
    // the shortcut stayed with the editor.
    EXPECT_TRUE(SelectedRows().empty());
    Type("Trip");
    Key(Qt::Key_Return);
    EXPECT_EQ(RootCaption(), "Trip");

    // Outside an editor Ctrl+A still selects the album list's rows.
    Click(TreeBlankSpot());
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
}

TEST_F(EditorFlow, AlbumFilesDroppedOnTheWindowOpenInTurn)
{
    const std::string first = MakeAlbum("first.www", "First");
    // The upper-case extension shows that album files are recognised whatever the case of their
    // ending.
    const std::string second = MakeAlbum("second.WWW", "Second");
    const std::string text = Path("notes.txt");
    // Opening for writing is enough to create the empty file; the temporary QFile closes it at the
    // end of the statement.
    QFile(QString::fromStdString(text)).open(QIODevice::WriteOnly);

    QWidget* bar = frame->ToolBar(0);
    // Other files and addresses do nothing.
    EXPECT_EQ(DropUrls(bar, {FileUrl(text), QUrl("http://x.example/a.www")}).enter, Qt::IgnoreAction);
    EXPECT_EQ(RootCaption(), "Index");

    // The text file is passed over without spoiling the drop. The albums open in the given order,
    // so the last one stays open and the first is next in the recent files, at index 1.
    EXPECT_EQ(DropUrls(bar, {FileUrl(first), FileUrl(text), FileUrl(second)}, Qt::CopyAction, {}).drop, Qt::CopyAction);
    EXPECT_EQ(RootCaption(), "Second");
    EXPECT_EQ(frame->AlbumPath(), second);
    EXPECT_EQ(frame->RecentFiles()[1], first);
}

TEST_F(EditorFlow, TreeContextMenuShowsTheMenuIcons)
{
    NewFolder("sub");
    // The caller owns the menu and its items, so it has to stay alive until the last check, which
    // looks up Preview in it.
    const std::unique_ptr<CMenuXP> menu = SiteTree()->BuildTreeContextMenu(Tree().GetSelectedItem());
    int withIcon = 0;
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<CMenuXPItemData*>(action);
        if (item && !item->m_bSeparator && item->m_nID != CSiteTreeViewInner::ID_PREVIEW_SELECTED_FOLDER) {
            EXPECT_FALSE(item->m_icon.isNull()) << item->m_nID;
            ++withIcon;
        }
    }
    EXPECT_EQ(withIcon, 7); // Paste is not offered

    // With a folder copied, Paste shows the frame's menu picture 7; Preview has none.
    SiteTree()->CopyFolder();
    const std::unique_ptr<CMenuXP> withPaste = SiteTree()->BuildTreeContextMenu(Tree().GetRootItem());
    const CMenuXPItemData* paste = withPaste->FindItem(cmd::ID_EDIT_PASTE);
    ASSERT_NE(paste, nullptr);
    // Compared as images, so the pixels have to match and not merely the icon objects.
    EXPECT_EQ(paste->m_icon.toImage(), frame->MenuIcon(7).toImage());
    const CMenuXPItemData* preview = menu->FindItem(CSiteTreeViewInner::ID_PREVIEW_SELECTED_FOLDER);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->m_icon.isNull());
}

} // namespace
