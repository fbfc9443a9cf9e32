/*
 * Supports an export before, during and after its writes. Beforehand it tests the target folder
 * and its sub-folders; during the run it writes text with converted line ends and collects the
 * result of each write or failed read. At the end the collected counts and first causes become
 * message texts, which are empty when there is nothing to tell.
 */
#include "model/ExportFiles.h"

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/Paths.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace fs = std::filesystem;

bool IsFolderEmpty(const std::string& path)
{
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    // A folder that cannot be searched counts as empty.
    return ec || it == fs::directory_iterator();
}

std::string WithCrlf(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // A CR is added before every LF, even after an existing CR, so text should come in with
        // plain LF line ends.
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

OutputResult WriteTextModeFile(const std::string& path, const std::string& text)
{
    return WriteOutputFile(path, WithCrlf(text));
}

std::string FindLinkedSubFolder(OutputFolderScope& folder, const std::vector<std::string>& subFolders)
{
    for (const std::string& sub : subFolders)
        if (folder.OpenSubFolder(sub, false) == ELOOP)
            return JoinPath(folder.Folder(), sub);
    return std::string();
}

std::string LinkedSubFolderMessage(const std::string& path)
{
    return LoadResMessage(IDS_EXPORT_LINKED_FOLDER,
                          "Nothing was exported: %s is a symbolic link, and the export does not write through links.",
                          {PathForMessage(path)});
}

void CreateSubFolders(OutputFolderScope& folder, const std::vector<std::string>& subFolders)
{
    for (const std::string& sub : subFolders)
        folder.OpenSubFolder(sub, true);
}

void ExportWriteLog::Note(const std::string& path, const OutputResult& result)
{
    if (!result.writeFailed())
        return;
    // Only the first failure sets the path and cause; later ones just raise the count.
    if (m_failures++ == 0) {
        m_firstOverLimit = !result.sourceOverLimit.empty();
        m_firstPath = m_firstOverLimit ? result.sourceOverLimit : path;
        m_firstError = result.error;
    }
}

std::string ExportWriteLog::Message() const
{
    return Message(IDS_EXPORT_WRITE_FAILED,
                   "Not every file of the export could be written (%s failed). The first was %s: %s.");
}

std::string ExportWriteLog::Message(unsigned textId, const char* fallback) const
{
    if (m_failures == 0)
        return std::string();
    const std::string cause = m_firstOverLimit
                                  ? LoadResMessage(IDS_PICTURE_OVER_LIMIT, "the picture exceeds the size limit")
                                  : DescribeOutputError(m_firstError);
    return LoadResMessage(textId, fallback, {std::to_string(m_failures), PathForMessage(m_firstPath), cause});
}

void ExportWriteLog::NoteUnread(const std::string& source, int error)
{
    // The insert comes first, so that every new source is counted even when it is not the first.
    // Noting a, a, b gives a count of 2 and keeps a with its error.
    if (!m_unread.insert(source).second || m_unread.size() > 1)
        return;
    m_firstUnread = source;
    m_firstUnreadError = error;
}

std::string ExportWriteLog::UnreadMessage() const
{
    return UnreadMessage(IDS_EXPORT_SOURCES_UNREAD, "Not every file that the album links could be found or read (%s "
                                                    "left out). The first was %s: %s.");
}

std::string ExportWriteLog::UnreadMessage(unsigned textId, const char* fallback) const
{
    if (m_unread.empty())
        return std::string();
    // kUnreadablePicture is this program's own code and not a system error, so it gets its own
    // text.
    const std::string cause = m_firstUnreadError == kUnreadablePicture
                                  ? LoadResMessage(IDS_PICTURE_NOT_READABLE, "not a picture that can be read")
                                  : DescribeOutputError(m_firstUnreadError);
    return LoadResMessage(textId, fallback, {std::to_string(m_unread.size()), PathForMessage(m_firstUnread), cause});
}
