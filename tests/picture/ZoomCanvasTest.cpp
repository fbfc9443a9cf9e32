/*
 * Checks how a zoomed picture is placed in its view, first as plain arithmetic and then as painted
 * pixels. The table test feeds zoom, view, picture and scroll offset to the geometry function and
 * compares the target and source rectangles. The canvas tests supply the same inputs through a
 * fake owner, render into an image and probe pixels on both sides of the expected edges.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "controls/ZoomCanvas.h"
#include "controls/ZoomSteps.h"

namespace {

// The target rectangle is in view pixels and the source in unzoomed picture pixels. For rows
// marked empty the two rectangles are not compared.
struct GeometryCase {
    int zoom;
    QSize view;
    QSize picture;
    QPoint scroll;
    bool empty;
    QRect dest;
    QRect source;
};

TEST(ZoomCanvasGeometryTest, Table)
{
    // The zoom 15 row, traced: 333 * 15 / 100 gives 49 and 99 * 15 / 100 gives 14. Centring gives
    // (101 - 49) / 2 = 26 and (51 - 14) / 2 = 18. Going back, 49 * 100 / 15 is 326 and 14 * 100 /
    // 15 is 93, so the source is slightly smaller than the picture.
    const GeometryCase cases[] = {
        // Fits on both axes: centred.
        {100, {400, 300}, {200, 100}, {0, 0}, false, QRect(100, 100, 200, 100), QRect(0, 0, 200, 100)},
        // Fits on neither axis: no centring, source from the scroll offset.
        {200, {600, 400}, {400, 300}, {50, 20}, false, QRect(0, 0, 600, 400), QRect(25, 10, 300, 200)},
        // Wider than the view but lower: centred vertically only.
        {100, {300, 300}, {500, 100}, {40, 0}, false, QRect(0, 100, 300, 100), QRect(40, 0, 300, 100)},
        // Zoomed out, odd sizes: truncation everywhere.
        {15, {101, 51}, {333, 99}, {0, 0}, false, QRect(26, 18, 49, 14), QRect(0, 0, 326, 93)},
        {100, {400, 300}, {0, 0}, {0, 0}, true, QRect(), QRect()},
        {0, {400, 300}, {200, 100}, {0, 0}, true, QRect(), QRect()},
        {100, {0, 0}, {200, 100}, {0, 0}, true, QRect(), QRect()},
    };
    for (const GeometryCase& c : cases) {
        const ZoomCanvasGeometry g =
            ComputeZoomCanvasGeometry(c.zoom, c.view, QRect(QPoint(0, 0), c.picture), c.scroll);
        EXPECT_EQ(g.empty, c.empty) << c.zoom;
        if (!c.empty) {
            EXPECT_EQ(g.dest, c.dest) << c.zoom;
            EXPECT_EQ(g.source, c.source) << c.zoom;
        }
    }
}

TEST(ZoomCanvasGeometryTest, StepsAreAscendingAndBound)
{
    EXPECT_EQ(kZoomStepCount, 18);
    EXPECT_EQ(kZoomMin, 5);
    EXPECT_EQ(kZoomMax, 5000);
    for (int i = 1; i < kZoomStepCount; ++i)
        EXPECT_LT(g_zoomSteps[i - 1], g_zoomSteps[i]);
}

// The canvas gets a pointer to this object and to its picture, so the owner must live until
// rendering is done. The view starts at (10, 40), yet the tests expect painting from the canvas's
// own corner: only the view's size may count.
class FakeOwner : public ZoomCanvasOwner {
public:
    int zoom = 100;
    QSize view{400, 300};
    QImage picture;
    QPoint scroll;
    int GetZoom() const override { return zoom; }
    QRect GetViewRect() const override { return QRect(QPoint(10, 40), view); }
    QRect GetPictureRect() const override { return QRect(QPoint(0, 0), picture.size()); }
    const QImage* GetPictureBitmap() const override { return &picture; }
    QPoint GetScrollOffset() const override { return scroll; }
};

QImage renderCanvas(CZoomCanvas& canvas)
{
    QImage out(canvas.size(), QImage::Format_RGB32);
    out.fill(Qt::green); // anything left unpainted shows up green
    canvas.render(&out);
    return out;
}

TEST(ZoomCanvasTest, PaintsThePictureCentredOnBlack)
{
    FakeOwner owner;
    owner.picture = QImage(200, 100, QImage::Format_RGB32);
    owner.picture.fill(Qt::red);
    CZoomCanvas canvas;
    canvas.resize(400, 300);
    canvas.SetOwner(&owner);
    const QImage out = renderCanvas(canvas);
    // Centring gives (400 - 200) / 2 = 100 and (300 - 100) / 2 = 100, so red covers 100 to 299
    // across and 100 to 199 down.
    EXPECT_EQ(out.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(299, 199), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(99, 100), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(300, 200), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(399, 299), qRgb(0, 0, 0));
}

TEST(ZoomCanvasTest, ZoomAndScrollPickTheSource)
{
    FakeOwner owner;
    owner.picture = QImage(400, 300, QImage::Format_RGB32);
    owner.picture.fill(Qt::blue);
    // One red pixel at (30, 15): at zoom 200 scrolled by (50, 20) it covers (10..11, 10..11).
    owner.picture.setPixel(30, 15, qRgb(255, 0, 0));
    owner.zoom = 200;
    owner.view = QSize(600, 400);
    owner.scroll = QPoint(50, 20);
    CZoomCanvas canvas;
    canvas.resize(600, 400);
    canvas.SetOwner(&owner);
    const QImage out = renderCanvas(canvas);
    EXPECT_EQ(out.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(13, 13), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(599, 399), qRgb(0, 0, 255));
}

TEST(ZoomCanvasTest, NothingToShowIsAllBlack)
{
    FakeOwner owner; // empty picture
    CZoomCanvas canvas;
    canvas.resize(50, 40);
    // The casts give both list elements one type, which the loop needs to deduce the list.
    for (const ZoomCanvasOwner* o : {static_cast<const ZoomCanvasOwner*>(&owner),
                                     static_cast<const ZoomCanvasOwner*>(nullptr)}) {
        canvas.SetOwner(o);
        const QImage out = renderCanvas(canvas);
        EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(out.pixel(49, 39), qRgb(0, 0, 0));
    }
}

} // namespace
