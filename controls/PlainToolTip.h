// Tool tips that show their text as it stands. Tips come from string tables and language files,
// which anyone may write; Qt would read a text that looks like markup as rich text (a tip as wide
// as a table it names). GUI thread only.
#pragma once

#include <QRect>
#include <QString>

class QPoint;
class QWidget;

// The text to hand to QToolTip so that it shows exactly text (escaped only when Qt would read
// it as markup).
QString PlainToolTipText(const QString& text);

// QToolTip::showText with PlainToolTipText(text).
void ShowPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect = QRect(),
                      int msecShowTime = -1);
