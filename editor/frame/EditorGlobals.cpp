/*
 * Defines the pane and album pointers, null until the frame assigns them, and fills the shared
 * cursors: the arrow from Qt, the others from resources.
 */
#include "editor/frame/EditorGlobals.h"

#include "platform/Resources.h"
#include "resources/ResourceIds.h"

CSiteTreeView* g_pSiteTreeView = nullptr;
CSiteTreeViewInner* g_pSiteTree = nullptr;
CSiteListView* g_pSiteListView = nullptr;
CFileTreeView* g_pFileTreeView = nullptr;
CFileListView* g_pFileListView = nullptr;
CPropertyFormView* g_pPropertyFormView = nullptr;
Album* g_pAlbum = nullptr;

void LoadSharedCursors()
{
    g_hCursorArrow = QCursor(Qt::ArrowCursor);
    g_hCursorDrag = LoadResCursor(IDC_CURSOR_DRAG);
    g_hCursorMove = LoadResCursor(IDC_CURSOR_MOVE);
    g_hCursorCopy = LoadResCursor(IDC_CURSOR_COPY);
    g_hCursorGrab = LoadResCursor(IDC_CURSOR_GRAB);
    g_hCursorHand = LoadResCursor(IDC_CURSOR_HAND);
    // Must follow the first assignment, because the current cursor is taken from the arrow.
    g_hCursorCurrent = g_hCursorArrow.get();
}
