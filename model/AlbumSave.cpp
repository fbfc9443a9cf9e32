// Saving the album (Album's part): the version-3 text file through a temporary file.
#include <string>
#include <utility>
#include <vector>

#include <QSaveFile>
#include <QString>

#include "model/Album.h"
#include "model/AlbumFileWriter.h"
#include "model/CrlfSink.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

bool Album::SaveAlbum(const std::string& path)
{
    bool saved = false;
    std::string reason; // the system's, when it gave one
    {
        WaitCursor wait;
        // Written beside the old file and renamed over it only when every byte is out, so a
        // failure at any point leaves the previous file as it was.
        QSaveFile file(QString::fromLocal8Bit(path.data(), qsizetype(path.size())));
        if (file.open(QIODevice::WriteOnly)) {
            try {
                saved = WriteAlbumFile(file);
            } catch (...) {
                saved = false;
            }
            // Flushed here because commit() does not see a short write of its own final flush.
            if (saved)
                saved = file.flush() && file.commit();
        }
        if (!saved) {
            // Read before the cancel puts its own words in the place of the system's.
            if (file.error() != QFileDevice::NoError)
                reason = file.errorString().toLocal8Bit().toStdString();
            file.cancelWriting();
        }
        if (saved)
            SetModified(false);
    }
    if (!saved) {
        const std::string message =
            reason.empty()
                ? LoadResMessage(IDS_SAVE_FAILED,
                                 "The album could not be saved to %s.\nThe file on disk was not changed.",
                                 {PathForMessage(path)})
                : LoadResMessage(IDS_SAVE_FAILED_REASON,
                                 "The album could not be saved to %s: %s.\nThe file on disk was not changed.",
                                 {PathForMessage(path), reason});
        AppMessageBox(message, MB_OK);
    }
    return saved;
}

bool Album::WriteAlbumFile(QIODevice& device)
{
    CrlfSink out(device);
    albumfile::WriteAlbumProperties(theWebsiteProperty, theLayoutProperty, out);
    WriteAlbumTree(out);
    return out.Flush();
}

void Album::WriteAlbumTree(CrlfSink& out)
{
    const TreeItemHandle root = m_tree.GetRootItem();
    if (root)
        WriteFolderSubtree(out, root, 0);
}

void Album::WriteFolderSubtree(CrlfSink& out, TreeItemHandle item, int depth)
{
    // Pre-order with an explicit stack: a deep album cannot run the call stack out.
    std::vector<std::pair<TreeItemHandle, int>> pending{{item, depth}};
    while (!pending.empty()) {
        const auto [current, currentDepth] = pending.back();
        pending.pop_back();
        if (CSiteFolder* folder = m_tree.GetFolder(current)) {
            folder->m_nDepth = currentDepth;
            albumfile::WriteFolder(*folder, out);
        }
        const std::vector<TreeItemHandle> children = m_tree.GetChildren(current);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, currentDepth + 1);
    }
}
