// Loading an album file (Album's part): version 3 text files and the old binary versions 1 and 2.
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "model/Album.h"
#include "model/AlbumLineSource.h"
#include "model/AlbumStaging.h"
#include "model/AlbumTextParser.h"
#include "model/FolderPlacement.h"
#include "model/LegacyAlbumReader.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// An album is what the editor can make of it: one top-level folder, a depth an export can write,
// grids no larger than the Rows and Columns fields take (a value below 1 keeps its meaning).
bool KeepWithinEditorLimits(AlbumStaging& staging)
{
    if (staging.folders.empty())
        return false;
    std::vector<int32_t> depths;
    depths.reserve(staging.folders.size());
    for (const auto& folder : staging.folders)
        depths.push_back(folder->m_nDepth);
    if (CountFolderLevels(PlaceFoldersByDepth(depths)) > kMaxFolderLevels)
        return false;
    const auto limitGrid = [](int& value) { value = std::min(value, kGridLimit); };
    limitGrid(staging.layout.m_main.m_nRows);
    limitGrid(staging.layout.m_main.m_nCols);
    for (const auto& folder : staging.folders) {
        limitGrid(folder->m_nRows);
        limitGrid(folder->m_nCols);
    }
    return true;
}

} // namespace

bool Album::LoadAlbum(const std::string& path)
{
    m_bLoadReported = false;
    QFile file(QString::fromLocal8Bit(path.data(), qsizetype(path.size())));
    // Only a regular file is an album: a FIFO would block and a device would never end.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false; // nothing changes
    QByteArray bytes;
    bool readWhole = false;
    try {
        bytes = file.readAll();
        readWhole = file.error() == QFileDevice::NoError;
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    file.close();
    if (!readWhole) {
        NewAlbum();
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
        return false;
    }
    return LoadAlbumData(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool Album::LoadAlbumData(std::string_view bytes)
{
    bool loaded = false;
    bool unknownVersion = false;
    {
        WaitCursor wait;
        try {
            AlbumStaging staging;
            AlbumLineSource source(bytes);
            if (albumfile::ReadVersionLine(source) == 3) {
                AlbumTextParser parser(staging);
                loaded = parser.ParseAlbumText(source);
            } else {
                LegacyAlbumReader reader(bytes, staging);
                const LegacyAlbumReader::Result result = reader.ReadLegacyProperties();
                unknownVersion = result == LegacyAlbumReader::Result::BadVersion;
                loaded = result == LegacyAlbumReader::Result::Ok && reader.ReadLegacyTree();
            }
            loaded = loaded && KeepWithinEditorLimits(staging);
            if (loaded) {
                // The whole file was read: only now does the album change.
                theWebsiteProperty.CopyFrom(staging.website); // the live record is refilled, never replaced
                theLayoutProperty = staging.layout;
                // Link ids from a file may repeat or skip; every edit takes them as positions.
                // Folder ids may repeat too, and the list commands find folders by id.
                std::vector<int32_t> ids;
                for (const auto& folder : staging.folders) {
                    folder->RenumberLinks();
                    ids.push_back(folder->m_nId);
                }
                LoadedFolderIds folderIds = MakeFolderIdsUnique(ids);
                for (std::size_t i = 0; i < ids.size(); ++i)
                    staging.folders[i]->m_nId = ids[i];
                BuildTreeFromFolders(std::move(staging.folders));
                m_nNextFolderId = folderIds.next;
                m_folderIdGaps = std::move(folderIds.gaps);
                SetModified(false);
                m_clipboard.Clear();
                m_dragSet.Clear();
                m_bDragging = false;
                m_bWebPagesOutdated = true;
                m_bAlbumOutdated = true;
            }
        } catch (...) {
            loaded = false;
        }
    }
    m_bLoadReported = unknownVersion;
    if (unknownVersion)
        AppMessageBox(LoadResString(IDS_UNKNOWN_VERSION), MB_OK);
    if (!loaded) {
        // A clean new album, never a mix of the old album and parts of the file.
        NewAlbum();
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
    }
    return loaded;
}

void Album::BuildTreeFromFolders(std::vector<std::unique_ptr<CSiteFolder>> folders)
{
    m_tree.DeleteAllItems();
    if (folders.empty())
        return;
    std::vector<int32_t> depths;
    depths.reserve(folders.size());
    for (const auto& folder : folders)
        depths.push_back(folder->m_nDepth);
    const std::vector<int> parents = PlaceFoldersByDepth(depths);

    std::vector<TreeItemHandle> items;
    items.reserve(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string caption = folders[i]->m_strCaption;
        if (i == 0) {
            items.push_back(m_tree.InsertLast({}, caption, std::move(folders[i]), AlbumTree::IMAGE_ROOT,
                                              AlbumTree::IMAGE_ROOT));
        } else {
            items.push_back(m_tree.InsertLast(items[std::size_t(parents[i])], caption, std::move(folders[i]),
                                              AlbumTree::IMAGE_FOLDER, AlbumTree::IMAGE_FOLDER_OPEN));
        }
    }
    m_tree.SelectItem(items.front());
    m_tree.Expand(items.front());
}
