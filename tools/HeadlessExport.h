// Headless export: loads a ".www" album and runs the editor's web export of the whole site (or
// its photo-album export) into a given folder, with UI services that confirm that folder and accept every question.
// For the end-to-end tests and the benchmark; not a user feature. UI thread (any one thread).
#pragma once

#include <string>
#include <vector>

#include "platform/UiServices.h"

// Answers the export-folder confirmation with a fixed folder (and with Cancel when asked again,
// after the export refused it) and every message box with OK (a non-empty folder is
// overwritten); records the messages. Everything else is declined.
class HeadlessUiServices : public UiServices {
public:
    explicit HeadlessUiServices(std::string folder) : m_folder(std::move(folder)) {}

    const std::vector<std::string>& messages() const { return m_messages; }

    int messageBox(const std::string& text, const std::string& title, unsigned type) override;
    std::string browseForFolder(const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> openFileNames(const std::string&, const std::string&, const std::string&, bool,
                                           const std::string&) override
    {
        return {};
    }
    std::string saveFileName(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    bool askExportFolder(std::string& folder) override;
    bool shellOpen(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    void beep() override {}

private:
    std::string m_folder;
    bool m_askedFolder = false;
    std::vector<std::string> m_messages;
};

struct HeadlessExportResult {
    bool loaded = false;   // the album file was read
    bool exported = false; // the export ran to its end
    std::vector<std::string> messages; // message boxes shown on the way
};

enum class HeadlessExportKind { WebPages, PhotoAlbum };

// Resets the property records, loads albumPath and exports the whole site (or the photo album)
// into folder, through the same album operations the editor uses.
HeadlessExportResult RunHeadlessExport(const std::string& albumPath, const std::string& folder,
                                       HeadlessExportKind kind = HeadlessExportKind::WebPages);
