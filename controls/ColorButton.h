// A button that shows a colour swatch (or the word "Transparent" for no colour) and picks a
// colour with the colour chooser when its owner asks. Owned by its parent; GUI thread only.
#pragma once

#include <functional>

#include <QPushButton>

#include "platform/WinConstants.h"

class CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    void SetColor(COLORREF colour) { m_color = colour; }
    COLORREF GetColor() const { return m_color; }
    // Runs the colour chooser and returns the (possibly new) colour.
    COLORREF PickColor();
    void ChooseColorDialog();
    void Redraw() { update(); }
    void PaintSwatch(QPainter& painter);

    // The colour chooser: true with the chosen colour on OK. Replaceable for tests; nullptr
    // restores the real dialog.
    using Chooser = std::function<bool(QWidget* parent, COLORREF initial, COLORREF& chosen)>;
    static void SetChooser(Chooser chooser);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_color = COLOR_NONE;
    COLORREF m_background = 0xFFFFFF;
};
