// The title strip above the album tree and the folder tree: a left-to-right colour gradient
// rebuilt at each resize, with a short white text. Owned by its pane; GUI thread only.
#pragma once

#include <string>

#include <QImage>
#include <QWidget>

#include "platform/WinConstants.h"

constexpr COLORREF CLR_CAPTION_DARK = 0x6E280F;
constexpr COLORREF CLR_CAPTION_LIGHT = 0xFAC8A5;

class CCaptionBar : public QWidget {
    Q_OBJECT

public:
    explicit CCaptionBar(QWidget* parent = nullptr);

    // Both take effect at the next resize or repaint that the owner causes.
    void SetColors(COLORREF left, COLORREF right);
    void SetText(const std::string& text);

    bool HasGradient() const { return m_bHasBitmap; }
    const QImage& Gradient() const { return m_gradient; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_clrLeft = 0;
    COLORREF m_clrRight = 0;
    QImage m_gradient;
    bool m_bHasBitmap = false;
    QString m_text;
};
