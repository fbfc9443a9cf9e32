// The colour gradient of the menu title bar and the pane caption bars, and the rounding
// multiply-divide it is computed with. Pure functions; any thread.
#pragma once

#include <QImage>

#include "platform/WinConstants.h"

enum GradientDirection {
    GRADIENT_VERTICAL = 0,
    GRADIENT_HORIZONTAL = 2,
};

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero.
// c == 0 or a result outside the 32-bit range gives -1, as the platform call did.
int MulDiv(int a, int b, int c);

// A width x height gradient of at most 256 colour steps from first to second: vertical puts the
// first colour on the bottom row and the second on the top row, horizontal the first colour on
// the left. Null for an empty size or no steps.
QImage CreateGradientImage(COLORREF first, COLORREF second, int width, int height, int direction,
                           int steps);
