/*
 * Holds the drag state and keeps at most one Qt override cursor for it. SetDragCursor records the
 * cursor and then pushes, changes or drops the override; g_overrideShown remembers whether there
 * is one to restore. EndExplorerDrag resets both and then tells the listeners.
 */
#include "controls/DragState.h"

#include <QGuiApplication>

DragState g_dragState = DRAG_NONE;

ExplorerDragNotifier& ExplorerDragNotifier::Instance()
{
    static ExplorerDragNotifier notifier;
    return notifier;
}

SharedCursor g_hCursorArrow;
SharedCursor g_hCursorDrag;
SharedCursor g_hCursorMove;
SharedCursor g_hCursorCopy;
SharedCursor g_hCursorGrab;
SharedCursor g_hCursorHand;
SharedCursor g_hCursorCurrent;

SharedCursor& SharedCursor::operator=(const QCursor& cursor)
{
    // Assigning into the existing object keeps references from get() valid.
    if (m_cursor)
        *m_cursor = cursor;
    else
        m_cursor = new QCursor(cursor);
    return *this;
}

const QCursor& SharedCursor::get() const
{
    if (!m_cursor)
        m_cursor = new QCursor(Qt::ArrowCursor);
    return *m_cursor;
}

namespace {

bool g_overrideShown = false;

bool IsPlainArrow(const QCursor& cursor)
{
    return cursor.shape() == Qt::ArrowCursor;
}

}  // namespace

void DropCursorOverride()
{
    if (g_overrideShown) {
        QGuiApplication::restoreOverrideCursor();
        g_overrideShown = false;
    }
}

void SetDragCursor(const QCursor& cursor)
{
    g_hCursorCurrent = cursor;
    if (IsPlainArrow(cursor)) {
        DropCursorOverride();
        return;
    }
    // Override cursors stack in Qt: changing the top one lets a single restore clear it.
    if (g_overrideShown) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        g_overrideShown = true;
    }
}

void EndExplorerDrag()
{
    // The state is cleared before the signal, so slots already read DRAG_NONE.
    const bool wasDragging = g_dragState != DRAG_NONE;
    g_dragState = DRAG_NONE;
    SetDragCursor(g_hCursorArrow);
    if (wasDragging)
        emit ExplorerDragNotifier::Instance().explorerDragEnded();
}

bool IsCopyDrop(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    return modifiers == Qt::ControlModifier && buttons == Qt::NoButton;
}

void ShowCtrlDragCursor(bool ctrlDown)
{
    const QCursor& from = ctrlDown ? g_hCursorMove.get() : g_hCursorCopy.get();
    // A repeated key event, or another cursor such as the arrow, changes nothing.
    if (g_hCursorCurrent.get() == from)
        SetDragCursor(ctrlDown ? g_hCursorCopy : g_hCursorMove);
}
