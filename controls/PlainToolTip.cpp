#include "controls/PlainToolTip.h"

#include <QPoint>
#include <QTextDocument>
#include <QToolTip>

QString PlainToolTipText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Rich text that reads as the plain text: escaped, and laid out line by line as a plain tip is.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void ShowPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect, int msecShowTime)
{
    QToolTip::showText(globalPos, PlainToolTipText(text), widget, rect, msecShowTime);
}
