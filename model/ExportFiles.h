// File helpers of the exports: the empty-folder test of the export-folder check, the check of the
// export's own sub-folders, the text-mode writer of pages and autorun files, and the log of what
// an export could not write. Free functions and a value type; any thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/OutputFile.h"

// True when the folder holds no entry; a folder that cannot be read counts as empty.
bool IsFolderEmpty(const std::string& path);

// The text with every line feed written as CR LF, as the pages and autorun files are stored.
std::string WithCrlf(const std::string& text);

// Writes text to path, replacing the file, with every line feed written as CR LF.
OutputResult WriteTextModeFile(const std::string& path, const std::string& text);

// The first of the export folder's sub-folders (names relative to it, parents before children)
// that stands as a symbolic link, as a path; empty when none does. The export refuses such a
// folder at once with a message rather than have each write into it fail.
std::string FindLinkedSubFolder(OutputFolderScope& folder, const std::vector<std::string>& subFolders);

// The message that ends an export refused for the linked sub-folder at path.
std::string LinkedSubFolderMessage(const std::string& path);

// Creates the sub-folders that are missing; one that cannot be made shows up as failed writes.
void CreateSubFolders(OutputFolderScope& folder, const std::vector<std::string>& subFolders);

// What one export or conversion could not write: the count and the first file with its cause
// (for a picture over the size limits, the picture itself); and, apart from those, the files it
// was to read and could not find or read.
class ExportWriteLog {
public:
    void Clear() { *this = ExportWriteLog(); }
    void Note(const std::string& path, const OutputResult& result);
    int Failures() const { return m_failures; }
    // The closing message of a failed export; empty when every write succeeded.
    std::string Message() const;
    // The same from another text with the same three fields (count, first file, cause), or
    // fallback when the language module lacks textId.
    std::string Message(unsigned textId, const char* fallback) const;

    // A source (a file the album links, a picture to convert) that could not be found or read,
    // error saying why (an errno, kSystemFileError or kUnreadablePicture); each file counts once.
    void NoteUnread(const std::string& source, int error);
    int Unread() const { return int(m_unread.size()); }
    // The closing text on the sources not read; empty when every one was read.
    std::string UnreadMessage() const;
    std::string UnreadMessage(unsigned textId, const char* fallback) const;

private:
    int m_failures = 0;
    std::string m_firstPath;
    int m_firstError = 0;
    bool m_firstOverLimit = false; // m_firstPath is then the picture refused for its size
    std::set<std::string> m_unread;
    std::string m_firstUnread;
    int m_firstUnreadError = 0;
};

// The cause of a picture that exists and opens but that no reader understands.
constexpr int kUnreadablePicture = 0x10001;
