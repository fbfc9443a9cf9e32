#include <algorithm>

#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ListFixtures.h"
#include "OrientedJpeg.h"
#include "OversizedPictures.h"
#include "editor/explorer/ImagePreviewDlg.h"
#include "imagekit/KitError.h"
#include "resources/ResourceIds.h"

namespace {

class ImagePreviewDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pictures = {WritePicture(dir.path(), "wide.bmp", 4000, 1000, Qt::red),
                    WritePicture(dir.path(), "mid.png", 1000, 500, Qt::green),
                    WriteBytes(dir.path(), "broken.jpg", 64),
                    WritePicture(dir.path(), "last.tif", 30, 20, Qt::blue)};
    }

    // Sizes the dialog so that its picture area is width x height.
    static void SetArea(CImagePreviewDlg& dlg, int width, int height)
    {
        dlg.show();
        const QRect area = dlg.GetViewRect();
        dlg.resize(dlg.width() - area.width() + width, dlg.height() - area.height() + height);
        ASSERT_EQ(dlg.GetViewRect().size(), QSize(width, height));
    }

    QTemporaryDir dir;
    std::vector<std::string> pictures;
};

}  // namespace

TEST_F(ImagePreviewDlgTest, ButtonsStopAtTheEndsAndKeysWrap)
{
    CImagePreviewDlg dlg(pictures, 1, nullptr);
    EXPECT_EQ(dlg.CurrentIndex(), 1);
    EXPECT_EQ(dlg.Picture().size(), QSize(1000, 500)); // png through the kit, in memory
    dlg.Action(ID_MOVE_FIRST)->trigger();
    EXPECT_EQ(dlg.CurrentIndex(), 0);
    dlg.Action(ID_MOVE_PREVIOUS)->trigger();
    EXPECT_EQ(dlg.CurrentIndex(), 0);
    dlg.Action(ID_MOVE_LAST)->trigger();
    EXPECT_EQ(dlg.CurrentIndex(), 3);
    EXPECT_EQ(dlg.Picture().size(), QSize(30, 20)); // tif through the kit
    dlg.Action(ID_MOVE_NEXT)->trigger();
    EXPECT_EQ(dlg.CurrentIndex(), 3);

    QTest::keyClick(&dlg, Qt::Key_PageDown);
    EXPECT_EQ(dlg.CurrentIndex(), 0);
    QTest::keyClick(&dlg, Qt::Key_Backspace);
    EXPECT_EQ(dlg.CurrentIndex(), 3);
    QTest::keyClick(&dlg, Qt::Key_Space);
    QTest::keyClick(&dlg, Qt::Key_Return); // Enter steps, never closes
    EXPECT_EQ(dlg.CurrentIndex(), 1);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.windowTitle().endsWith("mid.png (100%)"));
}

TEST_F(ImagePreviewDlgTest, ABrokenPictureKeepsThePreviousOne)
{
    CImagePreviewDlg dlg(pictures, 1, nullptr);
    const QString title = dlg.windowTitle();
    dlg.OnNext();
    EXPECT_EQ(dlg.CurrentIndex(), 2);
    EXPECT_EQ(dlg.CurrentPath(), pictures[2]);
    EXPECT_EQ(dlg.Picture().size(), QSize(1000, 500));
    EXPECT_EQ(dlg.windowTitle(), title);
    dlg.OnNext(); // stepping goes on from the broken one
    EXPECT_EQ(dlg.CurrentIndex(), 3);

    // With no picture before it, the broken one gives its name to the window.
    CImagePreviewDlg first(pictures, 2, nullptr);
    EXPECT_TRUE(first.Picture().isNull());
    EXPECT_EQ(first.windowTitle().toStdString(), pictures[2]);
}

// A picture beyond the limits is named in place of the picture, under its own caption, also as
// the first picture; a phone photo stored sideways stands upright.
TEST_F(ImagePreviewDlgTest, PicturesBeyondTheLimitsAreNamedAndPhotosStandUpright)
{
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(QDir(dir.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return Local(file.fileName());
    };
    const std::vector<std::string> list{write("huge.jpg", JpegClaiming(20000, 13000)),
                                        write("phone.jpg", OrientedJpeg(UprightBlocks(48, 32), 8))};
    CImagePreviewDlg dlg(list, 0, nullptr);
    EXPECT_TRUE(dlg.Picture().isNull());
    EXPECT_EQ(dlg.windowTitle(), QString::fromStdString(list[0]) + " (100%)");
    EXPECT_EQ(dlg.GetPictureMessage(), QString("huge.jpg: ") + DescribeKitError(KitError::OverLimit));
    dlg.OnNext();
    ASSERT_EQ(dlg.Picture().size(), QSize(48, 32));
    EXPECT_TRUE(dlg.GetPictureMessage().isEmpty());
    EXPECT_EQ(WrongBlocks(dlg.Picture(), QSize(48, 32)), "");
}

TEST_F(ImagePreviewDlgTest, OnePictureWrapsToItself)
{
    std::vector<std::string> one{pictures[1]};
    CImagePreviewDlg dlg(one, 0, nullptr);
    dlg.OnNext();
    dlg.OnPrevious();
    QTest::keyClick(&dlg, Qt::Key_PageDown);
    QTest::keyClick(&dlg, Qt::Key_PageUp);
    EXPECT_EQ(dlg.CurrentIndex(), 0);
    dlg.OnTimer();
    EXPECT_EQ(dlg.CurrentIndex(), 0);
}

TEST_F(ImagePreviewDlgTest, ZoomStepsAndTheActualSizeButton)
{
    CImagePreviewDlg dlg(pictures, 1, nullptr);
    QAction* actual = dlg.Action(ID_ORIGINAL_SIZE);
    EXPECT_FALSE(actual->isEnabled());
    dlg.Action(CImagePreviewDlg::ID_ZOOM_IN)->trigger();
    EXPECT_EQ(dlg.Zoom(), 150);
    EXPECT_TRUE(actual->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(dlg.Zoom(), 200);
    QTest::keyClick(&dlg, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(dlg.Zoom(), 100);
    EXPECT_EQ(dlg.Mode(), ZOOM_ACTUAL);
    EXPECT_FALSE(actual->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dlg.Zoom(), 70);
    EXPECT_TRUE(dlg.windowTitle().endsWith("(70%)"));
    // A zoom between steps (from a fit): in to the next step, out to the one below.
    SetArea(dlg, 1100, 1000);
    dlg.OnFitWidth();
    EXPECT_EQ(dlg.Zoom(), 110);
    dlg.OnZoomOut();
    EXPECT_EQ(dlg.Zoom(), 100);
    EXPECT_FALSE(actual->isEnabled());
    for (int i = 0; i < 30; ++i)
        dlg.OnZoomIn();
    EXPECT_EQ(dlg.Zoom(), 5000);
}

TEST_F(ImagePreviewDlgTest, FitsFollowPicturesAndResizes)
{
    CImagePreviewDlg dlg(pictures, 0, nullptr);
    SetArea(dlg, 800, 400);
    dlg.Action(ID_FIT_WIDTH)->trigger();
    EXPECT_EQ(dlg.Zoom(), 20);
    dlg.Action(ID_FIT_HEIGHT)->trigger();
    EXPECT_EQ(dlg.Zoom(), 40);
    QTest::keyClick(&dlg, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(dlg.Zoom(), 20);
    EXPECT_EQ(dlg.Mode(), ZOOM_FIT_WINDOW);
    EXPECT_TRUE(dlg.Action(ID_ORIGINAL_SIZE)->isEnabled());
    dlg.OnNext(); // 1000 x 500: the fit is computed again
    EXPECT_EQ(dlg.Zoom(), 80);
    SetArea(dlg, 500, 400);
    EXPECT_EQ(dlg.Zoom(), 50);
}

TEST_F(ImagePreviewDlgTest, ScrollRangesAndSteps)
{
    CImagePreviewDlg dlg(pictures, 1, nullptr);
    SetArea(dlg, 800, 400);
    QScrollBar* h = dlg.HorizontalBar();
    QScrollBar* v = dlg.VerticalBar();
    EXPECT_EQ(h->maximum(), 200);
    EXPECT_EQ(v->maximum(), 100);
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(h->value(), 1);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(v->value(), 10);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(v->value(), 100);
    EXPECT_EQ(dlg.GetScrollOffset(), QPoint(1, 100));
    // Dragging the picture moves it with the mouse, within the ranges.
    const QPoint centre = dlg.GetViewRect().center();
    QTest::mousePress(dlg.Canvas(), Qt::LeftButton, {}, dlg.Canvas()->mapFromParent(centre));
    QMouseEvent move(QEvent::MouseMove, QPointF(dlg.Canvas()->mapFromParent(centre - QPoint(50, -30))),
                     QPointF(dlg.Canvas()->mapToGlobal(dlg.Canvas()->mapFromParent(centre - QPoint(50, -30)))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.Canvas(), &move);
    EXPECT_EQ(h->value(), 51);
    EXPECT_EQ(v->value(), 70);
    QTest::mouseRelease(dlg.Canvas(), Qt::LeftButton, {}, dlg.Canvas()->mapFromParent(centre - QPoint(500, 0)));
    EXPECT_EQ(h->value(), 200);
    // A zoom resets the position.
    dlg.OnZoomIn();
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(h->maximum(), 1500 - 800);
}

TEST_F(ImagePreviewDlgTest, SlideShowTogglesTheTimerAndWraps)
{
    CImagePreviewDlg dlg(pictures, 3, nullptr);
    dlg.Action(CImagePreviewDlg::ID_SLIDE_SHOW)->trigger();
    EXPECT_TRUE(dlg.IsSlideShowRunning());
    EXPECT_TRUE(dlg.SlideTimer().isActive());
    EXPECT_EQ(dlg.SlideTimer().interval(), 1000);
    dlg.OnTimer();
    EXPECT_EQ(dlg.CurrentIndex(), 0);
    dlg.OnSlideShow();
    EXPECT_FALSE(dlg.SlideTimer().isActive());
}

// Fitted, a large picture is held only as large as it is shown, and drawn over the whole area;
// zooming in reads it again with more pixels, up to its own at 100 %.
TEST_F(ImagePreviewDlgTest, AFittedPictureIsHeldAtTheSizeItIsShown)
{
    QImage halves(4000, 2000, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < halves.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(halves.scanLine(y)) + 2000, 2000, qRgb(0, 0, 255));
    const QString big = QDir(dir.path()).filePath("big.jpg");
    ASSERT_TRUE(halves.save(big, "JPG"));
    CImagePreviewDlg dlg({pictures[3], Local(big)}, 0, nullptr);
    SetArea(dlg, 800, 400);
    dlg.OnFitWindow();
    dlg.OnNext();
    ASSERT_EQ(dlg.Zoom(), 20);
    EXPECT_EQ(dlg.GetPictureRect(), QRect(0, 0, 4000, 2000));
    EXPECT_EQ(dlg.Picture().size(), QSize(800, 400));
    const QImage drawn = dlg.Canvas()->grab().toImage();
    EXPECT_GT(drawn.pixelColor(100, 200).red(), 200);
    EXPECT_GT(drawn.pixelColor(700, 200).blue(), 200);
    EXPECT_LT(drawn.pixelColor(700, 200).red(), 60);

    dlg.OnZoomIn();
    EXPECT_EQ(dlg.Zoom(), 30);
    EXPECT_EQ(dlg.Picture().size(), QSize(1200, 600));
    dlg.OnZoomOut(); // what is held serves
    EXPECT_EQ(dlg.Picture().size(), QSize(1200, 600));
    dlg.OnActualSize();
    EXPECT_EQ(dlg.Picture().size(), QSize(4000, 2000));
    // A fit after 100 % gives the memory back; the next picture in a fit mode comes small too.
    dlg.OnFitWidth();
    EXPECT_EQ(dlg.Picture().size(), QSize(800, 400));
    dlg.OnPrevious();
    dlg.OnNext();
    EXPECT_EQ(dlg.Picture().size(), QSize(800, 400));
}

// A window system that does not maximize the dialog (or a user who restores it) leaves it at its
// own size: that shows every tool-bar button, Close too, and stays within the screen.
TEST_F(ImagePreviewDlgTest, ItsOwnSizeShowsTheWholeToolBar)
{
    CImagePreviewDlg dlg(pictures, 1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* bar = dlg.findChild<QToolBar*>(QStringLiteral("previewToolBar"));
    ASSERT_NE(bar, nullptr);
    const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_FALSE(extension && extension->isVisible());
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        const QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->toolTip().toStdString();
        EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->toolTip().toStdString();
    }
    EXPECT_EQ(buttons, 12);
    const QSize screen = dlg.screen()->availableGeometry().size();
    EXPECT_LE(dlg.width(), screen.width());
    EXPECT_LE(dlg.height(), screen.height());
}
