// File helpers of the exports: the empty-folder test of the export-folder check and the
// text-mode writer of pages and autorun files. Free functions; any thread.
#pragma once

#include <string>

// True when the folder holds no entry; a folder that cannot be read counts as empty.
bool IsFolderEmpty(const std::string& path);

// Writes text to path, replacing the file, with every line feed written as CR LF. False when
// the file cannot be opened or written.
bool WriteTextModeFile(const std::string& path, const std::string& text);
