/*
 * Holds the nodes of a tree twice: each parent owns its children, and m_nodes maps every handle to
 * its node. Each insertion ends in InsertAt, which adds to both; DeleteItem and DeleteAllItems
 * detach rows, drop the handles through Unregister, settle the selection in FinishRemoval and only
 * then free the nodes. Model indexes carry the node pointer itself, so index(), parent() and
 * data() need no lookup, while calls by handle go through Find. Changes to rows sit between Qt's
 * begin and end calls, which views rely on to stay in step.
 */
#include "model/AlbumTree.h"

#include <algorithm>

#include "model/TextCompare.h"

AlbumTree::AlbumTree(QObject* parent) : QAbstractItemModel(parent) {}

// Tearing down frees the album without reporting deletions: nothing is being edited then.
AlbumTree::~AlbumTree() = default;

AlbumTree::Node* AlbumTree::Find(TreeItemHandle item) const
{
    if (item.isNull())
        return nullptr;
    auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : it->second;
}

// A null handle gives the top node but a stale one gives null, so an insertion under a deleted
// item fails instead of landing on the top level.
AlbumTree::Node* AlbumTree::ParentNodeFor(TreeItemHandle parent) const
{
    if (parent.isNull())
        return const_cast<Node*>(&m_top);
    return Find(parent);
}

// A linear search among the siblings, since a node does not store its position. The node must have
// a parent, so this may not be called for m_top.
int AlbumTree::RowOf(const Node* node)
{
    const auto& siblings = node->parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node)
            return static_cast<int>(i);
    }
    return -1;
}

QModelIndex AlbumTree::IndexOfNode(const Node* node) const
{
    // The top node maps to the invalid index, which is how Qt names the root of a model.
    if (!node || node == &m_top)
        return {};
    return createIndex(RowOf(node), 0, const_cast<Node*>(node));
}

TreeItemHandle AlbumTree::InsertAt(Node* parent, std::size_t row, const std::string& label,
                                   std::unique_ptr<CSiteFolder> folder, int image, int selectedImage)
{
    auto node = std::make_unique<Node>();
    // Incremented before use, so the first item gets serial 1.
    node->handle = TreeItemHandle(++m_lastSerial);
    node->parent = parent;
    node->label = label;
    node->image = image;
    node->selectedImage = selectedImage;
    node->folder = std::move(folder);
    if (node->folder)
        node->ref = CSiteItemRef(node->folder.get());

    // Copied out now because node is moved into the parent's list before the return.
    const TreeItemHandle handle = node->handle;
    // Announced while the children are still unchanged; row may equal their count, which appends.
    beginInsertRows(IndexOfNode(parent), static_cast<int>(row), static_cast<int>(row));
    m_nodes.emplace(handle, node.get());
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(row), std::move(node));
    endInsertRows();
    return handle;
}

TreeItemHandle AlbumTree::InsertLast(TreeItemHandle parent, const std::string& label,
                                     std::unique_ptr<CSiteFolder> folder, int image, int selectedImage)
{
    Node* p = ParentNodeFor(parent);
    // The folder was passed by value, so on this failure it is freed along with the parameter.
    if (!p)
        return {};
    return InsertAt(p, p->children.size(), label, std::move(folder), image, selectedImage);
}

TreeItemHandle AlbumTree::InsertSorted(TreeItemHandle parent, const std::string& label,
                                       std::unique_ptr<CSiteFolder> folder, int image, int selectedImage)
{
    Node* p = ParentNodeFor(parent);
    if (!p)
        return {};
    std::size_t row = 0;
    // Going on while the comparison is >= 0 places a label after its equals: "b" among "a", "B",
    // "c" passes the first two and gets row 2. The scan stops at the first greater label, so with
    // unsorted children "c", "a" the same "b" gets row 0.
    while (row < p->children.size() && CompareNoCase(label, p->children[row]->label) >= 0)
        ++row;
    return InsertAt(p, row, label, std::move(folder), image, selectedImage);
}

TreeItemHandle AlbumTree::InsertAfter(TreeItemHandle after, const std::string& label,
                                      std::unique_ptr<CSiteFolder> folder, int image, int selectedImage)
{
    Node* a = Find(after);
    if (!a)
        return {};
    return InsertAt(a->parent, static_cast<std::size_t>(RowOf(a)) + 1, label, std::move(folder), image,
                    selectedImage);
}

AlbumTree::Node::~Node()
{
    // Descendants are moved into this one list, so every node destroyed by the loop has no
    // children left and its own destructor returns at once. The depth of the tree thus costs heap,
    // not call stack.
    std::vector<std::unique_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children)
            pending.push_back(std::move(child));
        // Moving the pointers out left null entries behind. Without the clear, the nested
        // destructor would take those over and dereference null.
        node->children.clear();
    }
}

// Works on a sub-tree that is already detached but not yet freed. It only adds to folders and only
// ever sets selectionInside to true, so DeleteAllItems can pass the same two variables for each
// top-level item.
void AlbumTree::Unregister(Node* node, int& folders, bool& selectionInside)
{
    // An explicit stack: a loaded album may nest deeper than the call stack allows.
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* current = pending.back();
        pending.pop_back();
        for (auto& child : current->children)
            pending.push_back(child.get());
        if (current->folder)
            ++folders;
        if (current->handle == m_selected)
            selectionInside = true;
        // From here on the handle is stale for Find, although the node still exists.
        m_nodes.erase(current->handle);
    }
}

// Has to run while the node is still among its siblings. With A, B, C in a folder, removing B
// gives C and removing C gives the folder; on the top level, removing C gives B. A sole top-level
// item leaves a null handle.
TreeItemHandle AlbumTree::SelectionAfterRemoving(const Node* node) const
{
    const int row = RowOf(node);
    const auto& siblings = node->parent->children;
    if (row + 1 < static_cast<int>(siblings.size()))
        return siblings[row + 1]->handle;
    if (node->parent != &m_top)
        return node->parent->handle;
    if (row > 0)
        return siblings[row - 1]->handle;
    return {};
}

int AlbumTree::DeleteItem(TreeItemHandle item)
{
    Node* node = Find(item);
    if (!node)
        return 0;
    // The successor, the parent's handle and the row are all read before the detachment, after
    // which RowOf could no longer find the node.
    const TreeItemHandle nextSelection = SelectionAfterRemoving(node);
    Node* parent = node->parent;
    const TreeItemHandle parentHandle = parent == &m_top ? TreeItemHandle() : parent->handle;
    const int row = RowOf(node);

    // Detach first and free only after the views have let go of the rows and the selection
    // has moved, so that no view ever sees a freed folder.
    m_bRemoving = true;
    m_bSelectionRequested = false;
    // Views react to this call by asking for another selection; m_bRemoving is already set, so
    // SelectItem stores the request instead of applying it.
    beginRemoveRows(IndexOfNode(parent), row, row);
    std::unique_ptr<Node> owned = std::move(parent->children[row]);
    parent->children.erase(parent->children.begin() + row);
    int folders = 0;
    bool selectionInside = false; // held back requests leave m_selected as it was
    // Done before endRemoveRows, so that a slot run by it finds the removed handles stale and no
    // longer sees one of them as the selection.
    Unregister(owned.get(), folders, selectionInside);
    if (selectionInside)
        m_selected = {};
    endRemoveRows();

    // A list of the selected folder showed the removed child: it is filled again.
    if (!FinishRemoval(selectionInside, nextSelection) && !m_selected.isNull() && m_selected == parentHandle)
        emit childrenChanged(m_selected);
    owned.reset();
    if (folders > 0)
        emit foldersDeleted(folders);
    return folders;
}

int AlbumTree::DeleteAllItems()
{
    if (m_top.children.empty())
        return 0;
    m_bRemoving = true;
    m_bSelectionRequested = false;
    beginRemoveRows({}, 0, static_cast<int>(m_top.children.size()) - 1);
    std::vector<std::unique_ptr<Node>> owned = std::move(m_top.children);
    m_top.children.clear();
    int folders = 0;
    bool selectionInside = false;
    for (auto& node : owned)
        Unregister(node.get(), folders, selectionInside);
    // A null selection is the final state here, so FinishRemoval below only has to announce it,
    // and does so just when a selected item was among those removed.
    m_selected = {};
    endRemoveRows();

    m_bSelectionRequested = false; // nothing a view asked for is left
    FinishRemoval(selectionInside, {});
    owned.clear();
    if (folders > 0)
        emit foldersDeleted(folders);
    return folders;
}

bool AlbumTree::FinishRemoval(bool moveSelection, TreeItemHandle selection)
{
    // Cleared before the signal, so a listener that calls SelectItem in response changes the
    // selection directly.
    m_bRemoving = false;
    const bool requested = m_bSelectionRequested;
    m_bSelectionRequested = false;
    // A selection that was inside the removed rows goes to the computed successor, whatever a view
    // asked for. Otherwise the request counts, but only if it differs from the current selection
    // and is null or still alive; a request for a removed item is dropped.
    if (moveSelection) {
        m_selected = selection;
    } else if (requested && m_requestedSelection != m_selected &&
               (m_requestedSelection.isNull() || IsAlive(m_requestedSelection))) {
        m_selected = m_requestedSelection;
    } else {
        return false;
    }
    emit selectionChanged(m_selected);
    return true;
}

TreeItemHandle AlbumTree::GetRootItem() const
{
    return m_top.children.empty() ? TreeItemHandle() : m_top.children.front()->handle;
}

TreeItemHandle AlbumTree::GetParentItem(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node && node->parent != &m_top ? node->parent->handle : TreeItemHandle();
}

TreeItemHandle AlbumTree::GetChildItem(TreeItemHandle item) const
{
    const Node* node = ParentNodeFor(item);
    return node && !node->children.empty() ? node->children.front()->handle : TreeItemHandle();
}

TreeItemHandle AlbumTree::GetNextSiblingItem(TreeItemHandle item) const
{
    const Node* node = Find(item);
    if (!node)
        return {};
    const std::size_t row = static_cast<std::size_t>(RowOf(node)) + 1;
    return row < node->parent->children.size() ? node->parent->children[row]->handle : TreeItemHandle();
}

TreeItemHandle AlbumTree::GetPrevSiblingItem(TreeItemHandle item) const
{
    const Node* node = Find(item);
    if (!node)
        return {};
    const int row = RowOf(node);
    return row > 0 ? node->parent->children[row - 1]->handle : TreeItemHandle();
}

// The handles are a snapshot, so a caller may delete or insert items while going through them.
std::vector<TreeItemHandle> AlbumTree::GetChildren(TreeItemHandle item) const
{
    std::vector<TreeItemHandle> out;
    if (const Node* node = ParentNodeFor(item)) {
        out.reserve(node->children.size());
        for (const auto& child : node->children)
            out.push_back(child->handle);
    }
    return out;
}

// Looks at direct children only, skips items without a folder and returns the first match.
TreeItemHandle AlbumTree::FindChildByFolderId(TreeItemHandle parent, int folderId) const
{
    if (const Node* node = ParentNodeFor(parent)) {
        for (const auto& child : node->children) {
            if (child->folder && child->folder->m_nId == folderId)
                return child->handle;
        }
    }
    return {};
}

std::size_t AlbumTree::Level(TreeItemHandle item) const
{
    std::size_t level = 0;
    // The top node has no parent and ends the loop uncounted: a child of a top-level item yields
    // 2, a stale handle 0.
    for (const Node* node = Find(item); node && node->parent; node = node->parent) // up to the hidden root
        ++level;
    return level;
}

namespace {

// The items of a sub-tree, top first, each with its level below the top (1 for the top), with a
// stack of its own: a tree may be very deep.
template <typename NodeT, typename Visit>
void WalkSubtree(const NodeT* top, Visit visit)
{
    std::vector<std::pair<const NodeT*, std::size_t>> pending{{top, 1}};
    while (!pending.empty()) {
        // Copied rather than bound by reference, because pop_back destroys the entry.
        const auto [node, level] = pending.back();
        pending.pop_back();
        visit(level);
        for (const auto& child : node->children)
            pending.push_back({child.get(), level + 1});
    }
}

} // namespace

std::size_t AlbumTree::SubtreeLevels(TreeItemHandle item) const
{
    std::size_t levels = 0;
    // An item with a child and a grandchild is visited with levels 1, 2 and 3, so the maximum is
    // 3.
    if (const Node* top = Find(item))
        WalkSubtree(top, [&levels](std::size_t level) { levels = std::max(levels, level); });
    return levels;
}

std::size_t AlbumTree::CountSubtree(TreeItemHandle item) const
{
    std::size_t count = 0;
    if (const Node* top = Find(item))
        WalkSubtree(top, [&count](std::size_t) { ++count; });
    return count;
}

bool AlbumTree::IsInSubtree(TreeItemHandle item, TreeItemHandle ancestor) const
{
    // A stale ancestor must be refused first; the walk up from item then takes as many steps as
    // item is deep.
    const Node* a = Find(ancestor);
    if (!a)
        return false;
    for (const Node* node = Find(item); node && node != &m_top; node = node->parent) {
        if (node == a)
            return true;
    }
    return false;
}

std::string AlbumTree::GetItemText(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node ? node->label : std::string();
}

bool AlbumTree::SetItemText(TreeItemHandle item, const std::string& label)
{
    Node* node = Find(item);
    if (!node)
        return false;
    // Only the shown label changes; the folder's own data is left alone.
    node->label = label;
    const QModelIndex index = IndexOfNode(node);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

int AlbumTree::GetItemImage(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node ? node->image : -1;
}

int AlbumTree::GetItemSelectedImage(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node ? node->selectedImage : -1;
}

CSiteItemRef* AlbumTree::GetItemData(TreeItemHandle item)
{
    Node* node = Find(item);
    // The pointer leads into the node, which stays at its address when siblings come or go, and is
    // valid until the item is deleted.
    return node && node->folder ? &node->ref : nullptr;
}

CSiteFolder* AlbumTree::GetFolder(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node ? node->folder.get() : nullptr;
}

std::unique_ptr<CSiteFolder> AlbumTree::TakeFolder(TreeItemHandle item)
{
    Node* node = Find(item);
    if (!node)
        return nullptr;
    // The reference is reset together with the folder, so the item never points at one it no
    // longer owns. FolderIdRole then reads -1.
    node->ref = CSiteItemRef();
    auto folder = std::move(node->folder);
    const QModelIndex index = IndexOfNode(node);
    emit dataChanged(index, index, {FolderIdRole});
    return folder;
}

void AlbumTree::SetFolder(TreeItemHandle item, std::unique_ptr<CSiteFolder> folder)
{
    Node* node = Find(item);
    if (!node)
        return;
    // This frees the previous folder, so ref is rebuilt straight after it. With a stale handle the
    // early return above frees the folder that was passed in.
    node->folder = std::move(folder);
    node->ref = node->folder ? CSiteItemRef(node->folder.get()) : CSiteItemRef();
    const QModelIndex index = IndexOfNode(node);
    emit dataChanged(index, index, {FolderIdRole});
}

bool AlbumTree::SelectItem(TreeItemHandle item)
{
    // During a removal the doomed items still pass this test until Unregister has run, which is
    // why FinishRemoval checks the request again.
    if (!item.isNull() && !IsAlive(item))
        return false;
    if (m_bRemoving) {
        // True here means the request was noted, not applied; a later request replaces an earlier
        // one.
        m_bSelectionRequested = true;
        m_requestedSelection = item;
        return true;
    }
    if (item == m_selected)
        return true;
    m_selected = item;
    emit selectionChanged(m_selected);
    return true;
}

void AlbumTree::Expand(TreeItemHandle item)
{
    Node* node = Find(item);
    if (!node)
        return;
    node->expanded = true;
    emit expandRequested(item);
}

bool AlbumTree::IsExpanded(TreeItemHandle item) const
{
    const Node* node = Find(item);
    return node && node->expanded;
}

QModelIndex AlbumTree::IndexOf(TreeItemHandle item) const
{
    return IndexOfNode(Find(item));
}

TreeItemHandle AlbumTree::HandleOf(const QModelIndex& index) const
{
    // An index of another model, such as a proxy, carries a pointer that is not a Node and must
    // not be cast.
    if (!index.isValid() || index.model() != this)
        return {};
    return static_cast<const Node*>(index.internalPointer())->handle;
}

QModelIndex AlbumTree::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Node* p = parent.isValid() ? static_cast<const Node*>(parent.internalPointer()) : &m_top;
    if (row >= static_cast<int>(p->children.size()))
        return {};
    return createIndex(row, 0, p->children[row].get());
}

QModelIndex AlbumTree::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // A top-level item has m_top as its parent, which IndexOfNode turns into the invalid index Qt
    // expects.
    return IndexOfNode(static_cast<const Node*>(child.internalPointer())->parent);
}

int AlbumTree::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const Node* p = parent.isValid() ? static_cast<const Node*>(parent.internalPointer()) : &m_top;
    return static_cast<int>(p->children.size());
}

int AlbumTree::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant AlbumTree::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = static_cast<const Node*>(index.internalPointer());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Labels are kept as bytes in the local 8-bit encoding; setData converts typed text back
        // the same way.
        return QString::fromLocal8Bit(node->label.data(), static_cast<qsizetype>(node->label.size()));
    case ImageRole:
        return node->image;
    case SelectedImageRole:
        return node->selectedImage;
    case HandleRole:
        return QVariant::fromValue<qulonglong>(node->handle.serial());
    case FolderIdRole:
        return node->folder ? node->folder->m_nId : -1;
    default:
        return {};
    }
}

bool AlbumTree::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const TreeItemHandle item = HandleOf(index);
    if (item.isNull())
        return false;
    const std::string text = value.toString().toLocal8Bit().toStdString();
    // With a handler set, its result is returned and nothing is stored or signalled here; a new
    // label shows once the handler calls SetItemText.
    if (m_labelEditHandler)
        return m_labelEditHandler(item, text);
    return SetItemText(item, text);
}

Qt::ItemFlags AlbumTree::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
