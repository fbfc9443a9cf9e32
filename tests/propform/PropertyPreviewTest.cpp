// The property pane's preview: pictures at their size or shrunk to the area, pictures only the
// image kit reads, broken pictures and other files as icons, pictures in large files and fill
// mode.
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "OrientedJpeg.h"
#include "OversizedPictures.h"
#include "QtPrinters.h"
#include "controls/PictureCtrl.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/LinkPropDlg.h"
#include "editor/propform/PropertyFormView.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/ScriptedUiServices.h"

namespace {

class PropertyPreview : public ::testing::Test {
protected:
    PropertyPreview() : m_scope(m_ui), m_pane(nullptr, &m_album)
    {
        m_album.NewAlbum();
        m_pane.show(); // resize events reach a shown pane only
        m_pane.resize(700, 200);
    }

    std::string Path(const char* name) const { return QDir(m_dir.path()).filePath(name).toStdString(); }

    std::string Picture(const char* name, int width, int height, int format, QColor colour = Qt::red)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = Path(name);
        EXPECT_TRUE(KitImage(image).Save(path, format)) << name;
        return path;
    }

    std::string Bytes(const char* name, const QByteArray& bytes)
    {
        const std::string path = Path(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void ShowTarget(const std::string& target)
    {
        m_link.m_strUrl = target;
        m_pane.ShowLink(&m_link);
    }

    // The picture as the pane holds it.
    QSize Held() const
    {
        QSize size;
        return m_pane.Picture()->GetPictureSize(&size) ? size : QSize();
    }

    QColor MiddleColour() const
    {
        const QImage shown = m_pane.Picture()->grab().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }

    QSize Shown() const
    {
        QSize size;
        return m_pane.Picture()->GetPictureSize(&size) ? m_pane.PictureRect().size() : QSize();
    }

    QTemporaryDir m_dir;
    ScriptedUiServices m_ui;
    ScopedUiServices m_scope;
    Album m_album;
    CPropertyFormView m_pane;
    CSiteLink m_link;
};

TEST_F(PropertyPreview, PicturesKeepTheirSizeOrShrinkToTheArea)
{
    const QRect area = m_pane.PreviewArea();
    ShowTarget(Picture("small.jpg", 60, 30, IMGFMT_JPG));
    EXPECT_EQ(Shown(), QSize(60, 30));
    EXPECT_EQ(m_pane.PictureRect().top(), area.top());
    EXPECT_EQ(m_pane.PictureRect().left(), area.left() + (area.width() - 60) / 2);
    EXPECT_TRUE(m_pane.Picture()->isVisibleTo(&m_pane));
    EXPECT_EQ(m_pane.Picture()->geometry(), m_pane.PictureRect());

    // A large picture is held only as large as it is shown, whichever way it is read.
    ShowTarget(Picture("wide.jpg", 2000, 1000, IMGFMT_JPG));
    EXPECT_EQ(Shown(), QSize(area.width(), area.width() / 2));
    EXPECT_EQ(Held(), Shown());
    EXPECT_EQ(m_pane.PictureRect().left(), area.left());
    EXPECT_GT(MiddleColour().red(), 200);
    EXPECT_LT(MiddleColour().blue(), 60);

    ShowTarget(Picture("tall.bmp", 100, 1300, IMGFMT_BMP));
    EXPECT_EQ(Shown(), QSize(100 * area.height() / 1300, area.height()));
    EXPECT_EQ(Held(), Shown());

    ShowTarget(Picture("wide.png", 3000, 1000, IMGFMT_PNG, Qt::blue));
    EXPECT_EQ(Shown(), QSize(area.width(), area.width() / 3));
    EXPECT_EQ(Held(), Shown());
    EXPECT_GT(MiddleColour().blue(), 200);
}

// Shown again (the row selected again, the list focused again), a picture is not read again
// while its file stands unchanged; a changed file, or a larger area, reads it again.
TEST_F(PropertyPreview, APictureShownAgainIsReadAgainOnlyWhenNeeded)
{
    const std::string path = Picture("photo.bmp", 64, 48, IMGFMT_BMP, Qt::red);
    const std::string other = Picture("other.bmp", 64, 48, IMGFMT_BMP, Qt::blue);
    ShowTarget(path);
    ASSERT_EQ(MiddleColour(), QColor(Qt::red));

    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    QFile::remove(QString::fromStdString(path));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(other), QString::fromStdString(path)));
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ShowTarget(path);
    EXPECT_EQ(MiddleColour(), QColor(Qt::red));

    times[1].tv_sec += 2;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ShowTarget(path);
    EXPECT_EQ(MiddleColour(), QColor(Qt::blue));

    // Fill mode asks for more pixels than the small preview holds.
    ShowTarget(Picture("wide.jpg", 2000, 1000, IMGFMT_JPG));
    const QSize small = Held();
    QTest::mouseDClick(m_pane.Picture(), Qt::LeftButton);
    ASSERT_TRUE(m_pane.IsFillPane());
    EXPECT_GT(Held().width(), small.width());
    EXPECT_EQ(Held(), Shown());
}

// A phone photo stored sideways is previewed upright, at the upright picture's size.
TEST_F(PropertyPreview, TurnedPhotosAreShownUpright)
{
    ShowTarget(Bytes("phone.jpg", OrientedJpeg(UprightBlocks(48, 32), 6)));
    EXPECT_EQ(Shown(), QSize(48, 32));
    // Turned the right way, not only to the right shape.
    EXPECT_EQ(WrongBlocks(m_pane.Picture()->grab().toImage(), QSize(48, 32)), "");
}

TEST_F(PropertyPreview, PicturesOnlyTheKitReadsAreConvertedInMemory)
{
    for (const char* name : {"blue.png", "blue.tif", "blue.tga", "blue.pcx"}) {
        SCOPED_TRACE(name);
        int format = 0;
        ASSERT_TRUE(ImageFormatFromExtension(name, &format));
        ShowTarget(Picture(name, 40, 20, format, Qt::blue));
        EXPECT_EQ(Shown(), QSize(40, 20));
    }
    // Nothing is written beside the picture or anywhere we can see.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(PropertyPreview, BrokenPicturesAndOtherFilesShowAnIconAndNothingStale)
{
    const std::string good = Picture("good.jpg", 100, 50, IMGFMT_JPG);
    struct Case {
        const char* name;
        std::string target;
    };
    const Case cases[] = {
        {"broken jpg", Bytes("broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really", 16))},
        {"broken png", Bytes("broken.png", QByteArray("\x89PNG\r\n\x1a\n....", 12))},
        {"empty gif", Bytes("empty.gif", QByteArray())},
        {"jpg over the decode limit", Bytes("huge.jpg", JpegClaiming(20000, 13000))},
        {"missing picture", Path("missing.jpg")},
        {"document", Bytes("letter.doc", "text")},
        {"web address", "http://example.org/a.jpg.html"},
        {"no target", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTarget(good);
        ASSERT_EQ(Shown(), QSize(100, 50));
        ShowTarget(c.target);
        EXPECT_EQ(Shown(), QSize(CPropertyFormView::kIconSide, CPropertyFormView::kIconSide));
        QSize held;
        ASSERT_TRUE(m_pane.Picture()->GetPictureSize(&held));
        EXPECT_EQ(held, QSize(32, 32)); // the icon, not the last picture
        EXPECT_TRUE(m_pane.Picture()->isVisibleTo(&m_pane));
    }
    CSiteFolder folder;
    m_pane.ShowFolder(&folder);
    EXPECT_EQ(Shown(), QSize(32, 32));
}

// A picture is shown whatever its file's length: this file runs on to 6 MiB after the picture.
TEST_F(PropertyPreview, PicturesInLargeFilesAreShown)
{
    const std::string path = Picture("huge.jpg", 100, 50, IMGFMT_JPG);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.resize(6 << 20));
    ShowTarget(path);
    EXPECT_EQ(Shown(), QSize(100, 50));
}

TEST_F(PropertyPreview, TypedTargetIsPreviewedAtOnce)
{
    const std::string path = Picture("typed.gif", 50, 40, IMGFMT_GIF);
    ShowTarget("");
    m_pane.LinkDlg()->m_url->setText(QString::fromStdString(path));
    EXPECT_EQ(m_link.m_strUrl, path);
    EXPECT_EQ(Shown(), QSize(50, 40));
}

TEST_F(PropertyPreview, DoubleClickLetsThePictureFillThePane)
{
    ShowTarget(Picture("fill.jpg", 2000, 1000, IMGFMT_JPG));
    ASSERT_TRUE(m_pane.LinkDlg()->isVisibleTo(&m_pane));
    QTest::mouseDClick(m_pane.Picture(), Qt::LeftButton);
    EXPECT_TRUE(m_pane.IsFillPane());
    EXPECT_FALSE(m_pane.LinkDlg()->isVisibleTo(&m_pane));
    const int w = m_pane.width() - 20, h = m_pane.height() - 20;
    const QSize size = 2000 * h >= 1000 * w ? QSize(w, 1000 * w / 2000) : QSize(2000 * h / 1000, h);
    EXPECT_EQ(Shown(), size);
    EXPECT_EQ(m_pane.PictureRect().topLeft(), QPoint(10 + (w - size.width()) / 2, 10 + (h - size.height()) / 2));

    m_pane.resize(900, 300); // the picture follows the pane
    EXPECT_EQ(Shown().height(), 280);

    m_pane.ShowLink(&m_link); // fill mode stays across selections
    EXPECT_FALSE(m_pane.LinkDlg()->isVisibleTo(&m_pane));
    QTest::mouseDClick(m_pane.Picture(), Qt::LeftButton);
    EXPECT_FALSE(m_pane.IsFillPane());
    EXPECT_TRUE(m_pane.LinkDlg()->isVisibleTo(&m_pane));
    EXPECT_EQ(Shown().width(), m_pane.PreviewArea().width());
}

TEST_F(PropertyPreview, NoPreviewIsDrawnWhileTheLongTextEditorIsOpen)
{
    CSiteFolder folder;
    m_pane.ShowFolder(&folder);
    m_pane.FolderDlg()->OnEditCaption();
    EXPECT_FALSE(m_pane.Picture()->isVisibleTo(&m_pane));
    m_pane.ShowPreview(Picture("late.jpg", 10, 10, IMGFMT_JPG));
    EXPECT_FALSE(m_pane.Picture()->isVisibleTo(&m_pane));
    EXPECT_EQ(Shown(), QSize(32, 32));
}

}  // namespace
