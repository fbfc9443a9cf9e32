// The program's message box and folder browser, through the current UI services.
#pragma once

#include <string>

// Shows text with the program's title (string 101 up to its first line feed; empty when it has
// none) and the buttons of type; the exclamation icon is added in every case. Returns the
// button pressed (IDOK ... IDNO).
int AppMessageBox(const std::string& text, unsigned type);
// The program's title as AppMessageBox shows it.
std::string AppMessageBoxTitle();

// Asks for a folder with the title as instruction text; the empty text on Cancel.
std::string BrowseForFolder(const std::string& title);
