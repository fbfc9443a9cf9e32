// Carries a pane-to-pane drag across the panes. The toolkit sends every move and the release of
// a press to the widget where the button went down; the pane where a drag starts hands them to
// this router, which delivers them to the registered pane under the pointer, so that pane reads
// the drag state on release as if it had been pressed there. Panes register for their lifetime.
// GUI thread only.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

class CDragRouter {
public:
    static CDragRouter& Instance();

    void Register(QWidget* pane);
    void Unregister(QWidget* pane);

    // The registered pane under the global position other than the source, or nullptr.
    QWidget* PaneAt(const QPoint& globalPos, const QWidget* source) const;
    // Delivers a copy of the move or release to the pane under the pointer (other than the
    // source) in its own coordinates; returns that pane, or nullptr when the pointer is over
    // the source or over no registered pane.
    QWidget* Forward(const QWidget* source, const QMouseEvent* event);
    // True for a move or release that Forward is delivering: it belongs to a drag that began in
    // another pane, so the receiving view's own selection and click handling must not see it.
    bool IsForwarded(const QEvent* event) const { return event && event == m_forwarding; }

private:
    QList<QPointer<QWidget>> m_panes;
    const QEvent* m_forwarding = nullptr;
};
