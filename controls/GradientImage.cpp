/*
 * Builds a gradient in two stages: a table of up to 256 colours blended from one end colour to the
 * other, then an image whose columns or rows each take the table entry for their position. MulDiv
 * does the rounding in both stages.
 */
#include "controls/GradientImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t divisor = c;
    // Half the divisor is added to the magnitudes before dividing and the sign is put back
    // afterwards, so 7 / 2 gives 4 and -7 / 2 gives -4.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
    if (magnitude > std::numeric_limits<int>::max())
        return -1;
    const bool negative = (product < 0) != (divisor < 0);
    return int(negative ? -magnitude : magnitude);
}

QImage CreateGradientImage(COLORREF first, COLORREF second, int width, int height, int direction,
                           int steps)
{
    const int n = std::min(steps, 256);
    if (width <= 0 || height <= 0 || n <= 0)
        return {};

    auto channel = [n](unsigned a, unsigned b, int i) {
        return unsigned(int(a) + MulDiv(int(b) - int(a), i, n - 1)) & 0xFF;
    };
    std::vector<QRgb> table(n);
    for (int i = 0; i < n; ++i)
        table[i] = qRgb(channel(GetRValue(first), GetRValue(second), i),
                        channel(GetGValue(first), GetGValue(second), i),
                        channel(GetBValue(first), GetBValue(second), i));
    // Rounding can reach n itself: with 256 steps and a width of 1000, column 999 gives 256, which
    // must be held to the last entry, 255.
    auto entry = [&](int index) { return table[std::clamp(index, 0, n - 1)]; };

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (direction == GRADIENT_HORIZONTAL) {
        std::vector<QRgb> row(width);
        for (int x = 0; x < width; ++x)
            row[x] = entry(MulDiv(n, x, width));
        for (int y = 0; y < height; ++y)
            std::copy(row.begin(), row.end(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    } else {
        // Rows are counted from the bottom, so the first colour lies at the bottom.
        for (int y = 0; y < height; ++y) {
            const QRgb colour = entry(MulDiv(n, y, height));
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - y));
            std::fill(line, line + width, colour);
        }
    }
    return image;
}
