// The editor's process-wide pane pointers and shared cursors. The main frame sets the pane
// pointers once when it is created and clears them when it is destroyed; panes and commands
// reach each other through them. A pane that is not part of the frame stays null. GUI thread.
#pragma once

#include "controls/DragState.h"

class Album;
class CSiteTreeView;
class CSiteTreeViewInner;
class CSiteListView;
class CFileTreeView;
class CFileListView;
class CPropertyFormView;

extern CSiteTreeView* g_pSiteTreeView;
extern CSiteTreeViewInner* g_pSiteTree;
extern CSiteListView* g_pSiteListView;
extern CFileTreeView* g_pFileTreeView;
extern CFileListView* g_pFileListView;
extern CPropertyFormView* g_pPropertyFormView;

// The album the editor works on; owned by the main frame, null while no frame exists.
extern Album* g_pAlbum;

// Loads the drag cursors of the current resource module into the shared cursors of
// controls/DragState.h and makes the arrow current.
void LoadSharedCursors();
