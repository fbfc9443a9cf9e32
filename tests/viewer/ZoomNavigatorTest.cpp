// Zoom, fit, pan and stepping rules of the picture viewers, without a window.
#include <gtest/gtest.h>

#include "controls/ZoomNavigator.h"

namespace {

ZoomNavigator Navigator(int viewW, int viewH, int picW, int picH)
{
    ZoomNavigator nav;
    nav.setViewRect(0, 40, viewW, 40 + viewH);
    nav.setPictureSize(picW, picH);
    return nav;
}

} // namespace

TEST(ZoomNavigator, ZoomStepsMoveToNeighbourAndStopAtBounds)
{
    struct Case {
        int from, in, out;
    } cases[] = {
        {100, 150, 70}, {163, 200, 150}, {110, 150, 100}, {5, 7, 5},
        {5000, 5000, 3000}, {4, 5, 4}, {6, 7, 5}, {4999, 5000, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomNavigator::NextZoomStep(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomNavigator::PreviousZoomStep(c.from), c.out) << c.from;
    }
}

TEST(ZoomNavigator, ZoomInAndOutSetCustomModeOnlyWhenSomethingChanges)
{
    ZoomNavigator nav = Navigator(800, 600, 1000, 1000);
    EXPECT_TRUE(nav.zoomIn());
    EXPECT_EQ(nav.zoom(), 150);
    EXPECT_EQ(nav.mode(), ZOOM_CUSTOM);

    // At the bounds nothing changes, not even the mode.
    ZoomNavigator low = Navigator(800, 600, 100000, 100000);
    low.fitWindow();
    ASSERT_EQ(low.zoom(), 5);
    EXPECT_FALSE(low.zoomOut());
    EXPECT_EQ(low.mode(), ZOOM_FIT_WINDOW);

    ZoomNavigator high = Navigator(8000, 8000, 1, 1);
    high.fitWindow();
    ASSERT_EQ(high.zoom(), 5000);
    EXPECT_FALSE(high.zoomIn());
    EXPECT_EQ(high.mode(), ZOOM_FIT_WINDOW);
}

TEST(ZoomNavigator, FitTable)
{
    struct Case {
        int vw, vh, pw, ph, width, height, window;
    } cases[] = {
        {800, 600, 4000, 3000, 20, 20, 20},
        {800, 400, 4000, 1000, 20, 40, 20},
        {800, 100, 100, 625, 800, 16, 15},    // single-precision height ratio
        {800, 101, 100, 100, 800, 101, 100},  // same effect at 101 %
        {800, 600, 0, 0, 5, 5, 5},            // no picture
        {800, 600, 0, 600, 5, 100, 5},
        {800, 600, 100000, 100000, 5, 5, 5},  // lower bound
        {30000, 30000, 1, 1, 5000, 5000, 5000}, // upper bound
        {0, 0, 100, 100, 5, 5, 5},            // empty view
        // Fit width and height multiply before dividing; the ratio times 100 falls one short.
        {850, 969, 850, 850, 100, 114, 100},
        {969, 850, 850, 850, 114, 100, 100},
        {1025, 1025, 500, 500, 205, 205, 204},
        {29, 29, 100, 100, 29, 29, 28},
        {580, 580, 1000, 1000, 58, 58, 57},
    };
    for (const Case& c : cases) {
        ZoomNavigator nav = Navigator(c.vw, c.vh, c.pw, c.ph);
        nav.fitWidth();
        EXPECT_EQ(nav.zoom(), c.width) << c.pw << "x" << c.ph;
        EXPECT_EQ(nav.mode(), ZOOM_FIT_WIDTH);
        nav.fitHeight();
        EXPECT_EQ(nav.zoom(), c.height) << c.pw << "x" << c.ph;
        EXPECT_EQ(nav.mode(), ZOOM_FIT_HEIGHT);
        nav.fitWindow();
        EXPECT_EQ(nav.zoom(), c.window) << c.pw << "x" << c.ph;
        EXPECT_EQ(nav.mode(), ZOOM_FIT_WINDOW);
    }
}

TEST(ZoomNavigator, ReapplyRecomputesFitsAndKeepsOtherZoomsButAlwaysResetsPan)
{
    ZoomNavigator nav = Navigator(800, 600, 4000, 3000);
    nav.fitWidth();
    nav.setViewRect(0, 0, 400, 300);
    EXPECT_TRUE(nav.reapplyMode());
    EXPECT_EQ(nav.zoom(), 10);

    for (bool custom : {false, true}) {
        ZoomNavigator keep = Navigator(800, 600, 4000, 3000);
        if (custom)
            keep.zoomIn();
        keep.setPan(500, 400);
        ASSERT_EQ(keep.panX(), 500);
        keep.setViewRect(0, 0, 400, 300);
        EXPECT_FALSE(keep.reapplyMode());
        EXPECT_EQ(keep.zoom(), custom ? 150 : 100);
        EXPECT_EQ(keep.panX(), 0);
        EXPECT_EQ(keep.panY(), 0);
    }
}

TEST(ZoomNavigator, DragPansWithThePointerWithinLimits)
{
    // 1000x500 at 100 % in an 800x400 view (view starts at y 40): limits 200 and 100.
    ZoomNavigator nav = Navigator(800, 400, 1000, 500);
    EXPECT_EQ(nav.panLimitX(), 200);
    EXPECT_EQ(nav.panLimitY(), 100);

    nav.pressAt(400, 200);
    ASSERT_TRUE(nav.dragging());
    EXPECT_TRUE(nav.moveTo(370, 200)); // 30 px left: the picture follows, pan x grows
    EXPECT_EQ(nav.panX(), 30);
    EXPECT_EQ(nav.panY(), 0);
    EXPECT_TRUE(nav.moveTo(100, 100));
    EXPECT_EQ(nav.panX(), 200); // clamped
    EXPECT_EQ(nav.panY(), 100);
    EXPECT_TRUE(nav.moveTo(700, 439)); // back right and down
    EXPECT_EQ(nav.panX(), 0);
    EXPECT_EQ(nav.panY(), 0);
    EXPECT_TRUE(nav.releaseAt(650, 439));
    EXPECT_EQ(nav.panX(), 50);
    EXPECT_FALSE(nav.dragging());
    EXPECT_FALSE(nav.moveTo(600, 400)); // not dragging any more
    EXPECT_EQ(nav.panX(), 50);
}

TEST(ZoomNavigator, DragRules)
{
    // Smaller than the view: nothing moves, nothing to repaint.
    ZoomNavigator small = Navigator(800, 400, 100, 100);
    small.pressAt(400, 200);
    EXPECT_FALSE(small.moveTo(300, 100));
    EXPECT_EQ(small.panX(), 0);
    EXPECT_EQ(small.panY(), 0);

    // A press outside the view (the button strip) starts no drag.
    ZoomNavigator nav = Navigator(800, 400, 1000, 500);
    nav.pressAt(400, 10);
    EXPECT_FALSE(nav.dragging());

    // A move outside the view ends the drag without panning.
    nav.pressAt(400, 200);
    EXPECT_FALSE(nav.moveTo(300, 20));
    EXPECT_FALSE(nav.dragging());
    EXPECT_EQ(nav.panX(), 0);

    // Zooming in makes room to pan; zoom changes put the pan back to the corner.
    ZoomNavigator zoomed = Navigator(800, 400, 600, 300);
    zoomed.zoomIn(); // 150 %: 900x450, limits 100 and 50
    EXPECT_EQ(zoomed.panLimitX(), 100);
    EXPECT_EQ(zoomed.panLimitY(), 50);
    zoomed.pressAt(400, 200);
    EXPECT_TRUE(zoomed.moveTo(380, 200));
    EXPECT_EQ(zoomed.panX(), 20);
    zoomed.zoomIn();
    EXPECT_EQ(zoomed.panX(), 0);
}

TEST(ZoomNavigator, SetPanIsBounded)
{
    ZoomNavigator nav = Navigator(800, 400, 1000, 500);
    nav.setPan(-5, 1000);
    EXPECT_EQ(nav.panX(), 0);
    EXPECT_EQ(nav.panY(), 100);
    // Huge pictures at the top zoom do not overflow the limit.
    ZoomNavigator huge = Navigator(800, 400, 1000000, 1000000);
    huge.fitWindow();
    while (huge.zoomIn()) {
    }
    EXPECT_EQ(huge.zoom(), 5000);
    EXPECT_GT(huge.panLimitX(), 0);
}

TEST(ZoomNavigator, SteppingTable)
{
    struct Case {
        int current, count, next, previous, nextWrapped, previousWrapped;
    } cases[] = {
        {0, 3, 1, -1, 1, 2},
        {1, 3, 2, 0, 2, 0},
        {2, 3, -1, 1, 0, 1},
        {0, 1, -1, -1, 0, 0},   // one picture wraps to itself
        {0, 0, -1, -1, -1, -1}, // empty list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomNavigator::NextIndex(c.current, c.count), c.next) << c.current << "/" << c.count;
        EXPECT_EQ(ZoomNavigator::PreviousIndex(c.current, c.count), c.previous);
        EXPECT_EQ(ZoomNavigator::NextIndexWrapped(c.current, c.count), c.nextWrapped);
        EXPECT_EQ(ZoomNavigator::PreviousIndexWrapped(c.current, c.count), c.previousWrapped);
    }
    EXPECT_EQ(ZoomNavigator::FirstIndex(3), 0);
    EXPECT_EQ(ZoomNavigator::LastIndex(3), 2);
    EXPECT_EQ(ZoomNavigator::FirstIndex(0), -1);
    EXPECT_EQ(ZoomNavigator::LastIndex(0), -1);
}

TEST(ZoomNavigator, CaptionIsPathAndPercent)
{
    EXPECT_EQ(ZoomNavigator::Caption("/cd/image/00000001.jpg", 100), "/cd/image/00000001.jpg (100%)");
    // A path with format-like characters is kept as it is.
    EXPECT_EQ(ZoomNavigator::Caption("/a/%1 %d%s.png", 5), "/a/%1 %d%s.png (5%)");
}
