#pragma once
// Small metafiles built byte by byte for the tests.

#include <cstdint>
#include <vector>

#include <QRect>

#include <initializer_list>
#include <string>

// Builds a placeable WMF record by record: frame (0, 0, w, h) in logical units, `units` per
// inch; the window is set to the frame.
class WmfWriter {
public:
    WmfWriter(int w, int h, int units);
    void record(int function, std::initializer_list<int> words);
    // TEXTOUT of `text` at (x, y).
    void textOut(int x, int y, const std::string& text);
    // CREATEFONTINDIRECT with a character height and a face name.
    void createFont(int height, const std::string& face);
    std::vector<uint8_t> finish();

private:
    void word(int v);
    std::vector<uint8_t> m_bytes;
    size_t m_header = 0;
};

// A placeable WMF, `units` per inch, frame (0, 0, w, h): a red-filled rectangle at `rect`
// and a blue-filled ellipse at `ellipse`.
std::vector<uint8_t> MakePlaceableWmf(int w, int h, int units, QRect rect, QRect ellipse);
// An EMF with the frame (0, 0, frameW, frameH) in 0.01 mm and bounds (0, 0, w, h) in pixels,
// with a red-filled rectangle at `rect`.
std::vector<uint8_t> MakeEmf(int w, int h, int frameW, int frameH, QRect rect);
