// What an export will write, worked out before it writes anything, against the free space of the
// disk it writes to: the pages to the byte, copied files by their sizes, and the pictures it
// makes by a bound that is never below what it writes. Free functions and a value type; the
// bounds read files, so they run where the export plans its work (user-interface thread).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QSize>

// The bytes an export will write, by kind.
struct ExportEstimate {
    uint64_t pages = 0;    // pages and autorun.inf, exact
    uint64_t copies = 0;   // files copied as they are, by their sizes
    uint64_t pictures = 0; // pictures made (converted, shrunk, thumbnails, titles), by their bound
    uint64_t Total() const { return pages + copies + pictures; }
};

// The size of the file at path (links followed); 0 when there is none.
uint64_t FileSizeOf(const std::string& path);

// At least the bytes of a picture of size pixels saved in format (an ImageFormat code); 0 for an
// invalid size.
uint64_t EncodedPictureBound(QSize size, int format);

// A converted picture: its encoding, or the source copied as it is when that fails. pixels: the
// source's pixel size when the caller has found it already (the file is then not read again).
uint64_t ConvertedPictureBound(const std::string& source, int targetFormat);
uint64_t ConvertedPictureBound(const std::string& source, int targetFormat, QSize pixels);

// The free bytes of the disk that holds folder for an ordinary user; nothing when that cannot be
// found (the export then goes on unchecked).
std::optional<uint64_t> FreeDiskSpace(const std::string& folder);
// Replaces how FreeDiskSpace finds it (an empty function restores statvfs), for model tests.
using FreeSpaceSource = std::function<std::optional<uint64_t>(const std::string& folder)>;
void SetFreeSpaceSource(FreeSpaceSource source);

// "12.3 MB": bytes for people, in units of 1,024.
std::string ByteSizeText(uint64_t bytes);

// The message that ends an export whose files would not fit on the disk of folder.
std::string NoRoomMessage(uint64_t needed, const std::string& folder, uint64_t free);

// True when needed bytes fit on the disk of folder (or its free space cannot be found); else
// shows NoRoomMessage and returns false.
bool CheckExportSpace(uint64_t needed, const std::string& folder);
