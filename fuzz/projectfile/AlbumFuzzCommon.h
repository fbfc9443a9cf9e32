// Shared driver of the album file fuzz targets: loads the bytes into one album and, when they
// load, checks that saving and loading again settles on the same bytes.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include <QIODevice>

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

// Collects written bytes in a string (QBuffer grows its array by exact sizes: slow for big albums).
class StringDevice : public QIODevice {
public:
    StringDevice() { open(QIODevice::WriteOnly); }
    std::string bytes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        bytes.append(data, std::size_t(len));
        return len;
    }
};

inline std::string Saved(Album& album)
{
    StringDevice device;
    if (!album.WriteAlbumFile(device))
        std::abort();
    return std::move(device.bytes);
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
