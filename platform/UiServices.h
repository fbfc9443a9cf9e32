// The user-interface services the program's rules call: message boxes, folder and file
// dialogs, the export-folder confirmation, shell open, starting one of our programs, the wait
// cursor and the beep. The programs install QtUiServices (the widget part of the platform
// layer) at start; tests install a ScriptedUiServices, so no test opens a real modal dialog.
// The current services object is process-wide and not owned here; use it on the UI thread.
#pragma once

#include <string>
#include <vector>

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a message box; type holds the MB_ button group and icon (platform/WinConstants.h).
    // Returns the button pressed as IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES or IDNO.
    virtual int messageBox(const std::string& text, const std::string& title, unsigned type) = 0;

    // Folder browser; the chosen folder or the empty text on Cancel.
    virtual std::string browseForFolder(const std::string& title, const std::string& startFolder) = 0;

    // File dialogs. filter is in the Windows form "Desc (*.x)|*.x|All Files (*.*)|*.*||".
    // The chosen path(s), or empty on Cancel. defaultExtension ("www", no dot) is added to a
    // typed name that has none.
    virtual std::vector<std::string> openFileNames(const std::string& title, const std::string& folder,
                                                   const std::string& filter, bool multiple,
                                                   const std::string& defaultExtension = std::string()) = 0;
    virtual std::string saveFileName(const std::string& title, const std::string& suggested,
                                     const std::string& filter, const std::string& defaultExtension) = 0;

    // Confirms (and may change) the export folder; false when the user declines.
    virtual bool askExportFolder(std::string& folder) = 0;

    // Opens an http, https, ftp or mailto address, or a local file that exists, with the
    // desktop's handler. False when refused or when it cannot be opened.
    virtual bool shellOpen(const std::string& target) = 0;

    // Starts one of our programs detached with an argument list (never through a shell).
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // Wait cursor; the calls nest. Use WaitCursor rather than calling these.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

    virtual void beep() = 0;
};

// The current services; when none was set, ones that show nothing and answer Cancel.
UiServices& uiServices();
// Replaces the current services (not owned; nullptr restores the default).
void setUiServices(UiServices* services);

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    WaitCursor() { uiServices().beginWaitCursor(); }
    ~WaitCursor() { uiServices().endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
