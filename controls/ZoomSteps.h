#pragma once
// Zoom modes and zoom steps shared by the editor's image preview and the viewer.

enum ZoomMode {
    ZOOM_ACTUAL = 0,
    ZOOM_CUSTOM = 1,
    ZOOM_FIT_WIDTH = 2,
    ZOOM_FIT_HEIGHT = 3,
    ZOOM_FIT_WINDOW = 4,
};

// Zoom percentages in ascending order; the first and the last bound every zoom.
inline constexpr int g_zoomSteps[] = {5,   7,   10,  15,  20,   30,   50,   70,   100,
                                      150, 200, 300, 500, 700, 1000, 2000, 3000, 5000};
inline constexpr int kZoomStepCount = static_cast<int>(sizeof(g_zoomSteps) / sizeof(g_zoomSteps[0]));
inline constexpr int kZoomMin = g_zoomSteps[0];
inline constexpr int kZoomMax = g_zoomSteps[kZoomStepCount - 1];
