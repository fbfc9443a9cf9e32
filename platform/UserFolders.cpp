#include "platform/UserFolders.h"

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
    // Never the program's folder, even where the user may write there: an installed program's
    // files are no place for pages.
    return JoinPath(UserPicturesFolder(), "Export");
}

void SetOpenAlbumPath(const std::string& path)
{
    g_openAlbumPath = path;
}

namespace {

bool IsAbsolute(const std::string& path)
{
    const std::string normal = NormalizeSeparators(path);
    return !normal.empty() && normal.front() == '/';
}

// What a relative path is taken from: the open album's folder, else the Pictures folder; never
// the process's working directory.
std::string RelativeBaseFolder()
{
    std::string folder;
    if (!g_openAlbumPath.empty()) {
        const std::string album = NormalizeSeparators(g_openAlbumPath);
        const std::size_t slash = album.rfind('/');
        if (slash != std::string::npos)
            folder = slash == 0 ? "/" : album.substr(0, slash);
    }
    return IsFolder(folder) ? folder : UserPicturesFolder();
}

}  // namespace

std::string ResolveUserFolder(const std::string& folder)
{
    if (folder.empty() || IsAbsolute(folder))
        return folder;
    // "~" and "~/..." are the user's home, as a shell would read them.
    const std::string normal = NormalizeSeparators(folder);
    const bool home = normal == "~" || normal.starts_with("~/");
    const std::string base = home ? FromQ(QDir::homePath()) : RelativeBaseFolder();
    const std::string rest = home ? normal.substr(1) : folder;
    return FromQ(QDir::cleanPath(QFile::decodeName(JoinPath(base, rest).c_str())));
}

std::string DialogStartPath(const std::string& given)
{
    if (IsAbsolute(given))
        return given;
    const std::string folder = RelativeBaseFolder();
    // A relative path with folders would still lean on the working directory: keep its name.
    const std::string name = FileNamePart(NormalizeSeparators(given));
    return name.empty() ? folder : JoinPath(folder, name);
}
