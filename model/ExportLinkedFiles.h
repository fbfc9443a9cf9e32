// The files an album links, as one export sees them: where each stands and what it leads to,
// found out once per export, and which of them lie inside the export folder. The export reads
// those where they stand, so it never writes over one: a placed file takes another name beside
// it, a numbered name (a thumbnail, a photo-album picture) skips the number that one of them
// holds, and a file of the export's own at one of their places makes it ask for another folder.
// Filled before the export writes anything; a value of one export, user-interface thread.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AlbumTree;
class CLayoutProperty;
class CWebsiteProperty;

// One key per file on disk: the path as the disk resolves it (a part that does not exist yet is
// taken as written), so one file named through two spellings is one file.
std::string ResolvedFilePath(const std::string& path);

class ExportLinkedFiles {
public:
    // One file as the export found it.
    struct File {
        // Its folders resolved, its own name taken as it stands: a symbolic link is the file at
        // its place, not the file it leads to.
        std::string place;
        std::string resolved; // ResolvedFilePath: the file read, and the key of one source
        // The place, or else the file it leads to, relative to the export folder: where the
        // file is linked in the export without a copy. Empty when neither lies inside.
        std::string inside;
    };

    // Starts over for an export into folder.
    void Reset(const std::string& folder);
    // Notes path when it lies inside the export folder (at its place or where it leads); web
    // addresses and empty texts are none.
    void Add(const std::string& path);
    // Every file that the album's folders and links name, in tree order, and the website's and
    // layout's background pictures and sound.
    void AddAlbum(const AlbumTree& tree);
    void AddRecords(const CWebsiteProperty& site, const CLayoutProperty& layout);

    // path (a file, not a web address) as this export found it: resolved the first time it is
    // asked for, and the same answer every later time.
    const File& Of(const std::string& path) const;

    // The export folder as the disk resolves it.
    const std::string& Folder() const { return m_folder; }
    // True when a linked file stands at relative (a path inside the export folder), by its place
    // or the file it leads to. Letter case does not count (FoldCase).
    bool Holds(const std::string& relative) const;
    // True when a linked file in the folder relativeFolder is named stem, or stem followed by "."
    // and any extension, letter case aside: the number of a name made of stem is taken.
    bool HoldsNumberName(const std::string& relativeFolder, const std::string& stem) const;
    // The first linked file, in the order noted, of which something stands in the export folder
    // at a path relative to it for which writesOwn holds (given the path through FoldCase): the
    // export would write a file of its own there. That path, in its own case; empty when none.
    std::string FirstStandingAt(const std::function<bool(const std::string&)>& writesOwn) const;

private:
    // The path of resolved relative to the export folder; false when it lies outside.
    bool Inside(const std::string& resolved, std::string& relative) const;
    void Hold(const std::string& relative, const std::string& onDisk);

    std::string m_folder;                                  // the export folder as the disk resolves it
    mutable std::unordered_map<std::string, File> m_files; // by the path as the album names it
    // Each place inside the export folder that a linked file names (relative, and the path on
    // disk), in the order noted.
    std::vector<std::pair<std::string, std::string>> m_places;
    std::set<std::string> m_held;  // the relative paths of m_places, FoldCase
    std::set<std::string> m_stems; // relative folder, "/", the name up to its first ".", FoldCase
};

// The message that sends the user back to the export-folder question: the album links path
// (in the export folder), where the export writes a file of its own.
std::string LinkedOwnFileMessage(const std::string& path);
