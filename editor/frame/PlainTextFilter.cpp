#include "editor/frame/PlainTextFilter.h"

#include <QHelpEvent>
#include <QLabel>

#include "controls/PlainToolTip.h"

bool CPlainTextFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Every label is polished once before it is first shown. The tool tip's own label shows
        // the escaped text that ShowPlainToolTip hands it.
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            if (label->textFormat() == Qt::AutoText && label->windowType() != Qt::ToolTip)
                label->setTextFormat(Qt::PlainText);
        }
        return false;
    case QEvent::ToolTip:
        // The tip a widget carries (tool-bar buttons take their action's); widgets that show
        // tips of their own carry none.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->toolTip().isEmpty()) {
                ShowPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, QRect(),
                                 widget->toolTipDuration());
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}
