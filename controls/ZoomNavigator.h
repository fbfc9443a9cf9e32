// Zoom, fit, pan and stepping arithmetic of a picture viewer, without any window.
// Holds the zoom, the zoom mode, the view and picture sizes, the pan offset and the drag state
// of one viewer; the viewer dialog (and the editor's picture preview) owns one and asks it what
// to show. Used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "controls/ZoomSteps.h"

class ZoomNavigator {
public:
    static constexpr int kMinZoom = kZoomMin;
    static constexpr int kMaxZoom = kZoomMax;

    // Bounds a zoom percentage to kMinZoom..kMaxZoom.
    static int ClampZoom(int zoom);

    // Zoom percentage of a fit; a picture side of 0 (no picture) gives kMinZoom.
    static int FitWidthZoom(int viewWidth, int pictureWidth);
    static int FitHeightZoom(int viewHeight, int pictureHeight);
    // The height ratio is rounded to single precision before the two ratios are compared, so
    // this can be one less than the fit of the height alone.
    static int FitWindowZoom(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);

    // Next larger / smaller step of the zoom table, or the zoom itself when there is none.
    static int NextZoomStep(int zoom);
    static int PreviousZoomStep(int zoom);

    // Window caption: "<path> (<zoom>%)".
    static std::string Caption(const std::string& path, int zoom);

    // Stepping through a list of count pictures; each returns the index to show, or -1 when
    // nothing is to be shown. The buttons stop at the ends, the keys and the slide show wrap.
    static int FirstIndex(int count);
    static int LastIndex(int count);
    static int NextIndex(int current, int count);
    static int PreviousIndex(int current, int count);
    static int NextIndexWrapped(int current, int count);
    static int PreviousIndexWrapped(int current, int count);

    // --- state ---
    int zoom() const { return m_zoom; }
    ZoomMode mode() const { return m_mode; }

    // The view rectangle in the owner's client coordinates (right and bottom exclusive).
    void setViewRect(int left, int top, int right, int bottom);
    int viewLeft() const { return m_viewLeft; }
    int viewTop() const { return m_viewTop; }
    int viewWidth() const { return m_viewRight - m_viewLeft; }
    int viewHeight() const { return m_viewBottom - m_viewTop; }
    bool viewContains(int x, int y) const;

    void setPictureSize(int width, int height);
    int pictureWidth() const { return m_pictureWidth; }
    int pictureHeight() const { return m_pictureHeight; }

    // Pan offset: pixels of the zoomed picture that lie left of and above the view.
    int panX() const { return m_panX; }
    int panY() const { return m_panY; }
    // Largest pan offset on each axis: 0 where the zoomed picture fits into the view.
    int panLimitX() const;
    int panLimitY() const;
    // Back to the top-left corner; called whenever the zoom, the view or the picture changes.
    void resetPan();
    // Sets the pan offset, each axis bounded to 0..its limit (scroll-bar style owners).
    void setPan(int x, int y);

    // --- zoom commands ---
    // Zoom in/out by one step; mode becomes custom. Returns false (and changes nothing) at the
    // end of the table.
    bool zoomIn();
    bool zoomOut();
    void actualSize();
    void fitWidth();
    void fitHeight();
    void fitWindow();
    // After a resize or a new picture: a fit mode computes its zoom again (returns true), the
    // other modes keep the zoom (returns false). The pan offset is reset in every case.
    bool reapplyMode();

    // --- panning with the mouse (points in the owner's client coordinates) ---
    // Each returns true when the picture area must be repainted.
    void pressAt(int x, int y);   // left button down; only inside the view
    bool moveTo(int x, int y);    // mouse move; outside the view ends dragging
    bool releaseAt(int x, int y); // left button up
    bool dragging() const { return m_dragging; }

private:
    bool panBy(int x, int y);

    int m_zoom = 100;
    ZoomMode m_mode = ZOOM_ACTUAL;
    int m_viewLeft = 0, m_viewTop = 0, m_viewRight = 0, m_viewBottom = 0;
    int m_pictureWidth = 0, m_pictureHeight = 0;
    int m_panX = 0, m_panY = 0;
    bool m_dragging = false;
    int m_lastX = 0, m_lastY = 0;
};
