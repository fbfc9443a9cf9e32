#include "platform/UserFolders.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Paths.h"

namespace {

std::string g_openAlbumPath;

std::string FromQ(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool IsFolder(const std::string& path)
{
    return !path.empty() && QFileInfo(QFile::decodeName(path.c_str())).isDir();
}

}  // namespace

std::string UserPicturesFolder()
{
    const std::string pictures = FromQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    return IsFolder(pictures) ? pictures : FromQ(QDir::homePath());
}

std::string DefaultExportFolder()
{
    const std::string program = ProgramFolder();
    // access() asks with the user's own rights, which the permission bits alone do not tell.
    if (IsFolder(program) && ::access(program.c_str(), W_OK) == 0)
        return JoinPath(program, "Export");
    return JoinPath(UserPicturesFolder(), "Export");
}

void SetOpenAlbumPath(const std::string& path)
{
    g_openAlbumPath = path;
}

std::string DialogStartPath(const std::string& given)
{
    const std::string normal = NormalizeSeparators(given);
    if (!normal.empty() && normal.front() == '/')
        return given;
    std::string folder;
    if (!g_openAlbumPath.empty()) {
        const std::string album = NormalizeSeparators(g_openAlbumPath);
        const std::size_t slash = album.rfind('/');
        if (slash != std::string::npos)
            folder = slash == 0 ? "/" : album.substr(0, slash);
    }
    if (!IsFolder(folder))
        folder = UserPicturesFolder();
    // A relative path with folders would still lean on the working directory: keep its name.
    const std::string name = FileNamePart(normal);
    return name.empty() ? folder : JoinPath(folder, name);
}
