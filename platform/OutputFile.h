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
        WriteFailed, // the target could not be written; nothing new stands under its name
    };
    Status status = Status::Written;
    int error = 0; // errno of the failed step

    bool ok() const { return status == Status::Written; }
    bool writeFailed() const { return status == Status::WriteFailed; }
};

// Replaces the file at path by bytes. A folder at path is not replaced.
OutputResult WriteOutputFile(const std::string& path, std::string_view bytes);

// Copies the regular file at from over the file at to (its permission bits go with it).
OutputResult CopyOutputFile(const std::string& from, const std::string& to);

// Short text for the errno of a failed write: "disk full" for a full file system.
std::string DescribeOutputError(int error);

// True when path names a real folder: not a symbolic link, not a file.
bool IsRealFolder(const std::string& path);
