// An in-memory device-independent bitmap: a palette and bottom-up pixel rows padded to 32 bits,
// drawn onto a painter. Owns its memory; GUI thread for Draw, any thread otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

#include "platform/WinConstants.h"

class QPainter;

class CDibBuffer {
public:
    CDibBuffer() = default;
    virtual ~CDibBuffer() = default;

    // Allocates width x height pixels of the depth; the palette and pixels are not set.
    // False (and empty) for a size or depth that cannot be held.
    bool Create(int width, int height, int bitsPerPixel);
    void SetPaletteEntry(int index, int red, int green, int blue);
    // Every palette entry moves toward the colour by percent (at most 100).
    void BlendPalette(COLORREF colour, int percent);
    // Deep copy of the other's header, palette and pixels.
    void CopyFrom(const CDibBuffer& other);
    // Draws the whole image with its top-left corner at (x, y); nothing when empty.
    void Draw(QPainter& painter, int x, int y) const;
    void Free();

    bool IsEmpty() const { return m_width == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    int GetLineWidth() const { return m_rowBytes; }
    int PaletteCount() const { return int(m_palette.size()); }
    // Pixel rows, bottom row first.
    std::uint8_t* GetBits() { return m_bits.data(); }
    const std::uint8_t* GetBits() const { return m_bits.data(); }
    // Palette entry as 0x00RRGGBB; 0 outside the palette.
    QRgb PaletteEntry(int index) const;

    // The row length in bytes of a depth and width: padded to 32 bits.
    static int RowBytes(int bitsPerPixel, int width);
    // Palette entries of a depth: 2, 16 or 256; none for deeper images.
    static int PaletteEntries(int bitsPerPixel);

    // The picture as the screen shows it (top row first).
    QImage ToImage() const;

private:
    struct Entry {
        std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    };

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_rowBytes = 0;
    std::vector<Entry> m_palette;
    std::vector<std::uint8_t> m_bits;
};
