// The Help menu's commands that leave the program: the help file and the home page, both
// opened with the desktop's handler through the UI services. GUI thread.
#pragma once

#include <string>

// "<program folder>/help/<string 326>".
std::string HelpFilePath();
// Opens the help file; false (nothing shown) when it is missing or cannot be opened.
bool OpenHelpContents();
// Opens the home page address (string 325).
bool OpenHomePage();
// Opens an address without its leading and trailing white space; nothing happens when it is blank.
bool OpenTrimmedAddress(const std::string& address);
