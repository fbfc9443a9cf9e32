// The page writer of the web export: every piece of HTML text of the exported pages (frame,
// bars, cells, whole pages) and the placement of the files that the pages name. One instance
// lives with the album for the whole run; it reads the album's website and layout records and
// keeps the folder of the export under way, the grid of the folder being exported, the two
// numbers that the folder page composition sets, and which source files this export has
// placed under which names. Used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/ExportLinkedFiles.h"

class AlbumTree;
class CWebsiteProperty;
struct FilePlacement;
class CLayoutProperty;
class CAreaProperty;

// The navigation buttons that picture pages show, copied into "files/image" by every web export.
inline constexpr const char* kNavButtonFiles[] = {"otiznavl.gif", "otiznavn.gif", "otiznavf.gif", "otiznavt.gif",
                                                  "otiznavp.gif"};

// The bytes that a piece of page text (a bar, a list, a history line) adds to the page file that
// holds it, and whether it is plain ASCII and UTF-8 throughout, which decide whether a page
// declares UTF-8. Pieces stand between ASCII characters in every page, so their sizes add up.
struct PageTextSize {
    uint64_t bytes = 0;
    bool ascii = true;
    bool utf8 = true;
    PageTextSize& operator+=(const PageTextSize& other)
    {
        bytes += other.bytes;
        ascii = ascii && other.ascii;
        utf8 = utf8 && other.utf8;
        return *this;
    }
};

class CHtmlPageWriter {
public:
    // Reads theWebsiteProperty and theLayoutProperty.
    CHtmlPageWriter();
    // Reads the given records instead (they must outlive the writer).
    CHtmlPageWriter(const CWebsiteProperty& site, const CLayoutProperty& layout);
    virtual ~CHtmlPageWriter();

    // Starts an export into folder: sets m_strSiteFolder and forgets what the previous export
    // placed, so files are copied afresh.
    void SetSiteFolder(const std::string& folder);
    const std::string& SiteFolder() const { return m_strSiteFolder; }
    // The files that the album (and the records the writer reads) link, as the export found
    // them before anything is placed (for the folder of SetSiteFolder): those inside the export
    // folder are read where they stand, so no placed file and no thumbnail takes their names.
    void SetLinkedFiles(ExportLinkedFiles linked) { m_linked = std::move(linked); }
    void NoteLinkedFile(const std::string& path) { m_linked.Add(path); }
    const ExportLinkedFiles& LinkedFiles() const { return m_linked; }
    // The linked files this export could not find or read (CheckSourceFile), in the order the
    // pages named them, each with why; nothing of them is read, neither copied nor converted.
    const std::vector<std::pair<std::string, int>>& UnreadFiles() const { return m_unread; }
    bool IsUnread(const std::string& path) const { return m_unreadKeys.count(m_linked.Of(path).resolved) != 0; }
    // Who copies and converts the placed files (the export's picture work); without one the
    // addresses are given and names reserved, but no file is placed.
    void SetPlacer(std::function<void(const FilePlacement&)> placer) { m_placer = std::move(placer); }

    // Page frame.
    std::string BeginHtml() const;
    std::string EndHtml() const;
    std::string WriteHead(const std::string& title);
    std::string BeginBody();
    std::string EndBody() const;
    std::string BeginTable() const;
    std::string EndTable() const;

    // Small helpers for page text. A colour of 0xFFFFFFFF (-1) means "none".
    std::string MakeAnchor(const std::string& text, const std::string& href, bool addHtm) const;
    void AppendBreak(std::string& text) const;
    std::string FormatAttribute(const std::string& name, uint32_t colour) const;

    // Bars and cells of the page table.
    std::string WriteHeaderBar();
    std::string WriteTopNavigatorBar(const std::string& text);
    std::string WriteHistoryBar(const std::string& text);
    std::string WriteNextNavigatorBar(const std::string& text);
    std::string WriteMainWideCell(const std::string& text);
    void WriteMainCell(std::string& text, int widthPercent);
    std::string WriteIndexBar(const std::string& text);
    std::string WriteFooterBar();

    // Whole pages.
    std::string ComposeFolderPage(const std::string& title, const std::string& topBar,
                                  const std::string& history, const std::string& subFolders,
                                  const std::string& description, const std::string& grid,
                                  const std::string& index, bool isRoot);
    std::string ComposeImagePage(int pageNumber, int index, int count, const std::string& title,
                                 const std::string& topBar, const std::string& prefix,
                                 const std::string& history, const std::string& imageUrl,
                                 const std::string& caption, const std::string& description,
                                 int width, int height, bool isRoot);

    // The bytes of a composed page as its file holds them: line feeds as CR LF, the text in the
    // declared character set. Without one, a page that is not plain ASCII declares UTF-8, the
    // locale's set, so browsers do not guess.
    std::string PageBytes(const std::string& page) const;
    // What text adds to a page file when a page holds it.
    PageTextSize MeasurePiece(const std::string& text) const;
    // The size of the file of a page composed with some pieces left out (empty), which pieces
    // then add: exactly PageBytes(the whole page).size(), without composing the whole page.
    uint64_t PageFileSize(const std::string& pageWithout, const PageTextSize& pieces) const;
    // Whether a folder page shows its sub-folder list (in the next column).
    static bool ShowsSubFolders(const std::string& subFolders, bool isRoot) { return !subFolders.empty() && !isRoot; }

    // The address a page writes for path (a file or a web address), relative to the export
    // folder, its names percent-encoded (a web address as typed but for '"', "<", ">"); copies
    // or converts the file into the export's "files" folders on the way (through the placer). A
    // file that cannot be placed, or found, still gets its address.
    std::string ResolveExportUrl(const std::string& path);
    // The same address, without touching any file (the name is reserved for path, so a later
    // ResolveExportUrl of path places the file exactly there).
    std::string ExportUrlOf(const std::string& path);

    int m_nExtraColumns = 0; // 1 while the folder page being composed has the next column
    int m_nExtraRows = 0;    // rows beside the grid that the next column spans
    int m_nRows = 3;         // grid of the folder being exported
    int m_nCols = 3;

private:
    std::string PlaceFile(const std::string& path, bool touchFiles);
    // Folders are relative to the export folder.
    std::string ClaimTarget(const std::string& sourceKey, const std::string& folder,
                            const std::string& name, bool& alreadyPlaced);
    void MarkPlaced(const std::string& folder, const std::string& name);
    // Whether the file can be read, found out once per export (and noted when it cannot).
    bool CheckReadable(const std::string& path, const std::string& sourceKey);
    void Place(const FilePlacement& placement);

    std::string Align(const CAreaProperty& area) const;
    std::string AlignWord(const std::string& word) const;
    std::string Back(const CAreaProperty& area);
    std::string Border() const;
    std::string Fill(const CAreaProperty& area) const;
    std::string Font(const CAreaProperty& area, bool lineFeed) const;
    std::string Styled(const CAreaProperty& area, std::string text, bool lineFeeds) const;
    std::string FullWidthCellStart(const CAreaProperty& area);
    std::string FullWidthBar(const CAreaProperty& area, const std::string& text);
    int Rows() const;
    int Cols() const;

    const CWebsiteProperty* m_site;
    const CLayoutProperty* m_layout;
    std::string m_strSiteFolder;
    std::function<void(const FilePlacement&)> m_placer;
    // Target path relative to the export folder, FoldCase -> (source key, placed yet) for the
    // export under way.
    std::map<std::string, std::pair<std::string, bool>> m_targets;
    // Source key + target folder -> target name, so one source keeps one name.
    std::map<std::string, std::string> m_sources;
    ExportLinkedFiles m_linked;
    std::set<std::string> m_checked;    // source keys looked at by this export
    std::set<std::string> m_unreadKeys; // of those, the ones that could not be read
    std::vector<std::pair<std::string, int>> m_unread;
};
