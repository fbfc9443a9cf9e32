// Small shell helpers: file and special-folder icons, folder tests and zero-padded numbers.
// The icon functions need a QGuiApplication and run on the UI thread; they are in the widget part
// (ShellIcons.cpp, tv_platform_widgets). The others are pure or only read the file system.
#pragma once

#include <string>

#include <QIcon>

// The icon of the file or folder at path (small: 16 px, else 32 px; open: the open-folder form
// for a folder). The empty path gives the closed-folder icon; a missing path gives a null icon.
QIcon GetShellFileIcon(const std::string& path, bool small, bool open);

// The icon of a special folder (CSIDL_DRIVES, CSIDL_DESKTOP, CSIDL_NETWORK, CSIDL_BITBUCKET;
// any other gives the folder icon).
QIcon GetSpecialFolderIcon(int csidl, bool small);

// False for the empty path. Otherwise appends "/" to path when it does not end with one (the
// caller keeps it) and tells whether a folder exists there.
bool FolderExists(std::string& path);

// True when something exists at path; *isFolder (when given) tells whether it is a folder.
bool IsShellFolder(const std::string& path, bool* isFolder);

// The number in decimal, padded with "0" on the left to at least width characters, with the
// prefix in front.
std::string PadNumber(int number, int width, const std::string& prefix);
