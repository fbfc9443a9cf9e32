/*
 * Puts the program's title and the exclamation icon on messages and passes them, like folder
 * requests, to the current UI services, whose answer goes back to the caller unchanged.
 */
#include "platform/AppMessageBox.h"

#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

std::string AppMessageBoxTitle()
{
    std::string s = LoadResString(IDR_MAINFRAME);
    std::size_t lf = s.find('\n');
    return lf == std::string::npos ? std::string() : s.substr(0, lf);
}

int AppMessageBox(const std::string& text, unsigned type)
{
    return uiServices().messageBox(text, AppMessageBoxTitle(), type | MB_ICONEXCLAMATION);
}

std::string BrowseForFolder(const std::string& title)
{
    return uiServices().browseForFolder(title, std::string());
}
