/*
 * Tests paths against the file system through Qt and formats zero-padded numbers.
 */
#include "platform/ShellHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Paths are byte strings in the file system's encoding, so they are decoded as file names.
QFileInfo InfoOf(const std::string& path)
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path)));
}

}  // namespace

bool FolderExists(std::string& path)
{
    if (path.empty())
        return false;
    if (path.back() != '/')
        path += '/';
    return InfoOf(path).isDir();
}

bool IsShellFolder(const std::string& path, bool* isFolder)
{
    // Cleared first, so the early returns leave false behind.
    if (isFolder)
        *isFolder = false;
    if (path.empty())
        return false;
    QFileInfo info = InfoOf(path);
    if (!info.exists())
        return false;
    if (isFolder)
        *isFolder = info.isDir();
    return true;
}

std::string PadNumber(int number, int width, const std::string& prefix)
{
    std::string digits = std::to_string(number);
    // The width covers the digits without the prefix: 7 with width 3 and prefix "p" gives "p007".
    // Longer numbers are not cut.
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return prefix + digits;
}
