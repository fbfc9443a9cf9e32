// Shared driver of the album file fuzz targets: loads the bytes into one album and, when they
// load, checks that saving and loading again settles on the same bytes.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include <QBuffer>

#include "model/Album.h"
#include "platform/ScriptedUiServices.h"

namespace albumfuzz {

inline Album& TheAlbum()
{
    static ScriptedUiServices ui; // answers every message box, records nothing we need
    static ScopedUiServices scope(ui);
    static Album album;
    ui.clear();
    return album;
}

inline std::string Saved(Album& album)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!album.WriteAlbumFile(buffer))
        std::abort();
    return buffer.data().toStdString();
}

inline void LoadAndCheck(std::string_view bytes)
{
    Album& album = TheAlbum();
    if (!album.LoadAlbumData(bytes))
        return;
    // The first save may still drop what a fixed field cut off; from then on nothing changes.
    const std::string first = Saved(album);
    if (!album.LoadAlbumData(first))
        std::abort();
    const std::string second = Saved(album);
    if (!album.LoadAlbumData(second))
        std::abort();
    if (Saved(album) != second)
        std::abort();
}

} // namespace albumfuzz
