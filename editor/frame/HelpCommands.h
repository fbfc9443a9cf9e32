// The Help menu's commands that leave the program: the help guide and the home page, both
// opened with the desktop's handler through the UI services. GUI thread.
#pragma once

#include <string>

// "<program folder>/help/<file name of string 326>"; empty when the string names no file.
std::string HelpFilePath();
// Opens the help guide; false (nothing shown) when it is missing or cannot be opened.
bool OpenHelpContents();
// Opens the home page address (string 325), or the help guide when the build set none.
bool OpenHomePage();
// Opens an http or https address without its leading and trailing white space; nothing
// happens (false) for a blank address or any other kind.
bool OpenWebAddress(const std::string& address);
