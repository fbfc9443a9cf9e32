// Ends the label edit open in an item view as the Enter key does: the typed text goes to the
// model and the editor closes. For commands that act on what the view shows without taking the
// keyboard focus (tool buttons, menus), which would otherwise leave the edit open and act on
// the old text. GUI thread only.
#pragma once

class QAbstractItemView;

// Nothing when no editor is open on the view's current item.
void CommitOpenEditor(QAbstractItemView* view);
