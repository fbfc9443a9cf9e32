// The file explorer in the whole editor: the folder tree and the file list after a refresh,
// folders made while they are shown, and the kernel's pseudo file systems. Driven by mouse and
// key events on the real panes.
#include <unistd.h>

#include <QToolBar>

#include "FrameFixture.h"
#include "QtPrinters.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/SiteFolder.h"
#include "platform/WinConstants.h"

namespace {

class ExplorerFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Create();
    }
    // A key where the keyboard focus is, as typed keys go.
    static void Key(Qt::Key key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QStringList ExplorerChildren(const std::string& path) const
    {
        QStringList names;
        QTreeWidgetItem* item = ExplorerItem(path);
        for (int i = 0; item && i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }
};

} // namespace

TEST_F(ExplorerFlow, RefreshEmptiesTheListWhenItsFolderIsGone)
{
    const std::string gone = MakeFolder("gone");
    WritePicture(gone, "a.png");
    ShowInExplorer(gone);
    ASSERT_EQ(FileList()->GetItemCount(), 1);

    ASSERT_TRUE(QDir(QString::fromStdString(gone)).removeRecursively());
    Key(Qt::Key_F5);
    EXPECT_EQ(FileList()->GetItemCount(), 0);
    EXPECT_EQ(FileList()->CurrentFolder(), "");
    EXPECT_EQ(FolderTree()->currentItem(), FolderTree()->topLevelItem(0));
}

TEST_F(ExplorerFlow, FolderMadeByAnExportOpensFromTheFileList)
{
    WritePicture(Home(), "a.png");
    ShowInExplorer(Home()); // the tree reads the home folder's sub-folders: none yet
    ui.answerExportFolder(Home());
    ui.answerMessageBox(IDOK); // the folder is not empty
    ClickToolButton(cmd::ID_EXPORT_WEB_PAGES);
    ASSERT_GE(FileRow("files"), 0);

    DoubleClick(RowSpot(FileList(), FileRow("files")));
    ASSERT_NE(FolderTree()->currentItem(), nullptr);
    EXPECT_EQ(FolderTree()->currentItem()->text(0).toStdString(), "files");
    EXPECT_EQ(FileList()->CurrentFolder(), Home() + "/files");
    EXPECT_GE(FileRow("thumbnail"), 0);
}

TEST_F(ExplorerFlow, PseudoFileSystemsAreNeitherShownNorImported)
{
    MakeFolder("trip");
    const std::string power = Home() + "/power";
    const std::string later = Home() + "/later";
    ASSERT_EQ(symlink("/sys/power", power.c_str()), 0);
    ASSERT_EQ(symlink((Home() + "/trip").c_str(), later.c_str()), 0);
    ShowInExplorer(Home());
    EXPECT_EQ(ExplorerChildren(Home()), (QStringList{"later", "trip"}));
    EXPECT_LT(FileRow("power"), 0);
    EXPECT_GE(FileRow("trip"), 0);

    // A link listed while it led to a folder and turned to /proc before the drop: the drop
    // leaves the album as it was.
    ASSERT_GE(FileRow("later"), 0);
    ASSERT_EQ(unlink(later.c_str()), 0);
    ASSERT_EQ(symlink("/proc", later.c_str()), 0);
    const TreeItemHandle root = Tree().GetRootItem();
    Drag(RowSpot(FileList(), FileRow("later")), TreeItemSpot(root));
    EXPECT_TRUE(Tree().GetChildren(root).empty());
    EXPECT_FALSE(GetAlbum().IsModified());

    // The file system's own folder lists its ordinary folders only.
    ShowInExplorer("/");
    EXPECT_EQ(FileList()->CurrentFolder(), "/");
    EXPECT_GE(FileRow("tmp"), 0);
    for (const char* pseudo : {"dev", "proc", "run", "sys"})
        EXPECT_LT(FileRow(pseudo), 0) << pseudo;
}
