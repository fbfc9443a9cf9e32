// Photos as current cameras write them (4000 x 3000, files of more than 5 MiB) in the whole
// editor: a click on the row shows the photo in the property pane, and View > Thumbnails gives
// it a tile of its own, in the file list and in the album list alike.
#include <QFileInfo>

#include "CameraPhoto.h"
#include "FrameFixture.h"
#include "controls/PictureCtrl.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

namespace {

class CameraPhotoFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_folder = MakeFolder("camera");
        m_photo = m_folder + "/IMG_0001.JPG";
        ASSERT_TRUE(WriteCameraPhoto(m_photo));
        ASSERT_GT(QFileInfo(QString::fromStdString(m_photo)).size(), 5 << 20);
    }

    // The pane shows the photo itself, shrunk to its preview area (an icon would be 32 x 32).
    void ExpectPaneShowsThePhoto() const
    {
        const QSize area = Properties()->PreviewArea().size();
        QSize held;
        ASSERT_TRUE(Properties()->Picture()->GetPictureSize(&held));
        EXPECT_EQ(Properties()->PictureRect().size(), CPropertyFormView::FittedSize(QSize(4000, 3000), area));
        EXPECT_GT(held.width(), CPropertyFormView::kIconSide);
        EXPECT_TRUE(Properties()->Picture()->isVisible());
    }

    // View > Thumbnails on the focused list; the row's tile comes in while the editor runs. It
    // holds the photo: 80 x 60 of grain in the middle, white bands above and below (the shell's
    // icon of a file would stand alone in the middle of white).
    void ExpectTileOfThePhoto(CThumbnailListView* list, int row)
    {
        ChooseMenuItem(3, cmd::ID_VIEW_THUMBNAILS);
        ASSERT_TRUE(list->IsThumbnailMode());
        QTRY_VERIFY(!list->Model()->item(row)->data(CThumbnailListView::PendingRole).isValid());
        const int index = list->GetItemImage(row);
        ASSERT_GE(index, 2);
        const QImage tile = list->Thumbnails().Get(index).toImage();
        ASSERT_EQ(tile.size(), QSize(80, 80));
        int grain = 0;
        for (int x = 0; x < 80; ++x) {
            EXPECT_EQ(QColor(tile.pixel(x, 5)), QColor(Qt::white)) << x;
            EXPECT_EQ(QColor(tile.pixel(x, 75)), QColor(Qt::white)) << x;
            if (QColor(tile.pixel(x, 12)) != QColor(Qt::white) && QColor(tile.pixel(x, 40)) != QColor(Qt::white))
                ++grain;
        }
        EXPECT_GE(grain, 76);
    }

    std::string m_folder;
    std::string m_photo;
};

} // namespace

TEST_F(CameraPhotoFlow, TheFileListShowsThePhotoInThePaneAndAsATile)
{
    Create();
    ShowInExplorer(m_folder);
    const int row = FileRow("IMG_0001.JPG");
    ASSERT_GE(row, 0);
    Click(RowSpot(FileList(), row));
    ASSERT_NE(Properties()->ShownFile(), nullptr);
    ExpectPaneShowsThePhoto();
    ExpectTileOfThePhoto(FileList(), FileRow("IMG_0001.JPG"));
}

TEST_F(CameraPhotoFlow, TheAlbumListShowsThePhotoInThePaneAndAsATile)
{
    Album album;
    album.NewAlbum();
    CSiteLink* link = album.NewLink();
    ASSERT_NE(link, nullptr);
    link->m_strUrl = m_photo;
    const std::string path = Path("camera.www");
    ASSERT_TRUE(album.SaveAlbum(path));
    ASSERT_TRUE(Start({path}));
    // The album opens with its root folder shown in the list.
    ASSERT_EQ(SiteList()->GetItemCount(), 1);
    Click(RowSpot(SiteList(), 0));
    ASSERT_EQ(Properties()->ShownKind(), CPropertyFormView::SHOWN_LINK);
    ExpectPaneShowsThePhoto();
    ExpectTileOfThePhoto(SiteList(), 0);
}
