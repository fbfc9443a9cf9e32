/*
 * Shows folders as a tree that reads the disk one level at a time. Populate builds the top item
 * and the root folders; deeper levels come from FillChildren when an item is expanded or selected.
 * An item carries its path in PathRole and, in FilledRole, whether its children have been read,
 * which keeps the two triggers from reading twice. Selecting an item leads through
 * OnFolderSelected to the folderSelected signal. FillChildren and ReadChildrenAgain share
 * SubFolders, so both see the same filter and the same name order.
 */
#include "controls/FolderTreeCtrl.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>

#include "platform/PseudoFileSystem.h"
#include "platform/UiServices.h"

namespace {

// Volumes that hold no user files of their own: memory and image file systems and the system's
// folders (still reachable under "File System"). Pseudo file systems are left out everywhere.
bool IsSystemVolume(const QByteArray& type, const QString& root)
{
    static const char* const kTypes[] = {"tmpfs",  "devtmpfs", "squashfs",  "overlay",
                                         "ramfs", "autofs",   "rpc_pipefs"};
    for (const char* t : kTypes)
        if (type == t)
            return true;
    for (const char* folder : {"/boot", "/snap", "/var"}) {
        const QString f = QString::fromLatin1(folder);
        // The added slash keeps the match to whole folder names: "/var/lib" matches "/var", but
        // "/various" does not.
        if (root == f || root.startsWith(f + QLatin1Char('/')))
            return true;
    }
    return IsPseudoFileSystemFolder(QFile::encodeName(root).toStdString());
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
            // Stopping at the last digit leaves one for a run of zeros: "000" is compared as "0".
            while (si < ei - 1 && a[si] == QLatin1Char('0'))
                ++si;
            while (sj < ej - 1 && b[sj] == QLatin1Char('0'))
                ++sj;
            // Comparing lengths and then digits needs no conversion, so a very long number cannot
            // overflow.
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
    // One name is used up: the shorter comes first, "summer" before "summer 9".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names such as "a01" and "a1", or "A" and "a", tie above. The exact comparison gives them a
    // fixed order, so zero means identical strings.
    return QString::compare(a, b, Qt::CaseSensitive);
}

bool NameLess(const QString& a, const QString& b)
{
    return CompareNames(a, b) < 0;
}

bool HasSubFolder(const QString& path)
{
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    // Asking for the first entry is enough, which is cheaper than listing the folder.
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
        // Clearing the tree can leave no current item; no signal goes out then.
        if (!current)
            return;
        std::string path;
        // The path stays empty for the top item or a folder that is gone, and the signal is still
        // emitted with it.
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
    // A custom list replaces the standard one completely, even when it is empty.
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
    // The desktop location can be the home folder itself; it would then appear twice.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir() && QDir(desktop) != QDir(home))
        roots.push_back({QStringLiteral("Desktop"), desktop,
                         iconOr(QIcon::fromTheme(QStringLiteral("user-desktop")), QStyle::SP_DesktopIcon)});
    roots.push_back({QStringLiteral("File System"), QStringLiteral("/"),
                     iconOr(provider.icon(QAbstractFileIconProvider::Computer), QStyle::SP_ComputerIcon)});

    std::vector<RootFolder> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The "/" volume is skipped because "File System" already stands for it.
        if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") ||
            IsSystemVolume(volume.fileSystemType(), root))
            continue;
        QString name = volume.displayName();
        // Without a label the last folder of the mount point serves: "/media/usb" gives "usb".
        if (name.isEmpty() || name == root)
            name = QFileInfo(root).fileName();
        volumes.push_back({name, root, iconOr(provider.icon(QAbstractFileIconProvider::Drive), QStyle::SP_DriveHDIcon)});
    }
    // The volumes are sorted apart, so the fixed entries stay at the top.
    std::sort(volumes.begin(), volumes.end(),
              [](const RootFolder& a, const RootFolder& b) { return NameLess(a.name, b.name); });
    roots.insert(roots.end(), volumes.begin(), volumes.end());
    return roots;
}

void CFolderTreeCtrl::SetRootFolders(std::vector<RootFolder> roots)
{
    // This just stores the list; the tree shows it at the next Populate.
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
    // With a null parent the item is created detached and the caller must insert it, as
    // ReadChildrenAgain does.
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

void CFolderTreeCtrl::Populate(const QTreeWidgetItem* reselect)
{
    // The folders from the top down to the item, taken before the items go.
    QStringList chain;
    // The loop stops at the top item, which has no parent and is not part of the chain. For
    // "/usr/lib" under "File System" the chain is "/", "/usr", "/usr/lib".
    for (const QTreeWidgetItem* item = reselect; item && item->parent(); item = item->parent())
        chain.prepend(item->data(0, PathRole).toString());

    // The previous setting is put back later, so a caller that had already turned updates off
    // keeps them off.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // This deletes the items, reselect among them if it belongs to this tree; it must not be used
    // from here on.
    clear();
    auto* root = new QTreeWidgetItem(this);
    root->setText(0, QStringLiteral("Desktop"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DesktopIcon));
    root->setData(0, PathRole, QString());
    // Marked as filled because its children come from RootFolders, not from a path on the disk.
    root->setData(0, FilledRole, true);
    for (const RootFolder& folder : RootFolders())
        AddFolderItem(root, folder.name, folder.path, folder.icon);
    root->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);

    // The same folders again, read from the disk on the way down; the root when one is gone.
    QTreeWidgetItem* selected = root;
    for (const QString& path : chain) {
        // A level has to be filled before its children can be searched for the next path in the
        // chain.
        FillChildren(selected);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < selected->childCount() && !next; ++i)
            if (selected->child(i)->data(0, PathRole).toString() == path)
                next = selected->child(i);
        // One missing folder sends the selection to the top item, not to the nearest surviving
        // parent.
        if (!next) {
            selected = root;
            break;
        }
        selected = next;
    }
    setUpdatesEnabled(updates);
    // These items were filled on the way down, so ExpandItem returns at once and does not read
    // them again.
    for (QTreeWidgetItem* item = selected->parent(); item; item = item->parent())
        item->setExpanded(true);
    root->setExpanded(true);
    // Making the item current runs the constructor's handler, which reads its children and emits
    // folderSelected.
    setCurrentItem(selected);
    scrollToItem(selected);
}

QFileInfoList CFolderTreeCtrl::SubFolders(const QString& path)
{
    // Left unsorted here, since the list is sorted by NameLess below.
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    auto pseudo = [](const QFileInfo& entry) {
        return IsPseudoFileSystemFolder(QFile::encodeName(entry.absoluteFilePath()).toStdString());
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), pseudo), entries.end());
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return NameLess(a.fileName(), b.fileName()); });
    return entries;
}

void CFolderTreeCtrl::FillChildren(QTreeWidgetItem* item)
{
    if (!item || item->data(0, FilledRole).toBool())
        return;
    // Set before reading, so a folder that yields nothing also counts as read; ReadChildrenAgain
    // can still pick up later additions.
    item->setData(0, FilledRole, true);
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty())
        return;
    for (const QFileInfo& entry : SubFolders(path))
        AddFolderItem(item, entry.fileName(), entry.absoluteFilePath(), QIcon());
    // HasSubFolder also counts pseudo file systems, which SubFolders leaves out. An arrow shown on
    // its word goes away here if no child was added.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CFolderTreeCtrl::ReadChildrenAgain(QTreeWidgetItem* item)
{
    // An item not read yet gets its first fill instead; a null item is passed on and ignored
    // there.
    if (!item || !item->data(0, FilledRole).toBool()) {
        FillChildren(item);
        return;
    }
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty())
        return;
    // Known children keep their items, and with them their expanded state and subtrees. Nothing is
    // removed here, even if a folder has left the disk.
    QSet<QString> known;
    for (int i = 0; i < item->childCount(); ++i)
        known.insert(item->child(i)->data(0, PathRole).toString());
    // Both lists are in name order: each new folder goes before the first child after it.
    int at = 0;
    for (const QFileInfo& entry : SubFolders(path)) {
        // With children "a" and "c" and "a", "b", "c" on the disk, "b" moves the position past "a"
        // to 1 and is inserted there. The position becomes 2, where "c" is found and skipped as
        // known.
        while (at < item->childCount() && NameLess(item->child(at)->text(0), entry.fileName()))
            ++at;
        if (known.contains(entry.absoluteFilePath()))
            continue;
        item->insertChild(at++, AddFolderItem(nullptr, entry.fileName(), entry.absoluteFilePath(), QIcon()));
    }
}

void CFolderTreeCtrl::ExpandItem(QTreeWidgetItem* item)
{
    // Checked first, so the wait cursor appears just for a real read.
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
    // The disk is asked on each call, so a folder deleted since it was listed gives false. On
    // false the output string is left untouched.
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
    // Selecting reads the children ahead of expansion, with painting held back while they are
    // added. A folder that is gone is not marked as filled.
    if (written && !item->data(0, FilledRole).toBool()) {
        const bool updates = updatesEnabled();
        setUpdatesEnabled(false);
        FillChildren(item);
        setUpdatesEnabled(updates);
    }
    return written;
}
