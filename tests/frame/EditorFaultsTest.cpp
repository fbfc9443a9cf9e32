// Faults that only the whole editor shows: a pane that kept an object another pane freed, a
// tree whose highlight left the folder the commands act on, folder moves that lost the user's
// order, a font size typed or read out of range. Driven through the real main frame with mouse
// and key events; the sanitizer build reports any read of freed memory and any overflow.
#include <fstream>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "FrameFixture.h"
#include "controls/FontButton.h"
#include "controls/FontColorDialog.h"
#include "controls/ImageButton.h"
#include "controls/DragFolderTreeCtrl.h"
#include "controls/PictureCtrl.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/propform/FilePropDlg.h"
#include "editor/sheets/OptionLayoutAreaPage.h"
#include "editor/sheets/OptionLayoutSheet.h"
#include "model/LayoutProperty.h"
#include "editor/propform/PropertyFormView.h"
#include "platform/WinConstants.h"

namespace {

class EditorFaults : public FrameTest {
protected:
    void ShowFrame()
    {
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // A saved album: Index > Parent > Only.
    std::string MakeNestedAlbum()
    {
        Album album;
        album.NewAlbum();
        AlbumTree& tree = album.Tree();
        TreeItemHandle parent = tree.GetRootItem();
        for (const char* caption : {"Parent", "Only"}) {
            auto folder = std::make_unique<CSiteFolder>();
            folder->m_nId = album.m_nNextFolderId++;
            folder->m_strCaption = caption;
            parent = tree.InsertLast(parent, caption, std::move(folder));
        }
        const std::string path = Path("nested.www");
        EXPECT_TRUE(album.SaveAlbum(path));
        return path;
    }

    void ClickTreeItem(TreeItemHandle item)
    {
        const QRect rect = g_pSiteTree->ItemRect(item);
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(g_pSiteTree->viewport(), Qt::LeftButton, {}, rect.center());
        ASSERT_EQ(g_pSiteTree->SelectedItem(), item);
    }

    // A button of the view tool bar (0 convert, 1 thumbnails, ... 5 details), clicked once
    // the frame has brought the buttons up to date, as it does whenever the program is idle.
    void ClickViewButton(int index)
    {
        QCoreApplication::processEvents();
        int n = 0;
        for (QAction* action : frame->ToolBar(1)->actions()) {
            if (!action->isSeparator() && n++ == index) {
                QWidget* button = frame->ToolBar(1)->widgetForAction(action);
                ASSERT_TRUE(button && button->isEnabled());
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no button " << index;
    }
};

}  // namespace

TEST_F(EditorFaults, DeletedOnlyChildFolderLeavesNoRowInTheAlbumList)
{
    const std::string path = MakeNestedAlbum();
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    ShowFrame();
    AlbumTree& tree = frame->GetAlbum().Tree();
    const TreeItemHandle parent = tree.GetChildItem(tree.GetRootItem());
    const TreeItemHandle only = tree.GetChildItem(parent);

    // Where the list shows the parent's only child.
    ClickTreeItem(parent);
    CSiteListView* list = g_pSiteListView;
    ASSERT_EQ(list->GetItemCount(), 1);
    const QRect row = list->ReportView()->visualRect(list->Model()->index(0, 0));

    QTest::keyClick(g_pSiteTree, Qt::Key_Right); // expands the parent
    ClickTreeItem(only);
    ui.answerMessageBox(IDYES);
    QTest::keyClick(g_pSiteTree, Qt::Key_Delete);
    ASSERT_FALSE(tree.IsAlive(only));

    EXPECT_EQ(g_pSiteTree->SelectedItem(), parent);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(g_pPropertyFormView->ShownFolder(), tree.GetFolder(parent));
    // A click where the child's row was reaches no folder.
    QTest::mouseClick(list->ReportView()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(g_pSiteTree->SelectedItem(), parent);
    EXPECT_EQ(tree.ItemCount(), 2u);
}

TEST_F(EditorFaults, PropertyPaneOutlivesEveryRefillOfTheFileList)
{
    // The folder tree's "Home" (the test's own folder) holds one picture.
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString picture = QString::fromStdString(Home()) + "/green_50x30.png";
    ASSERT_TRUE(image.save(picture));
    Create();
    ShowFrame();

    QTreeWidget* folders = g_pFileTreeView->FolderTree();
    QTreeWidgetItem* homeItem = folders->topLevelItem(0)->child(0);
    ASSERT_NE(homeItem, nullptr);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(homeItem).center());
    CFileListView* files = g_pFileListView;
    ASSERT_EQ(files->GetItemCount(), 1);
    QTest::mouseClick(files->ReportView()->viewport(), Qt::LeftButton, {},
                      files->ReportView()->visualRect(files->Model()->index(0, 0)).center());
    CPropertyFormView* pane = g_pPropertyFormView;
    ASSERT_NE(pane->ShownFile(), nullptr);
    const std::string shown = QFile::encodeName(picture).toStdString();
    EXPECT_EQ(pane->ShownFile()->m_strPath, shown);

    // The picture fills the pane; then thumbnails: the list is filled anew and its records
    // are freed.
    QTest::mouseDClick(pane->Picture(), Qt::LeftButton);
    ASSERT_TRUE(pane->IsFillPane());
    ClickViewButton(1);
    ASSERT_TRUE(files->IsThumbnailMode());

    // The filling picture follows a resize of the pane, and a double-click puts the fields back:
    // both show the file shown before.
    pane->resize(pane->width() + 40, pane->height() + 20);
    EXPECT_TRUE(pane->Picture()->isVisible());
    QTest::mouseDClick(pane->Picture(), Qt::LeftButton);
    EXPECT_FALSE(pane->IsFillPane());
    ASSERT_NE(pane->ShownFile(), nullptr);
    EXPECT_EQ(pane->ShownFile()->m_strPath, shown);
    EXPECT_EQ(pane->FileDlg()->m_name->text(), "green_50x30.png");
}

// An album file whose folder "Holiday" holds the largest id: the new folder made next must get
// an id of its own, so deleting its list row deletes it and not Holiday.
TEST_F(EditorFaults, DeletingANewFolderRowLeavesAFolderWithTheLargestIdAlone)
{
    const std::string path = Path("holiday.www");
    {
        std::ofstream out(path, std::ios::binary);
        out << "version=3\r\nobject=folder\r\nid=0\r\ncaption=Index\r\n"
               "object=folder\r\nid=2147483647\r\ncol=1\r\ncaption=Holiday\r\n"
               "object=page\r\ncaption=Beach\r\nurl=/pics/beach.jpg\r\n"
               "object=page\r\ncaption=Hill\r\nurl=/pics/hill.jpg\r\n";
    }
    Create();
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    ShowFrame();
    AlbumTree& tree = frame->GetAlbum().Tree();
    const TreeItemHandle root = tree.GetRootItem();

    ClickTreeItem(root);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); // New Folder, label in edit
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ClickTreeItem(root);
    CSiteListView* list = g_pSiteListView;
    ASSERT_EQ(list->GetItemCount(), 2);
    ASSERT_EQ(list->GetItemText(1, 0).toStdString(), "New Folder0");
    QTest::mouseClick(list->ReportView()->viewport(), Qt::LeftButton, {},
                      list->ReportView()->visualRect(list->Model()->index(1, 0)).center());
    ui.answerMessageBox(IDYES);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCoreApplication::processEvents();

    const std::vector<TreeItemHandle> children = tree.GetChildren(root);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(tree.GetFolder(children[0])->m_strCaption, "Holiday");
    EXPECT_EQ(tree.GetFolder(children[0])->m_links.size(), 2u);
    EXPECT_EQ(list->GetItemCount(), 1);
}

namespace {

// Index > Garden (F, D, E) and Trip (C, A, B): sub-folders in the user's order, not the
// alphabet's, each with an id of its own.
const char kGardenTrip[] = "version=3\r\nobject=folder\r\nid=0\r\ncaption=Index\r\n"
                           "object=folder\r\nid=1\r\ncol=1\r\ncaption=Garden\r\n"
                           "object=folder\r\nid=5\r\ncol=2\r\ncaption=F\r\n"
                           "object=folder\r\nid=3\r\ncol=2\r\ncaption=D\r\n"
                           "object=folder\r\nid=4\r\ncol=2\r\ncaption=E\r\n"
                           "object=folder\r\nid=2\r\ncol=1\r\ncaption=Trip\r\n"
                           "object=folder\r\nid=8\r\ncol=2\r\ncaption=C\r\n"
                           "object=folder\r\nid=6\r\ncol=2\r\ncaption=A\r\n"
                           "object=folder\r\nid=7\r\ncol=2\r\ncaption=B\r\n";

class EditorTreeEdits : public EditorFaults {
protected:
    void OpenGardenTrip()
    {
        m_path = Path("garden.www");
        {
            std::ofstream out(m_path, std::ios::binary);
            out << kGardenTrip;
        }
        Create();
        ASSERT_TRUE(doc->OpenDocumentFile(m_path));
        ShowFrame();
    }
    TreeItemHandle Child(TreeItemHandle parent, const std::string& caption) const
    {
        for (const TreeItemHandle child : Tree().GetChildren(parent))
            if (Tree().GetFolder(child)->m_strCaption == caption)
                return child;
        return {};
    }
    TreeItemHandle Folder(const std::string& caption) const { return Child(Tree().GetRootItem(), caption); }
    // "caption:id" of the item and its sub-tree, in tree order, a level deeper in brackets.
    std::string Shape(TreeItemHandle item) const
    {
        const CSiteFolder* folder = Tree().GetFolder(item);
        std::string out = folder->m_strCaption + ":" + std::to_string(folder->m_nId);
        const std::vector<TreeItemHandle> children = Tree().GetChildren(item);
        if (!children.empty()) {
            out += " (";
            for (std::size_t i = 0; i < children.size(); ++i)
                out += (i ? " " : "") + Shape(children[i]);
            out += ")";
        }
        return out;
    }
    // The folders of the saved file as "depth caption:id", in file order.
    std::vector<std::string> SavedFolders() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::vector<std::string> folders;
        std::string line, id, depth;
        bool inFolder = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("object=", 0) == 0) {
                inFolder = line == "object=folder";
                id.clear();
                depth = "0";
            } else if (inFolder && line.rfind("id=", 0) == 0) {
                id = line.substr(3);
            } else if (inFolder && line.rfind("col=", 0) == 0) {
                depth = line.substr(4);
            } else if (inFolder && line.rfind("caption=", 0) == 0) {
                folders.push_back(depth + " " + line.substr(8) + ":" + id);
            }
        }
        return folders;
    }

    std::string m_path;
};

} // namespace

TEST_F(EditorTreeEdits, MovesKeepTheSubFoldersOrderAndIdsIntoTheSavedFile)
{
    OpenGardenTrip();
    ASSERT_EQ(Shape(Tree().GetRootItem()), "Index:0 (Garden:1 (F:5 D:3 E:4) Trip:2 (C:8 A:6 B:7))");

    // Move Up by its shortcut: Garden, which Trip passes, keeps its sub-folders as they were.
    ClickTreeItem(Folder("Trip"));
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Shape(Tree().GetRootItem()), "Index:0 (Trip:2 (C:8 A:6 B:7) Garden:1 (F:5 D:3 E:4))");
    EXPECT_EQ(Tree().GetFolder(SiteTree()->SelectedItem())->m_strCaption, "Trip");
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(GetAlbum().IsModified());
    EXPECT_EQ(SavedFolders(), (std::vector<std::string>{"0 Index:0", "1 Trip:2", "2 C:8", "2 A:6", "2 B:7",
                                                        "1 Garden:1", "2 F:5", "2 D:3", "2 E:4"}));

    // Move Down from the Edit menu: Trip itself moves, its sub-folders with it.
    ChooseMenuItem(1, cmd::ID_MOVE_DOWN);
    EXPECT_EQ(Shape(Tree().GetRootItem()), "Index:0 (Garden:1 (F:5 D:3 E:4) Trip:2 (C:8 A:6 B:7))");
    EXPECT_EQ(Tree().GetFolder(SiteTree()->SelectedItem())->m_strCaption, "Trip");
}

TEST_F(EditorTreeEdits, ADraggedFolderMovesWithItsSubFoldersAndACopyKeepsTheirOrder)
{
    OpenGardenTrip();
    // Garden dragged onto Trip lands at its sorted place there (after C, A and B), as it was
    // inside.
    Drag(TreeItemSpot(Folder("Garden")), TreeItemSpot(Folder("Trip")));
    EXPECT_EQ(Shape(Tree().GetRootItem()), "Index:0 (Trip:2 (C:8 A:6 B:7 Garden:1 (F:5 D:3 E:4)))");

    // Copied back onto Index with Ctrl: the copy gets new ids in the order of its source.
    const int next = GetAlbum().m_nNextFolderId;
    Drag(TreeItemSpot(Child(Folder("Trip"), "Garden")), TreeItemSpot(Tree().GetRootItem()), Qt::ControlModifier);
    const auto id = [next](int k) { return std::to_string(next + k); };
    EXPECT_EQ(Shape(Folder("Garden")), "Garden:" + id(0) + " (F:" + id(1) + " D:" + id(2) + " E:" + id(3) + ")");
    EXPECT_EQ(Shape(Folder("Trip")), "Trip:2 (C:8 A:6 B:7 Garden:1 (F:5 D:3 E:4))");
}

TEST_F(EditorTreeEdits, AFolderDroppedOnItsOwnListRowOpensThere)
{
    OpenGardenTrip();
    ClickTreeItem(Tree().GetRootItem());
    // The list shows Index's rows; Garden from the tree onto Garden's own row lands nowhere.
    Drag(TreeItemSpot(Folder("Garden")), RowSpot(SiteList(), 0));
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::Beep).size(), 1u);
    EXPECT_EQ(Shape(Tree().GetRootItem()), "Index:0 (Garden:1 (F:5 D:3 E:4) Trip:2 (C:8 A:6 B:7))");
    EXPECT_EQ(SiteTree()->SelectedItem(), Folder("Garden"));
    EXPECT_EQ(SiteList()->ShownItem(), Folder("Garden"));
    EXPECT_FALSE(GetAlbum().m_bDragging);
}

TEST_F(EditorTreeEdits, AClickOnEmptyTreeSpaceKeepsTheFolderTheCommandsActOnHighlighted)
{
    OpenGardenTrip();
    const TreeItemHandle garden = Folder("Garden");
    ClickTreeItem(garden);
    const auto highlighted = [this](TreeItemHandle item) {
        return SiteTree()->selectionModel()->isSelected(Tree().IndexOf(item));
    };
    ASSERT_TRUE(highlighted(garden));
    Click(TreeBlankSpot());
    EXPECT_TRUE(highlighted(garden));
    EXPECT_EQ(SiteTree()->SelectedItem(), garden);
    EXPECT_EQ(Focus(), SiteTree());

    // Delete takes the folder the tree shows.
    ui.answerMessageBox(IDYES);
    Key(Qt::Key_Delete);
    EXPECT_FALSE(Tree().IsAlive(garden));
    EXPECT_TRUE(Tree().IsAlive(Folder("Trip")));
    EXPECT_TRUE(highlighted(SiteTree()->SelectedItem()));
}

namespace {

class EditorFontSize : public FrameTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        FrameTest::TearDown();
    }
    // Opens the font dialog of the Top Navigator Bar page of Layout Properties, runs answer on
    // it, and confirms the sheet.
    void RunTopBarFontDialog(std::function<void(CFontColorDialog&)> answer)
    {
        AnswerNextDialog<COptionLayoutSheet>([answer](COptionLayoutSheet& sheet) {
            COptionLayoutAreaPage* page = sheet.AreaPage(AREA_TOP);
            QTabBar* tabs = sheet.Tabs()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(sheet.Tabs()->indexOf(page)).center());
            EXPECT_EQ(sheet.Tabs()->currentWidget(), page);
            AnswerNextDialog<CFontColorDialog>(answer);
            QTest::mouseClick(page->FontButton(), Qt::LeftButton);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        });
        ChooseMenuItem(4, cmd::ID_LAYOUT_PROPERTIES);
    }
    static QLineEdit* SizeField(CFontColorDialog& dialog)
    {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->validator())
                return edit;
        return nullptr;
    }
    // Types the size into the dialog's size field and presses OK.
    static void TypeSizeAndOk(CFontColorDialog& dialog, const QString& size)
    {
        QLineEdit* field = SizeField(dialog);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, size);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->text().contains(QLatin1Char('E'), Qt::CaseInsensitive)) << field->text().toStdString();
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    QLocale m_locale;
};

} // namespace

TEST_F(EditorFontSize, HalfPointsTakeTheLocalesSeparatorAndSizesOutOfRangeAreRefused)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Create();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const struct {
        const char* typed;
        int size; // tenths of a point, 0: refused
    } cases[] = {{"10.5", 105}, {"10,5", 105}, {"512", 5120}, {"1", 10},
                 {"600", 0},    {"9e8", 980}, {"0,5", 0},   {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        theLayoutProperty.m_top.m_font.m_nSize = 20;
        ui.clear();
        RunTopBarFontDialog([&c](CFontColorDialog& dialog) {
            TypeSizeAndOk(dialog, QString::fromLatin1(c.typed));
            if (c.size == 0) {
                // Refused: the dialog stays open with the field to mend; Cancel leaves the record.
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.focusWidget(), SizeField(dialog));
                dialog.reject();
            }
        });
        EXPECT_EQ(theLayoutProperty.m_top.m_font.m_nSize, c.size ? c.size : 20);
        EXPECT_EQ(MessageTexts(), c.size ? std::vector<std::string>{}
                                         : std::vector<std::string>{"Please enter a font size from 1 to 512."});
    }
}

TEST_F(EditorFontSize, ASizeFromTheAlbumFileIsKeptWithinTheRange)
{
    const struct {
        const char* stored;
        const char* shown;
        int kept;
    } cases[] = {{"410065408", "512", 5120}, {"2147483647", "512", 5120}, {"-2147483648", "1", 10}, {"105", "", 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string path = Path("font.www");
        {
            std::ofstream out(path, std::ios::binary);
            out << "version=3\r\nobject=layoutproperty\r\ntop.font.size=" << c.stored << "\r\nobject=folder\r\nid=0\r\ncaption=Index\r\n";
        }
        Create();
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        RunTopBarFontDialog([&c](CFontColorDialog& dialog) {
            if (*c.shown) {
                EXPECT_EQ(SizeField(dialog)->text().toStdString(), c.shown);
            }
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(theLayoutProperty.m_top.m_font.m_nSize, c.kept);
        Destroy();
    }
}
