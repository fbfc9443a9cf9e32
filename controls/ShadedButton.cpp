/*
 * Generates the two button faces and picks one at each paint. SetShade gathers the system colours
 * and the button's size, and BuildCubicRows fills an 8-bit buffer with a shadow-to-highlight
 * palette and noisy rows, then derives the hover face by changing the palette alone. SetShade has
 * to run once the button has its size.
 */
#include "controls/ShadedButton.h"

#include <cstdint>

#include <QPainter>

#include "platform/Random15.h"
#include "platform/SystemColors.h"

CShadedButton::CShadedButton(QWidget* parent) : CImageButton(parent) {}

void CShadedButton::SetShade(int kind, int granularity, int highlightPercent, int colouringPercent,
                             COLORREF colour)
{
    if (kind != SHADE_CUBIC_ROWS)
        return;
    const ShadeColors system{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE),
                             GetSysColor(COLOR_BTNSHADOW)};
    BuildCubicRows(m_normal, m_hover, width(), height(), granularity, highlightPercent,
                   colouringPercent, colour, system, [] { return ProgramRandom().next(); });
    update();
}

void CShadedButton::BuildCubicRows(CDibBuffer& normal, CDibBuffer& hover, int width, int height,
                                   int granularity, int highlightPercent, int colouringPercent,
                                   COLORREF colour, const ShadeColors& system,
                                   const std::function<int()>& random15)
{
    // Freed first so that a failed Create cannot leave the hover face of an earlier build behind.
    hover.Free();
    if (!normal.Create(width, height, 8))
        return;

    // Shadow -> face over entries 0..127, face -> highlight over 128..255.
    auto mix = [](unsigned from, unsigned to, int weight) { return int(from * (128 - weight) + to * weight) / 128; };
    const COLORREF s = system.shadow, f = system.face, h = system.highlight;
    // Entry 0 is exactly the shadow and entry 255 exactly the highlight. With shadow 160 and face
    // 240, entry 64 is (160 * 64 + 240 * 64) / 128 = 200.
    for (int i = 0; i <= 127; ++i)
        normal.SetPaletteEntry(i, mix(GetRValue(s), GetRValue(f), i), mix(GetGValue(s), GetGValue(f), i),
                               mix(GetBValue(s), GetBValue(f), i));
    for (int j = 1; j <= 128; ++j)
        normal.SetPaletteEntry(127 + j, mix(GetRValue(f), GetRValue(h), j), mix(GetGValue(f), GetGValue(h), j),
                               mix(GetBValue(f), GetBValue(h), j));
    normal.BlendPalette(colour, colouringPercent);

    const int g = static_cast<std::uint8_t>(granularity);
    // Scales a random value to about 0..2g, and subtracting g below centres it: g = 8 gives d =
    // 2047 and noise of -8..8. The inner test avoids dividing by zero when g is 0.
    const int d = 32767 / (2 * g >= 1 ? 2 * g : 1);
    for (int y = 0; y < height; ++y) {
        const int a = (255 * y) / height - 127;
        // The cube keeps the middle rows near entry 128 and bends sharply at both ends. With
        // height 20 and g = 8, row 0 has a = -127 and v = 19, row 10 has a = 0 and v = 128. A
        // larger g flattens the curve, leaving room for its noise.
        const int v = ((((a * a * a / 128) / 128) * (64 - g) * 2) / 128) + 128;
        std::uint8_t* row = normal.GetBits() + std::size_t(y) * normal.GetLineWidth();
        for (int x = 0; x < width; ++x)
            row[x] = std::uint8_t((v + random15() / d - g) & 0xFF);  // modulo 256, also below 0
    }

    // Copied after the tint and the noise, so both faces share them and the grain does not jump
    // when the pointer enters.
    hover.CopyFrom(normal);
    hover.BlendPalette(system.highlight, highlightPercent);
}

int CShadedButton::DrawBackground(QPainter& painter, const QRect&)
{
    // The faces cover the size the button had when they were built.
    if (!IsHovering())
        m_normal.Draw(painter, 0, 0);
    else if (IsPressedLook())
        m_hover.Draw(painter, 1, 1);
    else
        m_hover.Draw(painter, 0, 0);
    return 0;
}
