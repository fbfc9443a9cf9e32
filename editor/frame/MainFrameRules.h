// The enable rules of the frame's commands and the heights of the pane groups, as plain
// functions of what the frame sees, so they are checked without windows.
#pragma once

#include <string>

// Which pane holds the keyboard focus, as far as the commands care.
enum class FocusTarget { None, AlbumTree, AlbumList, FolderTree, FileList };

// Album list selection positions (as the album list reports them).
constexpr int LIST_POS_LAST = 0;
constexpr int LIST_POS_FIRST = 1;
constexpr int LIST_POS_MIDDLE = 2;
constexpr int LIST_POS_NONE_OR_SEVERAL = 3;

// What the enable rules look at.
struct CommandContext {
    FocusTarget focus = FocusTarget::None;
    bool selectedHasData = false;   // the album tree's selected item carries a folder
    bool selectedIsRoot = false;    // ... and it is the root (false when nothing is selected)
    int listSelectedCount = 0;      // selected rows of the album list
    bool listFolderRowSelected = false; // exactly one row selected and it is a folder row
    int listPosition = LIST_POS_NONE_OR_SEVERAL;
    bool clipboardPastable = false; // the clipboard holds something that may go into the selection
    bool convertAllowed = false;    // the file list's selection may be converted
    bool dialogsAvailable = false;  // the property sheets and dialogs are part of the program
};

// True when the command is enabled; commands without a rule are always enabled.
bool IsCommandEnabled(unsigned id, const CommandContext& context);

// Heights of the pane groups in a client area of height h: the explorer area (album and file
// rows together) and the album row inside it.
int ExplorerAreaHeight(bool prop, int h);
int AlbumRowHeight(bool album, bool file, bool prop, int h);

// The frame title: "<document title> - <window title>".
std::string FrameTitle(const std::string& documentTitle, const std::string& windowTitle);
