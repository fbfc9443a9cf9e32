/*
 * Stores a bitmap as a palette plus padded, bottom-up rows and converts it to a QImage for
 * display. Create fixes the size, depth and row length that all later pixel access depends on, and
 * callers then fill the palette and the bits. Draw goes through ToImage on each call, so changes
 * to either show at the next draw.
 */
#include "controls/DibBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QPainter>

int CDibBuffer::RowBytes(int bitsPerPixel, int width)
{
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    return int(((std::int64_t(bitsPerPixel) * width + 31) / 32) * 4);
}

int CDibBuffer::PaletteEntries(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool CDibBuffer::Create(int width, int height, int bitsPerPixel)
{
    // Freeing first means that a rejected size or depth leaves the buffer empty, not holding the
    // old picture.
    Free();
    static constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (width <= 0 || height <= 0 || std::find(std::begin(kDepths), std::end(kDepths), bitsPerPixel) == std::end(kDepths))
        return false;
    const std::int64_t rowBytes = ((std::int64_t(bitsPerPixel) * width + 31) / 32) * 4;
    if (rowBytes * height > std::numeric_limits<int>::max())
        return false;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_rowBytes = int(rowBytes);
    m_palette.assign(PaletteEntries(bitsPerPixel), Entry{});
    m_bits.assign(std::size_t(rowBytes * height), 0);
    return true;
}

void CDibBuffer::SetPaletteEntry(int index, int red, int green, int blue)
{
    // Only the low eight bits of the index count, so 256 addresses slot 0; a slot past the palette
    // is ignored.
    const unsigned slot = static_cast<std::uint8_t>(index);
    if (slot >= m_palette.size())
        return;
    m_palette[slot] = Entry{std::uint8_t(blue), std::uint8_t(green), std::uint8_t(red), 0};
}

void CDibBuffer::BlendPalette(COLORREF colour, int percent)
{
    const int p = std::min(percent, 100);
    // Weighted mean in whole numbers: 200 moved toward 100 by 25 percent is (200 * 75 + 100 * 25)
    // / 100 = 175.
    auto blend = [p](std::uint8_t old, unsigned target) {
        return std::uint8_t((old * (100 - p) + int(target) * p) / 100);
    };
    for (Entry& e : m_palette) {
        e.red = blend(e.red, GetRValue(colour));
        e.green = blend(e.green, GetGValue(colour));
        e.blue = blend(e.blue, GetBValue(colour));
    }
}

void CDibBuffer::CopyFrom(const CDibBuffer& other)
{
    // Without this test, copying a buffer onto itself would free the data it is about to read.
    if (this == &other)
        return;
    Free();
    m_width = other.m_width;
    m_height = other.m_height;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_rowBytes = other.m_rowBytes;
    m_palette = other.m_palette;
    m_bits = other.m_bits;
}

void CDibBuffer::Free()
{
    m_width = m_height = m_bitsPerPixel = m_rowBytes = 0;
    m_palette.clear();
    m_bits.clear();
}

QRgb CDibBuffer::PaletteEntry(int index) const
{
    if (index < 0 || index >= int(m_palette.size()))
        return 0;
    const Entry& e = m_palette[index];
    return qRgb(e.red, e.green, e.blue);
}

QImage CDibBuffer::ToImage() const
{
    if (IsEmpty())
        return {};
    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < m_height; ++y) {
        // Storage row y is screen row height - 1 - y.
        const std::uint8_t* row = m_bits.data() + std::size_t(y) * m_rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(m_height - 1 - y));
        for (int x = 0; x < m_width; ++x) {
            switch (m_bitsPerPixel) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                out[x] = PaletteEntry((row[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // Even columns use the high half of the byte, odd ones the low half.
                out[x] = PaletteEntry((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
                break;
            case 8:
                out[x] = PaletteEntry(row[x]);
                break;
            case 16: {
                // 5-5-5 without a colour mask.
                const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                // Stretches five bits to eight, so 31 becomes 255 and 16 becomes 131.
                out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24:
                // Stored as blue, green, red, hence the reversed offsets.
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            default:
                // Same order at 32 bits; the fourth byte is ignored.
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                break;
            }
        }
    }
    return image;
}

void CDibBuffer::Draw(QPainter& painter, int x, int y) const
{
    const QImage image = ToImage();
    if (!image.isNull())
        painter.drawImage(x, y, image);
}
