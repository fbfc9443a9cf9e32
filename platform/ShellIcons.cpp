// The icon half of the shell helpers (declared in platform/ShellHelpers.h): it needs widgets for
// the file-icon provider and the style's pictures, so it lives in the widget part.
#include "platform/ShellHelpers.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

#include "platform/WinConstants.h"

namespace {

// A fixed-size icon, so small and large really differ; the provider's icon stays the source
// (the desktop has no icon theme on every machine: the style's pictures serve then).
QIcon Sized(const QIcon& icon, bool small)
{
    if (icon.isNull())
        return icon;
    const int size = small ? 16 : 32;
    QPixmap pixmap = icon.pixmap(size, size);
    return pixmap.isNull() ? icon : QIcon(pixmap);
}

QIcon StyleIcon(QStyle::StandardPixmap which)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QIcon();
    return QApplication::style()->standardIcon(which);
}

QIcon FolderIcon(bool open)
{
    QFileIconProvider provider;
    QIcon closed = provider.icon(QFileIconProvider::Folder);
    if (closed.isNull())
        closed = StyleIcon(QStyle::SP_DirClosedIcon);
    if (!open)
        return closed;
    QIcon opened = QIcon::fromTheme(QStringLiteral("folder-open"));
    if (opened.isNull())
        opened = StyleIcon(QStyle::SP_DirOpenIcon);
    return opened.isNull() ? closed : opened;
}

}  // namespace

QIcon GetShellFileIcon(const std::string& path, bool small, bool open)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QIcon();
    if (path.empty())
        return Sized(FolderIcon(false), small);
    QFileInfo info(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!info.exists())
        return QIcon();
    if (info.isDir())
        return Sized(FolderIcon(open), small);
    QFileIconProvider provider;
    QIcon icon = provider.icon(info);
    if (icon.isNull())
        icon = provider.icon(QFileIconProvider::File);
    if (icon.isNull())
        icon = StyleIcon(QStyle::SP_FileIcon);
    return Sized(icon, small);
}

QIcon GetSpecialFolderIcon(int csidl, bool small)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QIcon();
    QFileIconProvider provider;
    QIcon icon;
    QStyle::StandardPixmap fallback = QStyle::SP_DirIcon;
    switch (csidl) {
    case CSIDL_DRIVES:
        icon = provider.icon(QFileIconProvider::Computer);
        fallback = QStyle::SP_ComputerIcon;
        break;
    case CSIDL_DESKTOP:
        icon = provider.icon(QFileIconProvider::Desktop);
        fallback = QStyle::SP_DesktopIcon;
        break;
    case CSIDL_NETWORK:
        icon = provider.icon(QFileIconProvider::Network);
        fallback = QStyle::SP_DriveNetIcon;
        break;
    case CSIDL_BITBUCKET:
        icon = provider.icon(QFileIconProvider::Trashcan);
        fallback = QStyle::SP_TrashIcon;
        break;
    default:
        icon = provider.icon(QFileIconProvider::Folder);
        break;
    }
    if (icon.isNull())
        icon = StyleIcon(fallback);
    return Sized(icon, small);
}
