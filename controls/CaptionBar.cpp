/*
 * Paints one line of text over a horizontal two-colour gradient. The gradient image is built in
 * resizeEvent from the colours held at that moment and paintEvent only draws it, so a later
 * SetColors shows after the next resize.
 */
#include "controls/CaptionBar.h"

#include <QPainter>
#include <QResizeEvent>

#include "controls/GradientImage.h"

CCaptionBar::CCaptionBar(QWidget* parent) : QWidget(parent) {}

void CCaptionBar::SetColors(COLORREF left, COLORREF right)
{
    m_clrLeft = left;
    m_clrRight = right;
}

void CCaptionBar::SetText(const std::string& text)
{
    m_text = QString::fromLocal8Bit(text);
}

void CCaptionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_gradient = CreateGradientImage(m_clrLeft, m_clrRight, width(), height(), GRADIENT_HORIZONTAL, 256);
    m_bHasBitmap = true;
    update();
}

void CCaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Until the first resize there is no image and the text is drawn alone.
    if (!m_gradient.isNull())
        painter.drawImage(0, 0, m_gradient);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 1, width() - 2, height() - 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_text);
}
