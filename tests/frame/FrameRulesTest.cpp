// Enable rules of the edit, view and refresh commands, and the heights of the pane groups.
#include <gtest/gtest.h>

#include "editor/frame/MainFrameCommands.h"
#include "editor/frame/MainFrameRules.h"

using namespace cmd;

namespace {
// Builds the state of a focused album tree; fields not set here keep the defaults of
// CommandContext. The root counts as having data, so root cases pass true for both hasData and
// isRoot.
CommandContext Tree(bool hasData, bool isRoot, bool pastable = false)
{
    CommandContext c;
    c.focus = FocusTarget::AlbumTree;
    c.selectedHasData = hasData;
    c.selectedIsRoot = isRoot;
    // The rule gets the clipboard only as this yes or no, so the case "paste onto itself" is
    // simply a false here.
    c.clipboardPastable = pastable;
    return c;
}

// Builds the state of a focused album list. Count and position are stored as given and not checked
// against each other, so a case must pass a matching pair: 0 or 2 rows go with
// LIST_POS_NONE_OR_SEVERAL, 1 row with a real position.
CommandContext List(int count, int position, bool folderRow = false, bool pastable = false)
{
    CommandContext c;
    c.focus = FocusTarget::AlbumList;
    c.selectedHasData = true;
    c.listSelectedCount = count;
    c.listPosition = position;
    // Paste in the list needs this as well as a pastable clipboard: with the clipboard pastable, a
    // folder row enables it and a link row does not.
    c.listFolderRowSelected = folderRow;
    c.clipboardPastable = pastable;
    return c;
}

// Starts from a tree state with a non-root item and a pastable clipboard, then changes only the
// focus. A command found disabled is thus off because of the focus, not for want of a selection or
// clipboard.
CommandContext Focus(FocusTarget focus)
{
    CommandContext c = Tree(true, false, true);
    c.focus = focus;
    return c;
}

struct RuleCase {
    const char* name;
    CommandContext context;
    unsigned command;
    bool enabled;
};
}  // namespace

TEST(CommandRules, Table)
{
    // In the tree, copy is refused for the root but not when nothing is selected, while a new
    // folder does need selected data.
    const RuleCase cases[] = {
        {"root in tree: new folder", Tree(true, true), ID_NEW_FOLDER, true},
        {"root in tree: new link", Tree(true, true), ID_NEW_LINK, true},
        {"root in tree: cut", Tree(true, true), ID_EDIT_CUT, false},
        {"root in tree: copy", Tree(true, true), ID_EDIT_COPY, false},
        {"root in tree: delete", Tree(true, true), ID_DELETE, false},
        {"root in tree: move up", Tree(true, true), ID_MOVE_UP, false},
        {"root in tree: move down", Tree(true, true), ID_MOVE_DOWN, false},
        {"child in tree: cut", Tree(true, false), ID_EDIT_CUT, true},
        {"child in tree: move down", Tree(true, false), ID_MOVE_DOWN, true},
        {"nothing selected in tree: copy", Tree(false, false), ID_EDIT_COPY, true},
        {"nothing selected in tree: new folder", Tree(false, false), ID_NEW_FOLDER, false},
        {"tree: paste with clipboard", Tree(true, false, true), ID_EDIT_PASTE, true},
        {"tree: paste onto itself", Tree(true, false, false), ID_EDIT_PASTE, false},
        {"list: new link always", List(0, LIST_POS_NONE_OR_SEVERAL), ID_NEW_LINK, true},
        {"list: new folder never", List(1, LIST_POS_MIDDLE), ID_NEW_FOLDER, false},
        {"list: copy without rows", List(0, LIST_POS_NONE_OR_SEVERAL), ID_EDIT_COPY, false},
        {"list: delete with a row", List(1, LIST_POS_MIDDLE), ID_DELETE, true},
        {"list: only row, up", List(1, LIST_POS_FIRST), ID_MOVE_UP, false},
        {"list: only row, down", List(1, LIST_POS_FIRST), ID_MOVE_DOWN, true},
        {"list: last row, down", List(1, LIST_POS_LAST), ID_MOVE_DOWN, false},
        {"list: several rows, up", List(2, LIST_POS_NONE_OR_SEVERAL), ID_MOVE_UP, false},
        {"list: paste on a folder row", List(1, LIST_POS_MIDDLE, true, true), ID_EDIT_PASTE, true},
        {"list: paste on a link row", List(1, LIST_POS_MIDDLE, false, true), ID_EDIT_PASTE, false},
        {"list: view mode", List(0, LIST_POS_NONE_OR_SEVERAL), ID_VIEW_DETAILS, true},
        {"list: refresh", List(0, LIST_POS_NONE_OR_SEVERAL), ID_REFRESH, false},
        {"tree: view mode", Tree(true, false), ID_VIEW_THUMBNAILS, false},
        {"file list: view mode", Focus(FocusTarget::FileList), ID_VIEW_LARGE_ICONS, true},
        {"file list: refresh", Focus(FocusTarget::FileList), ID_REFRESH, true},
        {"folder tree: refresh", Focus(FocusTarget::FolderTree), ID_REFRESH, true},
        {"folder tree: view mode", Focus(FocusTarget::FolderTree), ID_VIEW_LIST, false},
        {"no focus: save always", Focus(FocusTarget::None), ID_FILE_SAVE, true},
        {"no focus: export always", Focus(FocusTarget::None), ID_EXPORT_WEB_PAGES, true},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(IsCommandEnabled(c.command, c.context), c.enabled) << c.name;

    // Every edit command is off in the file list, so their accelerators do nothing there.
    for (unsigned id : {ID_NEW_FOLDER, ID_NEW_LINK, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE, ID_MOVE_UP,
                        ID_MOVE_DOWN})
        EXPECT_FALSE(IsCommandEnabled(id, Focus(FocusTarget::FileList))) << id;
}

TEST(CommandRules, DialogCommandsNeedTheDialogs)
{
    // dialogsAvailable stays at its default, which the first loop needs to be false.
    // convertAllowed is set beforehand so that it cannot be what keeps ID_CONVERT_IMAGES off.
    CommandContext c = Focus(FocusTarget::FileList);
    c.convertAllowed = true;
    for (unsigned id : {ID_WEBSITE_PROPERTIES, ID_LAYOUT_PROPERTIES, ID_ENVIRONMENT, ID_CONVERT_IMAGES})
        EXPECT_FALSE(IsCommandEnabled(id, c)) << id;
    c.dialogsAvailable = true;
    for (unsigned id : {ID_WEBSITE_PROPERTIES, ID_LAYOUT_PROPERTIES, ID_ENVIRONMENT, ID_CONVERT_IMAGES})
        EXPECT_TRUE(IsCommandEnabled(id, c)) << id;
}

TEST(PaneGroups, Heights)
{
    // With the first argument true the area is two thirds of 1000, cut to 666 and not rounded to
    // 667.
    const int h = 1050; // h - 50 = 1000
    EXPECT_EQ(ExplorerAreaHeight(true, h), 666);
    EXPECT_EQ(ExplorerAreaHeight(false, h), 1000);
    // A hidden album row has height 0. Otherwise it takes the explorer area, halved when the file
    // row is shown too: 666 / 2 = 333 with the property pane, 1000 / 2 = 500 without it.
    struct {
        bool album, file, prop;
        int row;
    } const cases[] = {
        {false, true, true, 0},   {false, false, false, 0}, {true, false, true, 666},
        {true, false, false, 1000}, {true, true, true, 333}, {true, true, false, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlbumRowHeight(c.album, c.file, c.prop, h), c.row) << c.album << c.file << c.prop;
}
