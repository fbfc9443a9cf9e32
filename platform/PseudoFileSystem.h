// The kernel's pseudo file systems (/proc, /sys, /dev, /run and every mount of such a kind):
// they hold no user files, and walking them reads device and process state without end.
// Only reads the file system; any thread.
#pragma once

#include <string>

// True when the folder is /proc, /sys, /dev or /run or lies under one of them (media mounted
// under /run/media excepted), also when reached through a link, or when it sits on a pseudo file
// system mounted anywhere else.
bool IsPseudoFileSystemFolder(const std::string& path);

// True when the file, where its links lead, lies under /proc, /sys or /dev or on a pseudo file
// system mounted anywhere else: it holds process or device state, never a user's file. (/run,
// which the folder tree leaves out, is no such place for a file: it holds the mounts of network
// shares.)
bool IsPseudoFileSystemFile(const std::string& path);
