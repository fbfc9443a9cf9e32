// A UiServices fake for tests: records every request and answers from a script of queued
// answers. An unscripted request gets the cancel-like answer (IDCANCEL, or IDOK for an MB_OK
// box, IDNO for MB_YESNO, IDABORT for MB_ABORTRETRYIGNORE; empty texts; false) and is counted.
// Install it with ScopedUiServices. Single-threaded, as the UI is.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UiServices.h"

class ScriptedUiServices : public UiServices {
public:
    enum class Kind { MessageBox, BrowseForFolder, OpenFile, SaveFile, ExportFolder, ShellOpen,
                      StartProgram, Beep };

    // One recorded request. Fields not used by a kind stay empty.
    struct Request {
        explicit Request(Kind k) : kind(k) {}
        Kind kind;
        std::string text;       // message text, dialog title, shell target or program
        std::string title;      // message-box title
        unsigned type = 0;      // message-box type
        std::string folder;     // start folder, suggested name or export folder
        std::string filter;     // file-dialog filter (Windows form)
        std::string extension;  // default extension of the file dialogs
        bool multiple = false;  // open dialog with multiple selection
        std::vector<std::string> arguments;
    };

    // Script.
    void answerMessageBox(int id) { m_messageBoxAnswers.push_back(id); }
    void answerFolder(const std::string& folder) { m_folderAnswers.push_back(folder); }
    void answerOpenFiles(const std::vector<std::string>& files) { m_openAnswers.push_back(files); }
    void answerSaveFile(const std::string& path) { m_saveAnswers.push_back(path); }
    // Export-folder dialog: accept with this folder (it replaces the proposed one) or decline.
    void answerExportFolder(const std::string& folder) { m_exportAnswers.push_back({true, folder}); }
    void declineExportFolder() { m_exportAnswers.push_back({false, std::string()}); }
    void answerShellOpen(bool ok) { m_shellAnswers.push_back(ok); }
    void answerStartProgram(bool ok) { m_startAnswers.push_back(ok); }

    // Record.
    const std::vector<Request>& requests() const { return m_requests; }
    std::vector<Request> requestsOf(Kind kind) const;
    int unscriptedCount() const { return m_unscripted; }
    int waitCursorDepth() const { return m_waitDepth; }
    int waitCursorCount() const { return m_waitCount; }
    void clear();

    int messageBox(const std::string& text, const std::string& title, unsigned type) override;
    std::string browseForFolder(const std::string& title, const std::string& startFolder) override;
    std::vector<std::string> openFileNames(const std::string& title, const std::string& folder,
                                           const std::string& filter, bool multiple,
                                           const std::string& defaultExtension) override;
    std::string saveFileName(const std::string& title, const std::string& suggested,
                             const std::string& filter, const std::string& defaultExtension) override;
    bool askExportFolder(std::string& folder) override;
    bool shellOpen(const std::string& target) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void beep() override;

private:
    template <typename T>
    T next(std::deque<T>& answers, T fallback);

    struct ExportAnswer {
        bool accept;
        std::string folder;
    };

    std::vector<Request> m_requests;
    std::deque<int> m_messageBoxAnswers;
    std::deque<std::string> m_folderAnswers;
    std::deque<std::vector<std::string>> m_openAnswers;
    std::deque<std::string> m_saveAnswers;
    std::deque<ExportAnswer> m_exportAnswers;
    std::deque<bool> m_shellAnswers;
    std::deque<bool> m_startAnswers;
    int m_unscripted = 0;
    int m_waitDepth = 0;
    int m_waitCount = 0;
};

// Installs services for its lifetime and restores the default afterwards.
class ScopedUiServices {
public:
    explicit ScopedUiServices(UiServices& services) { setUiServices(&services); }
    ~ScopedUiServices() { setUiServices(nullptr); }
    ScopedUiServices(const ScopedUiServices&) = delete;
    ScopedUiServices& operator=(const ScopedUiServices&) = delete;
};
