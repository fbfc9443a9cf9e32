// The Convert Images command without its window parts: when it is enabled, and the conversion
// of a list of picture files into one target format in one folder. The frame feeds it the file
// list's selected rows and the convert dialog's answer. Free functions; user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ExportWriteLog;

// One selected row of the file list.
struct ConvertRow {
    std::string path;     // the entry's full path
    std::string typeText; // "Folder" for a folder
};

// Where and into what the pictures are converted (the convert dialog's answer).
struct ConvertTarget {
    std::string folder;    // used as chosen; the file name is joined to it
    std::string extension; // without the dot; written in lower case
    int format = 0;        // ImageFormat code
};

// Enabled when the focus is on the file list and every selected row is a picture (no selected
// row counts as enabled); a folder row, whatever its name, disables it.
bool ConvertImagesEnabled(bool focusOnFileList, const std::vector<ConvertRow>& selectedRows);

// The destination of path: folder, the file name up to and including its last ".", the
// extension; the file name lower-cased.
std::string ConvertedFileName(const std::string& path, const ConvertTarget& target);

// Converts each picture of paths, in order, to target. Files that are no picture, are already
// in the target format, or cannot be read are skipped. A target that could not be written (a
// picture over the size limits or too large for the format, a write that failed) is noted in
// failures, in list order, and so is a picture that could not be found or read (NoteUnread).
// Returns the number of files written.
int ConvertImageFiles(const std::vector<std::string>& paths, const ConvertTarget& target,
                      ExportWriteLog* failures = nullptr);

// The whole command over the selected paths, with the wait cursor shown throughout:
// askTarget(sourceFolder, target) runs the dialog for the first picture's folder (false ends the
// command with nothing converted); refresh runs when the destination is the source folder
// (compared without case), so the new files show. Targets that could not be written and pictures
// that could not be read are told in one message box at the end. Returns the number of files
// written.
int RunConvertImages(const std::vector<std::string>& selectedPaths,
                     const std::function<bool(const std::string& sourceFolder, ConvertTarget& target)>& askTarget,
                     const std::function<void()>& refresh);
