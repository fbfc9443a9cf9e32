// A tree of the file system's folders for the file explorer: a "Desktop" root holding the home
// folder, the desktop folder, the file-system root and the mounted volumes. A folder's children
// are read once, on its first expansion or first selection, sorted as the user expects (case
// and numbers); an expand button shows before reading when a folder has sub-folders. Hidden
// folders are left out. Owned by its pane; GUI thread only.
#pragma once

#include <string>
#include <vector>

#include <QFileInfoList>
#include <QString>
#include <QTreeWidget>

class CFolderTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    // A top-level folder under the root.
    struct RootFolder {
        QString name;
        QString path;  // empty for an item without a file-system path
        QIcon icon;
    };

    explicit CFolderTreeCtrl(QWidget* parent = nullptr);
    ~CFolderTreeCtrl() override;

    // The root's children; the real ones unless SetRootFolders replaced them.
    std::vector<RootFolder> RootFolders() const;
    void SetRootFolders(std::vector<RootFolder> roots);

    // Fills the tree anew (refresh) and selects the root, or the folder of reselect (an item of
    // the tree before) when the same chain of folders still leads to it.
    void Populate(const QTreeWidgetItem* reselect = nullptr);
    // Reads the item's folder again and adds the sub-folders made since its children were read.
    void ReadChildrenAgain(QTreeWidgetItem* item);
    // The selected folder's path; out is left as it was (and false) without one.
    bool GetSelectedFolderPath(std::string& out) const;
    bool GetItemFolderPath(const QTreeWidgetItem* item, std::string& out) const;
    // Selection step: writes the selected folder's path to out (when it has one) and reads the
    // item's children once. True when a path was written.
    bool OnFolderSelected(std::string& out);

    static constexpr int PathRole = Qt::UserRole;
    static constexpr int FilledRole = Qt::UserRole + 1;

signals:
    // After a selection: the folder's path, empty for an item without one.
    void folderSelected(const QString& path);

protected:
    // Reads the folder's sub-folders under the item (once; later calls do nothing).
    void FillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, const QString& name, const QString& path,
                                   const QIcon& icon);

private:
    // The visible sub-folders of a folder in the tree's order, pseudo file systems left out.
    static QFileInfoList SubFolders(const QString& path);
    void ExpandItem(QTreeWidgetItem* item);
    QIcon FolderIcon(const QString& path) const;

    bool m_customRoots = false;
    std::vector<RootFolder> m_roots;
};
