// Drops from other programs, wherever they land in the editor's windows (the frame, the panes,
// every text field of the panes and dialogs), are taken as copies: a file manager that is
// answered "moved" deletes the user's file. A source that cannot copy is refused. A text field
// that takes dropped local files gets their paths rather than file:// addresses. Drags that start
// in the editor keep their own actions. The drag is changed where it enters a window, before
// the window looks for the widget that takes it, so the widget that accepts the enter (a field,
// or a parent of it such as the frame) is the one that gets the drop. The application object
// installs one on the application; GUI thread only.
#pragma once

#include <QObject>

class QDropEvent;

class CForeignDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The copy-only event being handed to its widget; it passes unchanged.
    QDropEvent* m_forwarded = nullptr;
};
