/*
 * Keeps the zoom, zoom mode and pan offset of a picture view, and does the index arithmetic for
 * stepping through a list. View and picture size are set first, since the fit zooms and pan limits
 * are computed from them on demand. Every zoom command returns the pan to the origin, and a drag
 * runs through pressAt, moveTo and releaseAt, which share the last pointer position. Methods
 * returning bool tell the caller whether a change or repaint is due.
 */
#include "controls/ZoomNavigator.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncates a fit percentage toward 0 and bounds it; bounding in floating point first keeps
// huge or non-finite values away from the integer conversion.
int ZoomFromPercent(double percent)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends at the
    // minimum.
    if (!(percent >= ZoomNavigator::kMinZoom))
        return ZoomNavigator::kMinZoom;
    if (percent >= ZoomNavigator::kMaxZoom)
        return ZoomNavigator::kMaxZoom;
    return ZoomNavigator::ClampZoom(static_cast<int>(std::trunc(percent)));
}

// Zoomed size in integer arithmetic, wide enough for any picture side times 5000.
std::int64_t Zoomed(int size, int zoom) { return static_cast<std::int64_t>(size) * zoom / 100; }

int PanLimit(int pictureSize, int zoom, int viewSize)
{
    // How far the zoomed picture sticks out of the view: 1000 pixels at 200 % in a view of 800
    // give 1200. A picture that fits gives a negative number, clamped to 0, so it cannot be
    // panned.
    std::int64_t limit = Zoomed(pictureSize, zoom) - viewSize;
    return static_cast<int>(std::clamp<std::int64_t>(limit, 0, INT32_MAX));
}

} // namespace

int ZoomNavigator::ClampZoom(int zoom)
{
    if (zoom < kMinZoom)
        zoom = kMinZoom;
    if (zoom > kMaxZoom)
        zoom = kMaxZoom;
    return zoom;
}

int ZoomNavigator::FitWidthZoom(int viewWidth, int pictureWidth)
{
    if (pictureWidth <= 0)
        return kMinZoom;
    // Multiplied before dividing: 969 / 850 * 100 falls just short of 114.
    return ZoomFromPercent(viewWidth * 100.0 / pictureWidth);
}

int ZoomNavigator::FitHeightZoom(int viewHeight, int pictureHeight)
{
    if (pictureHeight <= 0)
        return kMinZoom;
    return ZoomFromPercent(viewHeight * 100.0 / pictureHeight);
}

int ZoomNavigator::FitWindowZoom(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return kMinZoom;
    double rw = viewWidth / static_cast<double>(pictureWidth);
    float rh = static_cast<float>(viewHeight / static_cast<double>(pictureHeight));
    // The smaller ratio wins so that both sides fit: an 800 x 600 view and a 1600 x 800 picture
    // give 0.5 and 0.75, hence 50 %.
    double r = rw < rh ? rw : static_cast<double>(rh);
    return ZoomFromPercent(r * 100.0);
}

// Returns the first larger step, which is the nearest one only while g_zoomSteps is in ascending
// order. The zoom comes back unchanged when no larger step exists, and zoomIn relies on that to
// detect the end.
int ZoomNavigator::NextZoomStep(int zoom)
{
    for (int step : g_zoomSteps) {
        if (step > zoom)
            return step;
    }
    return zoom;
}

int ZoomNavigator::PreviousZoomStep(int zoom)
{
    int found = zoom;
    // Keeps overwriting found, so the last smaller step wins; this too needs ascending order.
    for (int step : g_zoomSteps) {
        if (step < zoom)
            found = step;
    }
    return found;
}

std::string ZoomNavigator::Caption(const std::string& path, int zoom)
{
    return path + " (" + std::to_string(zoom) + "%)";
}

int ZoomNavigator::FirstIndex(int count) { return count > 0 ? 0 : -1; }

int ZoomNavigator::LastIndex(int count) { return count > 0 ? count - 1 : -1; }

int ZoomNavigator::NextIndex(int current, int count)
{
    // A current of -1 (nothing selected) leads to index 0 if the list has entries.
    return current + 1 < count ? current + 1 : -1;
}

int ZoomNavigator::PreviousIndex(int current, int count)
{
    // The upper test covers an index left over from a longer list: current 5 with count 3 gives
    // -1, not 4.
    return current - 1 >= 0 && current - 1 < count ? current - 1 : -1;
}

int ZoomNavigator::NextIndexWrapped(int current, int count)
{
    // Needed before the wrap test: with count 0 and current -1, current == count - 1 would hold
    // and yield index 0 of an empty list.
    if (count <= 0)
        return -1;
    return current == count - 1 ? 0 : NextIndex(current, count);
}

int ZoomNavigator::PreviousIndexWrapped(int current, int count)
{
    if (count <= 0)
        return -1;
    return current == 0 ? count - 1 : PreviousIndex(current, count);
}

void ZoomNavigator::setViewRect(int left, int top, int right, int bottom)
{
    m_viewLeft = left;
    m_viewTop = top;
    // Crossed edges collapse to an empty view, so width and height cannot go negative. Zoom and
    // pan are not adjusted here; reapplyMode does that for the fit modes.
    m_viewRight = std::max(left, right);
    m_viewBottom = std::max(top, bottom);
}

bool ZoomNavigator::viewContains(int x, int y) const
{
    return x >= m_viewLeft && x < m_viewRight && y >= m_viewTop && y < m_viewBottom;
}

void ZoomNavigator::setPictureSize(int width, int height)
{
    m_pictureWidth = std::max(0, width);
    m_pictureHeight = std::max(0, height);
}

int ZoomNavigator::panLimitX() const { return PanLimit(m_pictureWidth, m_zoom, viewWidth()); }

int ZoomNavigator::panLimitY() const { return PanLimit(m_pictureHeight, m_zoom, viewHeight()); }

void ZoomNavigator::resetPan()
{
    m_panX = 0;
    m_panY = 0;
}

void ZoomNavigator::setPan(int x, int y)
{
    m_panX = std::clamp(x, 0, panLimitX());
    m_panY = std::clamp(y, 0, panLimitY());
}

bool ZoomNavigator::zoomIn()
{
    int next = NextZoomStep(m_zoom);
    if (next == m_zoom)
        return false;
    m_zoom = next;
    // Leaving the fit mode keeps a later reapplyMode from overriding the chosen step.
    m_mode = ZOOM_CUSTOM;
    resetPan();
    return true;
}

bool ZoomNavigator::zoomOut()
{
    int previous = PreviousZoomStep(m_zoom);
    if (previous == m_zoom)
        return false;
    m_zoom = previous;
    m_mode = ZOOM_CUSTOM;
    resetPan();
    return true;
}

void ZoomNavigator::actualSize()
{
    m_mode = ZOOM_ACTUAL;
    m_zoom = 100;
    resetPan();
}

void ZoomNavigator::fitWidth()
{
    m_mode = ZOOM_FIT_WIDTH;
    m_zoom = FitWidthZoom(viewWidth(), m_pictureWidth);
    resetPan();
}

void ZoomNavigator::fitHeight()
{
    m_mode = ZOOM_FIT_HEIGHT;
    m_zoom = FitHeightZoom(viewHeight(), m_pictureHeight);
    resetPan();
}

void ZoomNavigator::fitWindow()
{
    m_mode = ZOOM_FIT_WINDOW;
    m_zoom = FitWindowZoom(viewWidth(), viewHeight(), m_pictureWidth, m_pictureHeight);
    resetPan();
}

bool ZoomNavigator::reapplyMode()
{
    // The pan is reset in every mode, even where false is returned because the zoom stays as it
    // was.
    resetPan();
    switch (m_mode) {
    case ZOOM_FIT_WIDTH:
        fitWidth();
        return true;
    case ZOOM_FIT_HEIGHT:
        fitHeight();
        return true;
    case ZOOM_FIT_WINDOW:
        fitWindow();
        return true;
    default:
        return false;
    }
}

void ZoomNavigator::pressAt(int x, int y)
{
    if (!viewContains(x, y))
        return;
    m_lastX = x;
    m_lastY = y;
    m_dragging = true;
}

bool ZoomNavigator::moveTo(int x, int y)
{
    if (!viewContains(x, y)) {
        // Leaving the view ends the drag; coming back does not resume it without a new press.
        m_dragging = false;
        return false;
    }
    if (!m_dragging)
        return false;
    bool repaint = panBy(x, y);
    // The last point advances even when the pan is stuck at its limit, so the picture moves at
    // once when the pointer turns back.
    m_lastX = x;
    m_lastY = y;
    return repaint;
}

bool ZoomNavigator::releaseAt(int x, int y)
{
    // Unlike moveTo, this does not check the view, so the last stretch of a drag counts even if
    // the button is released outside.
    bool repaint = m_dragging && panBy(x, y);
    m_dragging = false;
    return repaint;
}

// Moves the pan offset by the distance from the last point, so the picture follows the pointer.
bool ZoomNavigator::panBy(int x, int y)
{
    bool repaint = false;
    // Last minus current: dragging from x = 300 to 290 raises the pan by 10, showing more of the
    // right side.
    int dx = m_lastX - x;
    int dy = m_lastY - y;
    if (dx != 0) {
        int limit = panLimitX();
        m_panX = std::min(limit, std::max(0, m_panX + dx));
        // Asks for a repaint whenever this axis can be panned at all, even if the offset was
        // already at its limit and did not change.
        repaint = repaint || limit != 0;
    }
    if (dy != 0) {
        int limit = panLimitY();
        m_panY = std::min(limit, std::max(0, m_panY + dy));
        repaint = repaint || limit != 0;
    }
    return repaint;
}
