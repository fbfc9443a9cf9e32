/*
 * Keeps the folder tree, the list display, the change marks and the folder ids in step. Tree
 * signals drive the list sink and the modified mark, while finished label edits come back through
 * a handler. New ids count upward first, then come from the gaps.
 */
#include "model/Album.h"

#include <memory>

#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

bool IsBlank(const std::string& text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    }
    return true;
}

} // namespace

Album::Album(QObject* parent) : QObject(parent)
{
    connect(&m_tree, &AlbumTree::selectionChanged, this, &Album::ShowFolderInList);
    // While a ListRefillHold is alive the count is above zero and child changes are ignored, so
    // the edit holding it must refill the list itself.
    connect(&m_tree, &AlbumTree::childrenChanged, this, [this](TreeItemHandle item) {
        if (m_nListRefillsHeld == 0)
            ShowFolderInList(item);
    });
    // Every freed folder is a change of the album.
    connect(&m_tree, &AlbumTree::foldersDeleted, this, [this](int) { SetModified(true); });
    m_tree.SetLabelEditHandler([this](TreeItemHandle item, const std::string& text) { return OnEndLabelEdit(item, text); });
}

// m_noSink is declared after m_tree and so destroyed before it; a late tree signal could reach a
// dead sink.
Album::~Album()
{
    // The tree goes with the album; nothing is reported while it does.
    m_tree.disconnect(this);
}

void Album::SetListSink(AlbumListSink* sink)
{
    m_pListSink = sink ? sink : &m_noSink;
}

int Album::TakeFolderId()
{
    if (m_nNextFolderId >= 0 && m_nNextFolderId < kFolderIdLimit)
        return m_nNextFolderId++;
    return m_folderIdGaps.Take();
}

bool Album::FolderIdsLeft(std::size_t count) const
{
    // With the counter 2 below the limit and 3 gaps, 5 ids are left.
    const std::size_t upward =
        m_nNextFolderId >= 0 && m_nNextFolderId < kFolderIdLimit ? std::size_t(kFolderIdLimit - m_nNextFolderId) : 0;
    return upward + m_folderIdGaps.Count() >= count;
}

bool FolderLevelsFit(const AlbumTree& tree, TreeItemHandle parent, std::size_t levels)
{
    return tree.Level(parent) + levels <= kMaxFolderLevels;
}

void Album::NewAlbum()
{
    // Must precede TakeFolderId below, so that the root gets id 0.
    m_nNextFolderId = 0;
    m_folderIdGaps = {};
    m_tree.DeleteAllItems();

    const std::string caption = LoadResString(IDS_ROOT_FOLDER);
    auto folder = std::make_unique<CSiteFolder>();
    folder->m_nId = TakeFolderId();
    folder->m_strCaption = caption;
    const TreeItemHandle root =
        m_tree.InsertLast({}, caption, std::move(folder), AlbumTree::IMAGE_ROOT, AlbumTree::IMAGE_ROOT);
    m_tree.SelectItem(root);

    // Comes after the deletion, whose foldersDeleted signal sets the mark. Passing false leaves
    // the outdated flags alone, hence their own assignments below.
    SetModified(false);
    m_clipboard.Clear();
    m_dragSet.Clear();
    m_bDragging = false;
    m_hDragItem = {};
    m_hDropTarget = {};
    m_bWebPagesOutdated = true;
    m_bAlbumOutdated = true;
}

void Album::SetModified(bool modified)
{
    if (modified) {
        m_bWebPagesOutdated = true;
        m_bAlbumOutdated = true;
    }
    if (m_bModified != modified) {
        m_bModified = modified;
        emit modifiedChanged(modified);
    }
}

void Album::SetExportNeeded(bool needed)
{
    m_bWebPagesOutdated = needed;
    m_bAlbumOutdated = needed;
}

void Album::ShowFolderInList(TreeItemHandle item)
{
    // A dead handle is passed on as a null one, which empties the list.
    m_pListSink->ShowFolderContents(m_tree.IsAlive(item) ? item : TreeItemHandle());
}

bool Album::OnEndLabelEdit(TreeItemHandle item, const std::string& text)
{
    if (!m_tree.IsAlive(item) || IsBlank(text))
        return false;
    m_tree.SetItemText(item, text);
    if (CSiteFolder* folder = m_tree.GetFolder(item))
        folder->m_strCaption = text;
    // Follows the caption change, so the sink finds the new text in the folder.
    m_pListSink->ShowFolderProperties(item);
    SetModified(true);
    return true;
}
