// A picture chosen in the file list is read once for the property pane: the context menu on its
// row, and the list getting the focus back when the menu closes, show the picture already read.
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include "FrameFixture.h"
#include "controls/PictureCtrl.h"

namespace {

class LargePictureFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Create();
    }
    static std::string WriteBmp(const std::string& folder, const std::string& name, QColor colour)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    // The colour in the middle of the pane's picture, as drawn.
    QColor PaneColour() const
    {
        const QImage shown = Properties()->Picture()->grab().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
    // A right press on the spot, as the window system delivers it; the context menu that opens
    // is closed again. True when a menu opened.
    bool RightClick(const Spot& spot)
    {
        bool menuShown = false;
        QTimer::singleShot(0, [&menuShown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        QTest::mousePress(Window(), Qt::RightButton, {}, InWindow(spot));
        QTest::mouseRelease(Window(), Qt::RightButton, {}, InWindow(spot));
        QCoreApplication::processEvents();
        return menuShown;
    }
};

} // namespace

TEST_F(LargePictureFlow, TheContextMenuDoesNotReadThePictureAgain)
{
    const std::string folder = MakeFolder("photos");
    const std::string shown = WriteBmp(folder, "a.bmp", Qt::red);
    const std::string other = WriteBmp(folder, "b.bmp", Qt::blue);
    ShowInExplorer(folder);
    Click(RowSpot(FileList(), FileRow("a.bmp")));
    ASSERT_EQ(PaneColour(), QColor(Qt::red));

    // Other pixels under the same name, size and time: only a second read would show them.
    struct stat before {};
    ASSERT_EQ(stat(shown.c_str(), &before), 0);
    QFile::remove(QString::fromStdString(shown));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(other), QString::fromStdString(shown)));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, shown.c_str(), times, 0), 0);

    EXPECT_TRUE(RightClick(RowSpot(FileList(), FileRow("a.bmp"))));
    ReactivateFrame();
    EXPECT_EQ(FileList()->GetSelectedCount(), 1);
    EXPECT_EQ(PaneColour(), QColor(Qt::red));
}
