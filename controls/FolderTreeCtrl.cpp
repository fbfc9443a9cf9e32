#include "controls/FolderTreeCtrl.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>

#include "platform/UiServices.h"

namespace {

// File systems that hold no user files.
bool IsPseudoFileSystem(const QByteArray& type, const QString& root)
{
    static const char* const kTypes[] = {
        "proc",   "sysfs",     "devtmpfs", "devpts",   "tmpfs",  "cgroup", "cgroup2", "securityfs",
        "pstore", "bpf",       "tracefs",  "debugfs",  "configfs", "fusectl", "mqueue", "hugetlbfs",
        "autofs", "binfmt_misc", "efivarfs", "nsfs",   "squashfs", "overlay", "ramfs", "rpc_pipefs",
    };
    for (const char* t : kTypes)
        if (type == t)
            return true;
    static const char* const kSystemFolders[] = {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var"};
    for (const char* folder : kSystemFolders) {
        const QString f = QString::fromLatin1(folder);
        if ((root == f || root.startsWith(f + QLatin1Char('/'))) && !root.startsWith(QLatin1String("/run/media/")))
            return true;
    }
    return false;
}

// The order the user expects: letter case ignored, runs of digits compared as numbers
// ("summer 9" before "summer 10").
int CompareNames(const QString& a, const QString& b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare the runs without their leading zeros: longer is larger, then digit by digit.
            int si = i, sj = j;
            while (si < ei - 1 && a[si] == QLatin1Char('0'))
                ++si;
            while (sj < ej - 1 && b[sj] == QLatin1Char('0'))
                ++sj;
            if (ei - si != ej - sj)
                return (ei - si) < (ej - sj) ? -1 : 1;
            for (int k = 0; k < ei - si; ++k)
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k] ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

bool NameLess(const QString& a, const QString& b)
{
    return CompareNames(a, b) < 0;
}

bool HasSubFolder(const QString& path)
{
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

}  // namespace

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTreeCtrl::ExpandItem);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!current)
            return;
        std::string path;
        OnFolderSelected(path);
        emit folderSelected(QString::fromLocal8Bit(path));
    });
}

CFolderTreeCtrl::~CFolderTreeCtrl()
{
    // Clearing the items in the base's destructor must not reach this part.
    disconnect(this, nullptr, this, nullptr);
}

std::vector<CFolderTreeCtrl::RootFolder> CFolderTreeCtrl::RootFolders() const
{
    if (m_customRoots)
        return m_roots;
    std::vector<RootFolder> roots;
    QFileIconProvider provider;
    auto iconOr = [this](QIcon icon, QStyle::StandardPixmap fallback) {
        return icon.isNull() ? style()->standardIcon(fallback) : icon;
    };
    const QString home = QDir::homePath();
    roots.push_back({QStringLiteral("Home"), home, iconOr(QIcon::fromTheme(QStringLiteral("user-home")), QStyle::SP_DirHomeIcon)});
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir() && QDir(desktop) != QDir(home))
        roots.push_back({QStringLiteral("Desktop"), desktop,
                         iconOr(QIcon::fromTheme(QStringLiteral("user-desktop")), QStyle::SP_DesktopIcon)});
    roots.push_back({QStringLiteral("File System"), QStringLiteral("/"),
                     iconOr(provider.icon(QAbstractFileIconProvider::Computer), QStyle::SP_ComputerIcon)});

    std::vector<RootFolder> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") ||
            IsPseudoFileSystem(volume.fileSystemType(), root))
            continue;
        QString name = volume.displayName();
        if (name.isEmpty() || name == root)
            name = QFileInfo(root).fileName();
        volumes.push_back({name, root, iconOr(provider.icon(QAbstractFileIconProvider::Drive), QStyle::SP_DriveHDIcon)});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const RootFolder& a, const RootFolder& b) { return NameLess(a.name, b.name); });
    roots.insert(roots.end(), volumes.begin(), volumes.end());
    return roots;
}

void CFolderTreeCtrl::SetRootFolders(std::vector<RootFolder> roots)
{
    m_roots = std::move(roots);
    m_customRoots = true;
}

QIcon CFolderTreeCtrl::FolderIcon(const QString& path) const
{
    static QFileIconProvider provider;
    QIcon closed = provider.icon(QFileInfo(path));
    if (closed.isNull())
        closed = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon open = QIcon::fromTheme(QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon));
    // The open folder while selected.
    QIcon icon;
    for (const QSize& size : {QSize(16, 16), QSize(32, 32)}) {
        icon.addPixmap(closed.pixmap(size), QIcon::Normal);
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    return icon;
}

QTreeWidgetItem* CFolderTreeCtrl::AddFolderItem(QTreeWidgetItem* parent, const QString& name,
                                                const QString& path, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, name);
    item->setIcon(0, icon.isNull() ? FolderIcon(path) : icon);
    item->setData(0, PathRole, path);
    item->setData(0, FilledRole, false);
    // The expand button shows before the children are read.
    const bool hasSub = !path.isEmpty() && HasSubFolder(path);
    item->setChildIndicatorPolicy(hasSub ? QTreeWidgetItem::ShowIndicator
                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

void CFolderTreeCtrl::Populate()
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    clear();
    auto* root = new QTreeWidgetItem(this);
    root->setText(0, QStringLiteral("Desktop"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DesktopIcon));
    root->setData(0, PathRole, QString());
    root->setData(0, FilledRole, true);
    for (const RootFolder& folder : RootFolders())
        AddFolderItem(root, folder.name, folder.path, folder.icon);
    root->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    setUpdatesEnabled(updates);
    root->setExpanded(true);
    setCurrentItem(root);
}

void CFolderTreeCtrl::FillChildren(QTreeWidgetItem* item)
{
    if (!item || item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty())
        return;
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return NameLess(a.fileName(), b.fileName()); });
    for (const QFileInfo& entry : entries)
        AddFolderItem(item, entry.fileName(), entry.absoluteFilePath(), QIcon());
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CFolderTreeCtrl::ExpandItem(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    WaitCursor wait;
    FillChildren(item);
}

bool CFolderTreeCtrl::GetItemFolderPath(const QTreeWidgetItem* item, std::string& out) const
{
    if (!item)
        return false;
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    out = path.toLocal8Bit().toStdString();
    return true;
}

bool CFolderTreeCtrl::GetSelectedFolderPath(std::string& out) const
{
    return GetItemFolderPath(currentItem(), out);
}

bool CFolderTreeCtrl::OnFolderSelected(std::string& out)
{
    WaitCursor wait;
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return false;
    const bool written = GetItemFolderPath(item, out);
    if (written && !item->data(0, FilledRole).toBool()) {
        const bool updates = updatesEnabled();
        setUpdatesEnabled(false);
        FillChildren(item);
        setUpdatesEnabled(updates);
    }
    return written;
}
