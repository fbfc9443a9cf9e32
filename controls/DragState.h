// The editor's pane-to-pane drag: which pane started the drag that is under way, and the shared
// cursors that the drag code shows. The pane where a drag starts sets the state; the pane under
// the released button reads it (see CDragRouter). The main frame loads the cursors at start.
// GUI thread only.
#pragma once

#include <QCursor>
#include <QObject>

enum DragState {
    DRAG_NONE = 0,
    DRAG_FOLDER_TREE = 1,
    DRAG_FILE_LIST = 2,
};

extern DragState g_dragState;

// Tells the panes that showed a drop target under an explorer drag that the drag has ended,
// wherever it was released: the explorer panes cannot know the album panes. One per process.
class ExplorerDragNotifier : public QObject {
    Q_OBJECT

public:
    static ExplorerDragNotifier& Instance();

signals:
    void explorerDragEnded();
};

// Ends the explorer drag under way: no drag state, the arrow pointer, and explorerDragEnded
// when a drag was under way.
void EndExplorerDrag();

// One shared cursor: the arrow until assigned. Made on first use (a cursor needs the GUI
// application) and kept for the process's life.
class SharedCursor {
public:
    SharedCursor& operator=(const QCursor& cursor);
    const QCursor& get() const;
    operator const QCursor&() const { return get(); }

private:
    mutable QCursor* m_cursor = nullptr;
};

extern SharedCursor g_hCursorArrow;
extern SharedCursor g_hCursorDrag;
extern SharedCursor g_hCursorMove;
extern SharedCursor g_hCursorCopy;
extern SharedCursor g_hCursorGrab;
extern SharedCursor g_hCursorHand;
// The cursor that the drag code shows now.
extern SharedCursor g_hCursorCurrent;

// Makes the cursor current and shows it over every window until another is set; the arrow
// hands the pointer back to the windows' own cursors.
void SetDragCursor(const QCursor& cursor);
// Hands the pointer back to the windows' own cursors; g_hCursorCurrent is kept.
void DropCursorOverride();

// An album drop copies for Ctrl alone: with Shift too, or another button held, it moves.
bool IsCopyDrop(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// Ctrl went down or up during an album drag: the move cursor becomes the copy cursor and back.
// Only the cursor changes; the keys at the drop decide.
void ShowCtrlDragCursor(bool ctrlDown);
