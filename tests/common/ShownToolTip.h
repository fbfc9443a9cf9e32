// The tool tip on screen as the user reads it: Qt's tip label renders a text that looks like
// markup as rich text, so what it shows is that text's rendering, not the text handed to it.
#pragma once

#include <QApplication>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

inline QString ShownToolTipText()
{
    const QString text = QToolTip::text();
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

// The tip's window while it is shown, else null.
inline QWidget* ShownToolTipWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}
