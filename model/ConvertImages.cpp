#include "model/ConvertImages.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <QString>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/ImageHelpers.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/WorkerPool.h"

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return QString::fromLocal8Bit(a).compare(QString::fromLocal8Bit(b), Qt::CaseInsensitive) == 0;
}

// The folder part of path, with its trailing separator.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileHasContent(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// One file, without the export's fall-back of copying a picture the kit cannot read: a file
// that is not converted is not written.
bool ConvertOne(const std::string& source, const std::string& destination, int sourceFormat, int targetFormat)
{
    if (sourceFormat == IMGFMT_ICO || sourceFormat == IMGFMT_EMF) {
        std::error_code ec;
        const auto before = fs::last_write_time(destination, ec);
        const bool existed = !ec;
        ConvertViaOlePicture(source, destination, targetFormat);
        const auto after = fs::last_write_time(destination, ec);
        return !ec && (!existed || after != before) && FileHasContent(destination);
    }
    KitImage picture;
    if (!picture.Load(source, sourceFormat))
        return false;
    // Through the device bitmap, as every converted picture is written.
    return KitImage(picture.MakeBitmap()).Save(destination, targetFormat);
}

} // namespace

bool ConvertImagesEnabled(bool focusOnFileList, const std::vector<ConvertRow>& selectedRows)
{
    if (!focusOnFileList)
        return false;
    for (const ConvertRow& row : selectedRows) {
        int format = -1;
        if (EqualNoCase(row.typeText, "Folder") || !ImageFormatFromExtension(row.path, &format))
            return false;
    }
    return true;
}

std::string ConvertedFileName(const std::string& path, const ConvertTarget& target)
{
    const std::string normal = NormalizeSeparators(path);
    std::string stem = normal.substr(normal.rfind('/') + 1);
    stem.erase(stem.rfind('.') + 1); // npos + 1 == 0: a name without "." gives no stem
    return LowerCaseFileName(JoinPath(target.folder, stem + target.extension));
}

int ConvertImageFiles(const std::vector<std::string>& paths, const ConvertTarget& target)
{
    // Names are decided here in list order and the pictures converted on the workers. Pictures
    // that land on one name are converted one after the other in list order, so the last wins.
    struct Conversion {
        std::string source;
        int sourceFormat;
    };
    std::vector<std::string> destinations;
    std::map<std::string, std::size_t> group;
    std::vector<std::vector<Conversion>> work;
    for (const std::string& path : paths) {
        int sourceFormat = -1;
        if (!ImageFormatFromExtension(path, &sourceFormat) || sourceFormat == target.format)
            continue;
        const std::string destination = ConvertedFileName(path, target);
        auto [it, added] = group.emplace(destination, work.size());
        if (added) {
            destinations.push_back(destination);
            work.emplace_back();
        }
        work[it->second].push_back({NormalizeSeparators(path), sourceFormat});
    }
    std::atomic<int> written{0};
    {
        WorkerPool pool;
        for (std::size_t g = 0; g < work.size(); ++g)
            pool.Run([&, g] {
                for (const Conversion& c : work[g]) {
                    // A conversion that throws (memory running out) is one not written.
                    try {
                        if (ConvertOne(c.source, destinations[g], c.sourceFormat, target.format))
                            written.fetch_add(1, std::memory_order_relaxed);
                    } catch (...) {
                    }
                }
            });
        pool.WaitForAll();
    }
    return written.load();
}

int RunConvertImages(const std::vector<std::string>& selectedPaths,
                     const std::function<bool(const std::string&, ConvertTarget&)>& askTarget,
                     const std::function<void()>& refresh)
{
    WaitCursor wait;
    // The dialog opens for the first picture; rows are all pictures whenever the command is
    // enabled, so that is the first row.
    std::string sourceFolder;
    bool anyPicture = false;
    for (const std::string& path : selectedPaths) {
        int format = -1;
        if (ImageFormatFromExtension(path, &format)) {
            sourceFolder = FolderOf(NormalizeSeparators(path));
            anyPicture = true;
            break;
        }
    }
    if (!anyPicture)
        return 0;
    ConvertTarget target;
    if (!askTarget(sourceFolder, target))
        return 0;
    const int written = ConvertImageFiles(selectedPaths, target);
    std::string destination = target.folder;
    if (!destination.empty() && destination.back() != '/')
        destination += '/';
    if (EqualNoCase(destination, sourceFolder))
        refresh();
    return written;
}
