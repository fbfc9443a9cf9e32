/*
 * Shows text on its own background colour and passes that text to the desktop on a left click. The
 * text colour is fixed at construction and reaches QLabel through the palette, while the
 * background is filled by paintEvent before QLabel draws over it.
 */
#include "controls/ColorLabel.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "platform/SystemColors.h"
#include "platform/UiServices.h"

CColorLabel::CColorLabel(QWidget* parent) : CColorLabel(QString(), parent) {}

CColorLabel::CColorLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_clrText(GetSysColor(COLOR_WINDOWTEXT)), m_clrBackground(GetSysColor(COLOR_BTNFACE))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ColorFromColorRef(m_clrText));
    setPalette(colours);
}

CColorLabel& CColorLabel::SetBkColor(COLORREF colour)
{
    m_clrBackground = colour;
    return *this;
}

void CColorLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QLabel opens its own, since a widget allows one
        // active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), ColorFromColorRef(m_clrBackground));
    }
    QLabel::paintEvent(event);
}

void CColorLabel::mousePressEvent(QMouseEvent* event)
{
    // Only addresses and existing files are opened; the result is not reported.
    if (event->button() == Qt::LeftButton)
        uiServices().shellOpen(text().toLocal8Bit().toStdString());
    QLabel::mousePressEvent(event);
}
