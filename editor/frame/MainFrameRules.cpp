/*
 * Decides from a CommandContext alone whether a command is enabled, and splits the client height
 * among the pane groups. The rules read no window or global state, so the caller must fill the
 * context afresh before asking. AlbumRowHeight builds on ExplorerAreaHeight, so the two must keep
 * the same 50 pixel deduction.
 */
#include "editor/frame/MainFrameRules.h"

#include "editor/frame/MainFrameCommands.h"

using namespace cmd;

bool IsCommandEnabled(unsigned id, const CommandContext& c)
{
    const bool tree = c.focus == FocusTarget::AlbumTree;
    const bool list = c.focus == FocusTarget::AlbumList;
    switch (id) {
    case ID_NEW_FOLDER:
        return tree && c.selectedHasData;
    case ID_NEW_LINK:
        return list || (tree && c.selectedHasData);
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_DELETE:
        return (tree && !c.selectedIsRoot) || (list && c.listSelectedCount > 0);
    case ID_EDIT_PASTE:
        return (tree || (list && c.listFolderRowSelected)) && c.selectedHasData && c.clipboardPastable;
    case ID_MOVE_UP:
        // In the tree only the root is barred from moving; the list also checks the row's
        // position, and no selection or several rows disable the move.
        return (tree && !c.selectedIsRoot) ||
               (list && c.listPosition != LIST_POS_FIRST && c.listPosition != LIST_POS_NONE_OR_SEVERAL);
    case ID_MOVE_DOWN:
        return (tree && !c.selectedIsRoot) ||
               (list && c.listPosition != LIST_POS_LAST && c.listPosition != LIST_POS_NONE_OR_SEVERAL);
    case ID_VIEW_LARGE_ICONS:
    case ID_VIEW_SMALL_ICONS:
    case ID_VIEW_LIST:
    case ID_VIEW_DETAILS:
    case ID_VIEW_THUMBNAILS:
        return list || c.focus == FocusTarget::FileList;
    case ID_REFRESH:
        return c.focus == FocusTarget::FolderTree || c.focus == FocusTarget::FileList;
    case ID_CONVERT_IMAGES:
        return c.dialogsAvailable && c.convertAllowed;
    case ID_WEBSITE_PROPERTIES:
    case ID_LAYOUT_PROPERTIES:
    case ID_ENVIRONMENT:
    case ID_TIP_OF_THE_DAY:
    case ID_APP_ABOUT:
        return c.dialogsAvailable;
    default:
        return true;
    }
}

int ExplorerAreaHeight(bool prop, int h)
{
    return prop ? 2 * (h - 50) / 3 : h - 50;
}

int AlbumRowHeight(bool album, bool file, bool prop, int h)
{
    if (!album)
        return 0;
    if (!file)
        return ExplorerAreaHeight(prop, h);
    // With h = 650 and all groups shown, the explorer area is 400 and the album row 200; without
    // the property pane they are 600 and 300.
    return prop ? (h - 50) / 3 : (h - 50) / 2;
}

std::string FrameTitle(const std::string& documentTitle, const std::string& windowTitle)
{
    return documentTitle + " - " + windowTitle;
}
