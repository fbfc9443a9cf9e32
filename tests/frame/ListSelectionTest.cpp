// Selections in the two list panes of the whole editor as the user makes them (Ctrl+A,
// Shift+End) and what the property pane shows for them; where a refilled file list starts; a
// rename in the album list ended away from the list. Driven by mouse and key events on the
// real panes.
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolBar>

#include "FrameFixture.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/LinkPropDlg.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

namespace {

class ListSelection : public FrameTest {
protected:
    // A folder under the home folder with count empty files p0000.txt, p0001.txt, ...
    std::string MakeFolderOfFiles(const std::string& name, int count) const
    {
        const std::string folder = MakeFolder(name);
        for (int i = 0; i < count; ++i) {
            QFile file(QString::fromStdString(folder) + QString::asprintf("/p%04d.txt", i));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return folder;
    }
    // Starts the editor on an album whose root folder holds count links.
    void StartWithLinks(int count)
    {
        Album album;
        album.NewAlbum();
        for (int i = 0; i < count; ++i)
            album.NewLink();
        const std::string path = Path("links.www");
        ASSERT_TRUE(album.SaveAlbum(path));
        ASSERT_TRUE(Start({path}));
    }
    // Whether the list's first row is in sight.
    static bool FirstRowShown(const CThumbnailListView* list)
    {
        QAbstractItemView* view = ViewOf(list);
        return view->visualRect(list->Model()->index(0, 0)).intersects(view->viewport()->rect());
    }
};

// What the property pane was told while the keys ran: counts of "show nothing" and of "show
// this row", from either list.
struct PaneRequests {
    explicit PaneRequests(const CThumbnailListView* list)
    {
        if (auto* files = qobject_cast<const CFileListView*>(list)) {
            nothing = std::make_unique<QSignalSpy>(files, &CFileListView::showNothing);
            shown = std::make_unique<QSignalSpy>(files, &CFileListView::showFile);
        } else {
            qRegisterMetaType<CSiteLink*>();
            auto* links = qobject_cast<const CSiteListView*>(list);
            nothing = std::make_unique<QSignalSpy>(links, &CSiteListView::showNothing);
            shown = std::make_unique<QSignalSpy>(links, &CSiteListView::showLink);
        }
    }
    std::unique_ptr<QSignalSpy> nothing, shown;
};

}  // namespace

// Selecting many rows at once is one change of the selection: the property pane is told once
// that there is nothing to show, never once per row (which took minutes on a large folder).
TEST_F(ListSelection, CtrlAAndShiftEndSelectTheRowsInOneChange)
{
    constexpr int kRows = 60;
    StartWithLinks(kRows);
    const std::string folder = MakeFolderOfFiles("many", kRows);
    ShowInExplorer(folder);
    ASSERT_EQ(FileList()->GetItemCount(), kRows);
    Click(TreeItemSpot(Tree().GetRootItem()));
    ASSERT_EQ(SiteList()->GetItemCount(), kRows);
    // What the clicks have started (a label edit of the album tree's selected folder) is let
    // come and dropped.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    if (EditingIn(SiteTree()))
        Key(Qt::Key_Escape);

    struct Case {
        const char* name;
        CThumbnailListView* list;
        Spot start;           // the click before the keys, if any (the list has the focus)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selected;
        int shown; // a click in a tree leaves the focus to come into the list, which shows its row
    };
    const Case cases[] = {
        {"Ctrl+A in the file list", FileList(), {}, Qt::Key_A, Qt::ControlModifier, kRows, 0},
        {"Ctrl+A in the folder tree", FileList(), ExplorerSpot(folder), Qt::Key_A, Qt::ControlModifier, kRows, 1},
        {"Shift+End in the file list", FileList(), RowSpot(FileList(), 2), Qt::Key_End, Qt::ShiftModifier, kRows - 2,
         0},
        {"Ctrl+A in the album list", SiteList(), {}, Qt::Key_A, Qt::ControlModifier, kRows, 0},
        {"Ctrl+A in the album tree", SiteList(), TreeItemSpot(Tree().GetRootItem()), Qt::Key_A, Qt::ControlModifier,
         kRows, 1},
        {"Shift+End in the album list", SiteList(), RowSpot(SiteList(), 2), Qt::Key_End, Qt::ShiftModifier,
         kRows - 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From one selected row, chosen by keys in the list. A click on a row that is already
        // selected starts its label edit a moment later: that edit is let come and dropped.
        Click(RowSpot(c.list, 0));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        if (EditingIn(c.list))
            Key(Qt::Key_Escape);
        Key(Qt::Key_End);
        Key(Qt::Key_Home);
        ASSERT_EQ(c.list->GetSelectedRows(), std::vector<int>{0});
        if (c.start.widget)
            Click(c.start);
        PaneRequests requests(c.list);
        Key(c.key, c.modifiers);
        EXPECT_EQ(c.list->GetSelectedCount(), c.selected);
        EXPECT_TRUE(ViewOf(c.list)->hasFocus());
        EXPECT_EQ(requests.nothing->count(), 1);
        EXPECT_EQ(requests.shown->count(), c.shown);
        EXPECT_EQ(Properties()->ShownKind(), CPropertyFormView::SHOWN_NONE);
        // The keys go on in the list.
        Key(Qt::Key_End);
        Key(Qt::Key_Home);
        EXPECT_EQ(c.list->GetSelectedRows(), std::vector<int>{0});
    }

    // One row again: the pane shows it.
    EXPECT_EQ(SiteList()->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(Properties()->ShownKind(), CPropertyFormView::SHOWN_LINK);
    EXPECT_EQ(Properties()->ShownLink(), GetAlbum().Tree().GetFolder(Tree().GetRootItem())->m_links[0].get());
}

// A folder opened in the file list shows from its first row, whatever the previous folder was
// scrolled to, in the report and in the thumbnail view.
TEST_F(ListSelection, AFolderOpensAtItsFirstRow)
{
    Create();
    const std::string first = MakeFolderOfFiles("first", 300);
    const std::string second = MakeFolderOfFiles("second", 300);
    for (unsigned mode : {cmd::ID_VIEW_DETAILS, cmd::ID_VIEW_THUMBNAILS}) {
        SCOPED_TRACE(mode);
        ShowInExplorer(first);
        Click(RowSpot(FileList(), 0));
        ClickToolButton(mode);
        Click(RowSpot(FileList(), 0));
        Key(Qt::Key_End);
        ASSERT_FALSE(FirstRowShown(FileList()));
        ShowInExplorer(second);
        EXPECT_EQ(FileList()->CurrentFolder(), second);
        EXPECT_TRUE(FirstRowShown(FileList()));
    }
}


// A row renamed in the album list and left by a click elsewhere in the window (the property
// pane's own caption field here) shows its new name in the property pane at once, folder and
// link alike.
TEST_F(ListSelection, ARenameEndedAwayFromTheListShowsInThePropertyPane)
{
    Album album;
    album.NewAlbum();
    album.NewFolder();
    album.Tree().SelectItem(album.Tree().GetRootItem());
    album.NewLink();
    const std::string path = Path("rename.www");
    ASSERT_TRUE(album.SaveAlbum(path));
    ASSERT_TRUE(Start({path}));
    Click(TreeItemSpot(Tree().GetRootItem()));
    ASSERT_EQ(SiteList()->GetItemCount(), 2);

    struct Case {
        int row;
        QLineEdit* caption;
    };
    for (const Case& c : {Case{0, Properties()->FolderDlg()->m_caption}, Case{1, Properties()->LinkDlg()->m_caption}}) {
        SCOPED_TRACE(c.row);
        Click(RowSpot(SiteList(), c.row));
        Key(Qt::Key_F2);
        ASSERT_TRUE(EditingIn(SiteList()));
        Type("Renamed");
        Click({c.caption, c.caption->rect().center()});
        ASSERT_FALSE(EditingIn(SiteList()));
        EXPECT_EQ(SiteList()->GetItemText(c.row, 0).toStdString(), "Renamed");
        EXPECT_TRUE(c.caption->isVisible());
        EXPECT_EQ(c.caption->text().toStdString(), "Renamed");
    }
}
