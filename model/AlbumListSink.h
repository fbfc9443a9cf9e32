// What the album reports to the album list pane (and through it the property pane). The album
// calls these on the user-interface thread; every method has a do-nothing default so that the
// album works, and is tested, without a list.
#pragma once

#include "model/TreeItemHandle.h"

class CSiteLink;

class AlbumListSink {
public:
    virtual ~AlbumListSink() = default;

    // Show the sub-folders and links of this item's folder (and the folder in the property
    // pane). A null item: show nothing, so that no row keeps pointing into a freed album.
    virtual void ShowFolderContents(TreeItemHandle item) {}
    // A link was appended to the folder of this item; the list adds its row only when it shows
    // that folder.
    virtual void LinkAdded(TreeItemHandle item, CSiteLink* link) {}
    // The folder of this item changed its caption; the property pane shows it again.
    virtual void ShowFolderProperties(TreeItemHandle item) {}
    // Long changes of the list (an import) hold back its drawing until they end.
    virtual void LockListDrawing(bool locked) {}
    // The album tree pane takes the keyboard focus (after an import).
    virtual void FocusTree() {}
};

// Holds back the list's drawing for its lifetime, so every way out of a long change unlocks it.
class ListDrawingLock {
public:
    explicit ListDrawingLock(AlbumListSink& sink) : m_sink(sink) { m_sink.LockListDrawing(true); }
    ~ListDrawingLock() { m_sink.LockListDrawing(false); }
    ListDrawingLock(const ListDrawingLock&) = delete;
    ListDrawingLock& operator=(const ListDrawingLock&) = delete;

private:
    AlbumListSink& m_sink;
};
