// The album tree: the folders of the album in their tree shape. Each item has a label (shown
// text, kept apart from the folder's caption), two image indexes and the CSiteItemRef of the
// CSiteFolder it owns (the folder owns its links). Items are addressed by TreeItemHandle:
// serial numbers that are never reused, so a stale handle resolves to nothing. The tree also
// keeps the selected item and offers itself to views as a Qt item model (one column, the label).
// Owned by the Album; used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractItemModel>
#include <QMetaType>

#include "model/SiteFolder.h"
#include "model/SiteItemRef.h"
#include "model/TreeItemHandle.h"

Q_DECLARE_METATYPE(TreeItemHandle)

class AlbumTree : public QAbstractItemModel {
    Q_OBJECT

public:
    // Image indexes of the items: the root shows the computer, the others a closed folder and,
    // when selected, an open one.
    enum ItemImage { IMAGE_ROOT = 0, IMAGE_FOLDER = 1, IMAGE_FOLDER_OPEN = 2 };
    // Extra data roles for views.
    enum Role {
        ImageRole = Qt::UserRole + 1, // int: image index
        SelectedImageRole,            // int: image index when selected
        HandleRole,                   // qulonglong: the item's handle serial
        FolderIdRole,                 // int: the folder's id, -1 without a folder
    };

    explicit AlbumTree(QObject* parent = nullptr);
    ~AlbumTree() override;

    // --- insertion: a null parent is the top level. A new item owns the folder given (may be
    // null: an item without data). Each returns the new handle, or a null handle when the
    // parent (or after) is not alive.
    TreeItemHandle InsertLast(TreeItemHandle parent, const std::string& label, std::unique_ptr<CSiteFolder> folder,
                              int image = IMAGE_FOLDER, int selectedImage = IMAGE_FOLDER_OPEN);
    // Before the first child whose label sorts after this one (case-insensitive), else last.
    TreeItemHandle InsertSorted(TreeItemHandle parent, const std::string& label, std::unique_ptr<CSiteFolder> folder,
                                int image = IMAGE_FOLDER, int selectedImage = IMAGE_FOLDER_OPEN);
    // Directly after `after`, under its parent.
    TreeItemHandle InsertAfter(TreeItemHandle after, const std::string& label, std::unique_ptr<CSiteFolder> folder,
                               int image = IMAGE_FOLDER, int selectedImage = IMAGE_FOLDER_OPEN);

    // --- removal: the item and its sub-tree go, their folders and links are freed. Returns the
    // number of items that carried a folder (foldersDeleted reports them). When the selection
    // was inside the sub-tree, the next sibling, else the parent (below the top level), else
    // the previous sibling becomes selected, after the removal. A selection that a view asks
    // for while the rows are going is held back until they are gone. When the selected item
    // keeps the selection but lost a child, childrenChanged reports it.
    int DeleteItem(TreeItemHandle item);
    int DeleteAllItems();

    bool IsAlive(TreeItemHandle item) const { return Find(item) != nullptr; }
    // Every live handle is counted here, the top level included.
    std::size_t ItemCount() const { return m_nodes.size(); }

    // --- navigation; null when there is none (or the handle is stale).
    TreeItemHandle GetRootItem() const; // the first top-level item
    TreeItemHandle GetParentItem(TreeItemHandle item) const;
    TreeItemHandle GetChildItem(TreeItemHandle item) const; // first child; null item: first top-level item
    TreeItemHandle GetNextSiblingItem(TreeItemHandle item) const;
    TreeItemHandle GetPrevSiblingItem(TreeItemHandle item) const;
    std::vector<TreeItemHandle> GetChildren(TreeItemHandle item) const; // null item: the top level
    // The child of parent whose folder has this id.
    TreeItemHandle FindChildByFolderId(TreeItemHandle parent, int folderId) const;
    // True when ancestor is item itself or one of its parents (both alive).
    bool IsInSubtree(TreeItemHandle item, TreeItemHandle ancestor) const;
    // The items of item's sub-tree, item included; 0 for a stale handle.
    std::size_t CountSubtree(TreeItemHandle item) const;
    // The level of item (a top-level item is on level 1) and the levels of its sub-tree (1 for
    // an item without children); 0 for a stale handle.
    std::size_t Level(TreeItemHandle item) const;
    std::size_t SubtreeLevels(TreeItemHandle item) const;

    // --- label and images
    std::string GetItemText(TreeItemHandle item) const;
    bool SetItemText(TreeItemHandle item, const std::string& label);
    int GetItemImage(TreeItemHandle item) const;
    int GetItemSelectedImage(TreeItemHandle item) const;

    // --- data: the item's CSiteItemRef (kind folder), null when the item carries no folder.
    CSiteItemRef* GetItemData(TreeItemHandle item);
    CSiteFolder* GetFolder(TreeItemHandle item) const;
    // Takes the folder out; the item then owns nothing (a folder move hands it to a new item).
    std::unique_ptr<CSiteFolder> TakeFolder(TreeItemHandle item);
    // Gives the item a folder, freeing the one it held.
    void SetFolder(TreeItemHandle item, std::unique_ptr<CSiteFolder> folder);

    // --- selection and expansion
    TreeItemHandle GetSelectedItem() const { return m_selected; }
    // Selects a live item, or clears the selection with a null handle; false for a stale one.
    // selectionChanged follows when the selection changed (during a removal: once it is done).
    bool SelectItem(TreeItemHandle item);
    void Expand(TreeItemHandle item);
    bool IsExpanded(TreeItemHandle item) const;

    // A label typed in a view goes through this handler (the album's label-edit rule); without
    // one it is stored as the label.
    using LabelEditHandler = std::function<bool(TreeItemHandle, const std::string&)>;
    void SetLabelEditHandler(LabelEditHandler handler) { m_labelEditHandler = std::move(handler); }

    // --- item model
    QModelIndex IndexOf(TreeItemHandle item) const;
    TreeItemHandle HandleOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void selectionChanged(TreeItemHandle item);
    // The selected item lost a child (the selection stayed where it was).
    void childrenChanged(TreeItemHandle item);
    // Items that carried folders were deleted (count of them).
    void foldersDeleted(int count);
    void expandRequested(TreeItemHandle item);

private:
    struct Node {
        Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        ~Node(); // frees the sub-tree without recursion: a loaded album may be very deep

        TreeItemHandle handle;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        std::string label;
        int image = IMAGE_FOLDER;
        int selectedImage = IMAGE_FOLDER_OPEN;
        bool expanded = false;
        std::unique_ptr<CSiteFolder> folder;
        CSiteItemRef ref; // kind folder while folder is set
    };

    Node* Find(TreeItemHandle item) const;
    Node* ParentNodeFor(TreeItemHandle parent) const; // null handle: the invisible top node
    TreeItemHandle InsertAt(Node* parent, std::size_t row, const std::string& label,
                            std::unique_ptr<CSiteFolder> folder, int image, int selectedImage);
    static int RowOf(const Node* node);
    QModelIndex IndexOfNode(const Node* node) const;
    void Unregister(Node* node, int& folders, bool& selectionInside);
    TreeItemHandle SelectionAfterRemoving(const Node* node) const;
    // Ends a removal: applies the selection (the given one, else a view's held-back request)
    // and announces it; false when the selection stayed.
    bool FinishRemoval(bool moveSelection, TreeItemHandle selection);

    Node m_top; // invisible; its children are the top-level items
    std::unordered_map<TreeItemHandle, Node*> m_nodes;
    std::uint64_t m_lastSerial = 0;
    TreeItemHandle m_selected;
    // While rows are being removed, views move their current item off them and ask to select
    // it; the request waits here, or the album list would list the doomed rows.
    bool m_bRemoving = false;
    bool m_bSelectionRequested = false;
    TreeItemHandle m_requestedSelection;
    LabelEditHandler m_labelEditHandler;
};
