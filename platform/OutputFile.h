// Writing the output files of the exports and conversions. Each file is written under a temporary
// name in its folder and renamed over the final name once complete: a cut-off file never stands
// under the final name, and a symbolic link standing there is replaced, never followed.
// Results are values; nothing is shared, so any thread may call these.
#pragma once

#include <string>
#include <string_view>

struct OutputResult {
    enum class Status {
        Written,
        Skipped,     // nothing to write: a copy's source is missing, not a regular file or unreadable
                     // (error says why: an errno, or kSystemFileError)
        WriteFailed, // the target could not be written; nothing new stands under its name
    };
    Status status = Status::Written;
    int error = 0; // errno of the failed step
    // Set when nothing was written because this source picture is over the image kit's size
    // limits: a report names the picture, not the file it was to become.
    std::string sourceOverLimit;

    bool ok() const { return status == Status::Written; }
    bool writeFailed() const { return status == Status::WriteFailed; }
};

// The cause of a source that is never read: a file of a pseudo file system (/proc, /sys, /dev),
// which holds process or device state. Not an errno; DescribeOutputError names it.
constexpr int kSystemFileError = 0x10000;

// 0 when the file at path can be read as the source of a copy: a regular file (links followed)
// that opens for reading and lies on no pseudo file system; else why not: kSystemFileError for
// any existing file of a pseudo file system whatever its kind, or an errno (ENOENT, EACCES,
// EISDIR for a folder, EINVAL for any other kind of file).
int CheckSourceFile(const std::string& path);

// Replaces the file at path by bytes. A folder at path is not replaced.
OutputResult WriteOutputFile(const std::string& path, std::string_view bytes);

// Copies the regular file at from over the file at to (its permission bits go with it); a source
// that CheckSourceFile refuses is Skipped.
OutputResult CopyOutputFile(const std::string& from, const std::string& to);

// Removes the file at path as the writes above reach it: below the export folder through the
// folder's descriptors, never through a symbolic link, so a sub-folder swapped for a link takes
// no removal outside it (ELOOP). A link standing at path is removed itself; a folder is left
// (EISDIR). With onlyEmpty, a file with content is left too (ENOTEMPTY). 0 or errno.
int RemoveOutputFile(const std::string& path, bool onlyEmpty);

// Short text for the errno of a failed write or an unread source: "disk full" for a full file
// system; kSystemFileError has a text of its own.
std::string DescribeOutputError(int error);

// The folder of one export while it is written. The folder is opened once when the scope starts,
// each of its sub-folders once when first used, never through a symbolic link; every file that
// the functions above write below the folder is created and renamed relative to those
// descriptors. A sub-folder swapped for a link during the export thus takes no write outside it:
// the write fails (ELOOP). The first write into a folder removes the temporary files that a run
// of ours, killed before it could remove them, left there. One scope at a time, made and ended on
// one thread while no write is under way; the writes may come from any thread.
class OutputFolderScope {
public:
    explicit OutputFolderScope(const std::string& folder);
    ~OutputFolderScope();
    OutputFolderScope(const OutputFolderScope&) = delete;
    OutputFolderScope& operator=(const OutputFolderScope&) = delete;

    const std::string& Folder() const { return m_folder; }
    // Opens the sub-folder (relative, "/" between names) for the writes below it, first making it
    // and the folders above it where they are missing when create is set. 0, or the errno of the
    // failure: ELOOP when it or a folder above it stands as a symbolic link, ENOENT when missing.
    int OpenSubFolder(const std::string& relative, bool create);

private:
    std::string m_folder;
};
