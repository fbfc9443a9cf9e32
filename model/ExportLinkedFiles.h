// The files an album links that lie inside the folder of an export, by their place in it. The
// export reads them, so it never writes over one: a placed file takes another name beside it,
// and a numbered name (a thumbnail, a photo-album picture) skips the number that one of them
// holds. Filled before the export writes anything; a value of one export, user-interface thread.
#pragma once

#include <set>
#include <string>
#include <vector>

class AlbumTree;
class CLayoutProperty;
class CWebsiteProperty;

// One key per file on disk: the path as the disk resolves it (a part that does not exist yet is
// taken as written), so one file named through two spellings is one file.
std::string ResolvedFilePath(const std::string& path);

// True when the web export writes a file of its own at relative (a path inside its folder,
// letter case aside): a folder or picture page, or an autorun file. A linked file standing
// there is copied aside before any of them is written.
bool IsWebExportOwnFile(const std::string& relative);

class ExportLinkedFiles {
public:
    // Starts over for an export into folder.
    void Reset(const std::string& folder);
    // Notes path when it lies inside the export folder; web addresses and empty texts are none.
    void Add(const std::string& path);
    // Every file that the album's folders and links name, and the website's and layout's
    // background pictures and sound.
    void AddAlbum(const AlbumTree& tree);
    void AddRecords(const CWebsiteProperty& site, const CLayoutProperty& layout);

    // The export folder as the disk resolves it.
    const std::string& Folder() const { return m_folder; }
    // The path of a file inside the export folder relative to it ("" for the folder itself);
    // false when it lies outside. resolved: the file's ResolvedFilePath.
    bool Inside(const std::string& resolved, std::string& relative) const;
    // True when a linked file stands at relative (a path inside the export folder). Letter case
    // does not count: the folder may lie on a file system that ignores it.
    bool Holds(const std::string& relative) const;
    // True when a linked file in the folder relativeFolder is named stem, or stem followed by "."
    // and any extension, letter case aside: the number of a name made of stem is taken.
    bool HoldsNumberName(const std::string& relativeFolder, const std::string& stem) const;
    // The linked files, as the album names them, that stand where the web export writes a file
    // of its own.
    const std::vector<std::string>& AtWebExportFiles() const { return m_atOwnFiles; }

private:
    std::string m_folder;          // the export folder as the disk resolves it
    std::set<std::string> m_files; // relative paths, in ASCII lower case
    std::set<std::string> m_stems; // relative folder, "/", the name up to its first ".", lower case
    std::vector<std::string> m_atOwnFiles;
};
