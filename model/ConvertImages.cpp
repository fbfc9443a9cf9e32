#include "model/ConvertImages.h"

#include <map>
#include <string>
#include <vector>

#include <QString>

#include "imagekit/ImageFormat.h"
#include "model/ExportFiles.h"
#include "model/ImageHelpers.h"
#include "platform/AppMessageBox.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"
#include "platform/WorkerPool.h"
#include "resources/ResourceIds.h"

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

int ConvertImageFiles(const std::vector<std::string>& paths, const ConvertTarget& target, ExportWriteLog* failures)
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
    // Each group's results are its own, so the workers share nothing.
    std::vector<std::vector<OutputResult>> results(work.size());
    for (std::size_t g = 0; g < work.size(); ++g)
        results[g].reserve(work[g].size());
    {
        WorkerPool pool;
        for (std::size_t g = 0; g < work.size(); ++g)
            pool.Run([&, g] {
                for (const Conversion& c : work[g])
                    results[g].push_back(ConvertPictureFile(c.source, destinations[g], c.sourceFormat, target.format));
            });
        pool.WaitForAll();
    }
    int written = 0;
    for (std::size_t g = 0; g < work.size(); ++g) {
        for (std::size_t i = 0; i < results[g].size(); ++i) {
            const OutputResult& result = results[g][i];
            written += result.ok() ? 1 : 0;
            if (!failures)
                continue;
            failures->Note(destinations[g], result);
            // Skipped: the picture could not be read; a file that opens holds no picture we read.
            if (result.status == OutputResult::Status::Skipped) {
                const int error = CheckSourceFile(work[g][i].source);
                failures->NoteUnread(work[g][i].source, error != 0 ? error : kUnreadablePicture);
            }
        }
    }
    return written;
}

int RunConvertImages(const std::vector<std::string>& selectedPaths,
                     const std::function<bool(const std::string&, ConvertTarget&)>& askTarget,
                     const std::function<void()>& refresh)
{
    ExportWriteLog failures;
    int written = 0;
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
        written = ConvertImageFiles(selectedPaths, target, &failures);
        std::string destination = target.folder;
        if (!destination.empty() && destination.back() != '/')
            destination += '/';
        if (EqualNoCase(destination, sourceFolder))
            refresh();
    }
    // One message for both: the pictures not written, then those that could not be read.
    std::string message = failures.Message(
        IDS_CONVERT_WRITE_FAILED, "Not every converted picture could be written (%s failed). The first was %s: %s.");
    const std::string unread = failures.UnreadMessage(
        IDS_CONVERT_SOURCES_UNREAD, "Not every picture could be read (%s not converted). The first was %s: %s.");
    if (!unread.empty())
        message += (message.empty() ? "" : "\n\n") + unread;
    if (!message.empty())
        AppMessageBox(message, MB_OK);
    return written;
}
