/*
 * Finds a registered pane by climbing from the widget under the pointer through its parents, then
 * sends it a copy of the mouse event before returning. IsForwarded compares addresses with that
 * copy, so a receiver can recognise it just while the call runs.
 */
#include "controls/DragRouter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

CDragRouter& CDragRouter::Instance()
{
    static CDragRouter router;
    return router;
}

void CDragRouter::Register(QWidget* pane)
{
    if (pane && !m_panes.contains(pane))
        m_panes.append(pane);
}

void CDragRouter::Unregister(QWidget* pane)
{
    m_panes.removeAll(pane);
    // Panes destroyed in the meantime leave null pointers behind; they go too.
    m_panes.removeAll(nullptr);
}

QWidget* CDragRouter::PaneAt(const QPoint& globalPos, const QWidget* source) const
{
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        // Meeting the source ends the search, so a registered pane around it is not returned.
        if (w == source)
            return nullptr;
        for (const QPointer<QWidget>& pane : m_panes)
            if (pane == w)
                return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* CDragRouter::Forward(const QWidget* source, const QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // The source may be a scroll area's viewport; its area counts as the source too.
    const QWidget* sourcePane = source;
    if (source && qobject_cast<const QAbstractScrollArea*>(source->parentWidget()))
        sourcePane = source->parentWidget();
    QWidget* pane = PaneAt(global, sourcePane);
    if (!pane)
        return nullptr;
    // Scroll areas take their mouse input on the viewport.
    QWidget* receiver = pane;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
        receiver = area->viewport();
    QMouseEvent copy(event->type(), receiver->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                     event->button(), event->buttons(), event->modifiers());
    // The receiver may forward an event itself; putting the outer pointer back keeps IsForwarded
    // right for the outer delivery.
    const QEvent* outer = m_forwarding;
    m_forwarding = &copy;
    QApplication::sendEvent(receiver, &copy);
    m_forwarding = outer;
    return pane;
}
