// Faults that only the whole editor shows: a pane that kept an object another pane freed.
// Driven through the real main frame with mouse and key events; the sanitizer build reports
// any read of freed memory.
#include <fstream>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "FrameFixture.h"
#include "controls/DragFolderTreeCtrl.h"
#include "controls/PictureCtrl.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/propform/FilePropDlg.h"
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
