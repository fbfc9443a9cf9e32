#pragma once
// Small metafiles built byte by byte for the tests.

#include <cstdint>
#include <vector>

#include <QRect>

// A placeable WMF, `units` per inch, frame (0, 0, w, h): a red-filled rectangle at `rect`
// and a blue-filled ellipse at `ellipse`.
std::vector<uint8_t> MakePlaceableWmf(int w, int h, int units, QRect rect, QRect ellipse);
// An EMF with the frame (0, 0, frameW, frameH) in 0.01 mm and bounds (0, 0, w, h) in pixels,
// with a red-filled rectangle at `rect`.
std::vector<uint8_t> MakeEmf(int w, int h, int frameW, int frameH, QRect rect);
