// An image button whose face is a generated, shaded 8-bit picture (lit at the top, dark at the
// bottom, tinted and sprinkled with noise), with a brighter copy while the pointer is over it.
// Owned by its parent widget; GUI thread only.
#pragma once

#include <functional>

#include "controls/DibBuffer.h"
#include "controls/ImageButton.h"

enum ShadeKind {
    SHADE_CUBIC_ROWS = 4,
};

class CShadedButton : public CImageButton {
    Q_OBJECT

public:
    explicit CShadedButton(QWidget* parent = nullptr);

    // Builds both faces for the button's present size from the present system colours.
    void SetShade(int kind, int granularity, int highlightPercent, int colouringPercent, COLORREF colour);

    const CDibBuffer& NormalFace() const { return m_normal; }
    const CDibBuffer& HoverFace() const { return m_hover; }

    struct ShadeColors {
        COLORREF highlight, face, shadow;
    };
    // The faces of the cubic-rows kind; random15 gives values 0..32767.
    static void BuildCubicRows(CDibBuffer& normal, CDibBuffer& hover, int width, int height,
                               int granularity, int highlightPercent, int colouringPercent,
                               COLORREF colour, const ShadeColors& system,
                               const std::function<int()>& random15);

protected:
    int DrawBackground(QPainter& painter, const QRect& rect) override;

private:
    CDibBuffer m_normal;
    CDibBuffer m_hover;
};
