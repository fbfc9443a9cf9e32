#include "model/ExportSpace.h"

#include <cstdio>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "imagekit/ImageFormat.h"
#include "model/ImageHelpers.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/WinConstants.h"

namespace {

FreeSpaceSource& Source()
{
    static FreeSpaceSource source;
    return source;
}

// Encoded bytes per pixel that no picture exceeds: a JPEG at quality 75 (colour at half
// resolution) of noise whose samples are all 0 or 255, the most a picture's samples can differ,
// takes 0.8; the other writers store at most 4 bytes a pixel, run-length codes at most double.
constexpr uint64_t kJpegBytesPerPixel = 2;
constexpr uint64_t kOtherBytesPerPixel = 8;
// Headers, tables and palettes of one file, and the padding of each row.
constexpr uint64_t kFileOverhead = 4096;
constexpr uint64_t kRowOverhead = 32;

} // namespace

uint64_t FileSizeOf(const std::string& path)
{
    struct stat st;
    if (::stat(NormalizeSeparators(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return uint64_t(st.st_size);
}

uint64_t EncodedPictureBound(QSize size, int format)
{
    if (!size.isValid() || size.isEmpty())
        return 0;
    // JPEG codes whole blocks of 16 by 16 pixels.
    const uint64_t w = uint64_t(size.width()) + 16;
    const uint64_t h = uint64_t(size.height()) + 16;
    const uint64_t perPixel = format == IMGFMT_JPG ? kJpegBytesPerPixel : kOtherBytesPerPixel;
    return w * h * perPixel + h * kRowOverhead + kFileOverhead;
}

uint64_t ConvertedPictureBound(const std::string& source, int targetFormat)
{
    return ConvertedPictureBound(source, targetFormat, PicturePixelSize(source));
}

uint64_t ConvertedPictureBound(const std::string& source, int targetFormat, QSize pixels)
{
    return std::max(FileSizeOf(source), EncodedPictureBound(pixels, targetFormat));
}

std::optional<uint64_t> FreeDiskSpace(const std::string& folder)
{
    if (Source())
        return Source()(folder);
    struct statvfs fs;
    if (::statvfs(NormalizeSeparators(folder).c_str(), &fs) != 0)
        return std::nullopt;
    return uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize);
}

void SetFreeSpaceSource(FreeSpaceSource source)
{
    Source() = std::move(source);
}

std::string ByteSizeText(uint64_t bytes)
{
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
    return text;
}

std::string NoRoomMessage(uint64_t needed, const std::string& folder, uint64_t free)
{
    return "Nothing was exported: the export needs " + ByteSizeText(needed) + " but the disk of " +
           PathForMessage(folder) + " has only " + ByteSizeText(free) + " free.";
}

bool CheckExportSpace(uint64_t needed, const std::string& folder)
{
    const std::optional<uint64_t> free = FreeDiskSpace(folder);
    if (!free || needed <= *free)
        return true;
    AppMessageBox(NoRoomMessage(needed, folder, *free), MB_OK);
    return false;
}
