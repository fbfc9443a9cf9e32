// A label of the property pane's child dialogs: text in the default GUI font on a background
// colour of its own; a click opens its text with the desktop (a web address or an existing
// file; anything else does nothing). Owned by its dialog; GUI thread only.
#pragma once

#include <string>

#include <QLabel>

#include "platform/WinConstants.h"

class CColorLabel : public QLabel {
    Q_OBJECT

public:
    explicit CColorLabel(QWidget* parent = nullptr);
    CColorLabel(const QString& text, QWidget* parent = nullptr);

    CColorLabel& SetBkColor(COLORREF colour);
    COLORREF BkColor() const { return m_clrBackground; }
    COLORREF TextColor() const { return m_clrText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    COLORREF m_clrText;
    COLORREF m_clrBackground;
};
