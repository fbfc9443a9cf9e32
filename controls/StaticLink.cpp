/*
 * Turns a label into a clickable link. A left click tries up to three targets in turn and
 * remembers the one that opened; if none does, the link switches itself off. The m_noLink flag
 * steers cursor, painting and clicks alike, so it is changed through SetNoLink, which refreshes
 * the first two.
 */
#include "controls/StaticLink.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platform/Resources.h"
#include "platform/UiServices.h"

CStaticLink::CStaticLink(QWidget* parent, const std::string& link) : QLabel(parent), m_link(link)
{
    updateCursor();
}

void CStaticLink::Create(int controlId)
{
    m_controlId = controlId;
}

void CStaticLink::Attach(int controlId)
{
    m_controlId = controlId;
    // This only turns the link off; attaching to an id that has a string does not turn a disabled
    // link back on.
    if (LoadResString(static_cast<unsigned>(controlId)).empty())
        SetNoLink(true);
}

void CStaticLink::SetNoLink(bool noLink)
{
    m_noLink = noLink;
    updateCursor();
    update();
}

void CStaticLink::updateCursor()
{
    // The link's hand is the toolkit's pointing hand; no cursor is borrowed from elsewhere.
    if (m_noLink)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

bool CStaticLink::IsTextStyle() const
{
    return pixmap().isNull();
}

bool CStaticLink::open(const std::string& target)
{
    // An empty text is no link: it is never handed to the opener.
    if (target.empty())
        return false;
    return uiServices().shellOpen(target);
}

void CStaticLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_noLink) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The candidates are copied before the loop because the loop overwrites m_link. With an empty
    // link and the text "readme.txt", the first try is refused, the second opens, and m_link then
    // holds "readme.txt" for the next click.
    const std::string candidates[] = {
        m_link,
        text().toLocal8Bit().toStdString(),
        LoadResString(static_cast<unsigned>(m_controlId)),
    };
    for (const std::string& candidate : candidates) {
        m_link = candidate;
        if (open(m_link)) {
            m_color = kVisitedColor;
            update();
            return;
        }
    }
    uiServices().beep();
    SetNoLink(true);
}

void CStaticLink::paintEvent(QPaintEvent* event)
{
    if (m_noLink || !IsTextStyle()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    // A COLORREF keeps red in its low byte and blue in the third, so 0xFF0000 becomes QColor(0, 0,
    // 255).
    painter.setPen(QColor(int(m_color & 0xFF), int((m_color >> 8) & 0xFF), int((m_color >> 16) & 0xFF)));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                     text());
}
