// The web export driver: the export folder (proposal, confirmation, checks, sub-folders), the
// pre-order walk over the album folders, and the pieces of a folder page that do not depend on
// its links: history line, top folder bar, sub-folder list and the folder links they show.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/Album.h"
#include "model/ExportFiles.h"
#include "model/ExportLinkedFiles.h"
#include "model/ExportPictureWork.h"
#include "model/ImageHelpers.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "platform/UiServices.h"
#include "platform/UserFolders.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace fs = std::filesystem;

namespace {

// The export's sub-folders, created in this order.
const std::vector<std::string> kExportSubFolders = {
    "files",       "files/image", "files/doc",    "files/audio",
    "files/video", "files/zip",   "files/others", "files/thumbnail",
};

// Font opening of the history cells.
std::string HistoryFont(const CHtmlPageWriter& writer)
{
    const CFontProperty& font = theLayoutProperty.m_history.m_font;
    return "<FONT face=\"" + font.m_szFaceName.str() + "\" size=" + std::to_string(HtmlFontSize(font.m_nSize)) +
           " " + writer.FormatAttribute("color", font.m_clrColor) + ">\n";
}

std::string ArrowCell(const CHtmlPageWriter& writer)
{
    return "<td>" + HistoryFont(writer) + "-></FONT></td>";
}

// The grid of a folder's pages: its own when both are set, else the layout's; never below 1 (a
// hand-edited album file), which would never consume a link.
std::pair<int, int> FolderGrid(const CSiteFolder& folder)
{
    int rows = folder.m_nRows;
    int cols = folder.m_nCols;
    if (rows <= 0 || cols <= 0) {
        rows = theLayoutProperty.m_main.m_nRows;
        cols = theLayoutProperty.m_main.m_nCols;
    }
    return {std::max(rows, 1), std::max(cols, 1)};
}

// A number as the export writes one into a page name (the decimal form of an int), read by hand
// from a name of any length.
bool ReadPageNumber(std::string_view text, bool mayBeNegative, int& value)
{
    const bool negative = mayBeNegative && !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 10 || (text.front() == '0' && (text.size() > 1 || negative)))
        return false;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    n = negative ? -n : n;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    value = int(n);
    return true;
}

// The files of its own that a web export writes, as a relative path in lower case names them:
// the fixed ones, and the pages of the folders it exports.
class WebExportOwnFiles {
public:
    WebExportOwnFiles(const Album& album, TreeItemHandle start) : m_album(album), m_start(start) {}

    bool operator()(const std::string& name)
    {
        static const std::set<std::string> fixed = [] {
            std::set<std::string> names = {"autorun.inf", "autorun.exe", "ie.ico"};
            for (const char* button : kNavButtonFiles)
                names.insert(JoinPath("files/image", button));
            return names;
        }();
        if (fixed.count(name))
            return true;
        std::string_view page = name;
        if (!page.ends_with(".htm"))
            return false;
        page.remove_suffix(4);
        int number = 0;
        const bool rootPage =
            page == "index" || (page.starts_with("main") && ReadPageNumber(page.substr(4), false, number) && number > 0);
        if (rootPage)
            return number < Counts().rootPages;
        if (!page.starts_with('d'))
            return false;
        const std::size_t kind = page.find_first_of("pi");
        int id = 0;
        if (kind == std::string_view::npos || !ReadPageNumber(page.substr(1, kind - 1), true, id) ||
            !ReadPageNumber(page.substr(kind + 1), false, number))
            return false;
        const auto folder = Counts().folders.find(id);
        if (folder == Counts().folders.end())
            return false;
        return number < (page[kind] == 'p' ? folder->second.first : folder->second.second);
    }

private:
    struct PageCounts {
        int rootPages = 0;                                    // index.htm and main%d.htm
        std::unordered_map<int, std::pair<int, int>> folders; // id -> d%dp%d.htm and d%di%d.htm
    };

    // Found on the first page name asked about: the folders the walk from the start exports (a
    // folder for a web address below it gets no pages, nor do its descendants).
    const PageCounts& Counts()
    {
        if (m_counted)
            return m_counts;
        m_counted = true;
        const AlbumTree& tree = m_album.Tree();
        std::vector<TreeItemHandle> pending;
        if (m_start && tree.GetFolder(m_start))
            pending.push_back(m_start);
        while (!pending.empty()) {
            const TreeItemHandle item = pending.back();
            pending.pop_back();
            const CSiteFolder& folder = *tree.GetFolder(item);
            const auto [rows, cols] = FolderGrid(folder);
            const long long perPage = static_cast<long long>(rows) * cols;
            const long long links = static_cast<long long>(folder.m_links.size());
            const int pages = int(std::max(1LL, (links + perPage - 1) / perPage));
            auto& counts = m_counts.folders[folder.m_nId];
            if (item == tree.GetRootItem())
                m_counts.rootPages = std::max(m_counts.rootPages, pages);
            else
                counts.first = std::max(counts.first, pages);
            counts.second = std::max(counts.second, m_album.CountFolderImages(folder));
            for (TreeItemHandle child : tree.GetChildren(item)) {
                const CSiteFolder* sub = tree.GetFolder(child);
                if (sub && sub->m_strUrl.empty())
                    pending.push_back(child);
            }
        }
        return m_counts;
    }

    const Album& m_album;
    TreeItemHandle m_start;
    bool m_counted = false;
    PageCounts m_counts;
};

} // namespace

// A folder typed without its full path is taken from the album's folder, not from wherever
// the program was started; the full path is what the dialog shows and the album keeps.
bool Album::ConfirmExportFolder(std::string& folder, ExportLinkedFiles& linked,
                                const std::function<bool(const std::string&)>& writesOwnFile)
{
    folder = ResolveUserFolder(theWebsiteProperty.m_general.m_szLocation.str());
    if (folder.empty())
        folder = DefaultExportFolder();

    for (;;) {
        std::string chosen = folder;
        if (!uiServices().askExportFolder(chosen))
            return false;
        chosen = ResolveUserFolder(chosen);
        // Kept even when the folder is refused below.
        CopyStringToBuffer(theWebsiteProperty.m_general.m_szLocation, chosen);
        folder = chosen;

        // The album's files in the folder are read where they stand. A file of the export's own
        // written at one of them would lose it: nothing is written, another folder is asked for.
        linked.Reset(folder);
        linked.AddAlbum(m_tree);
        linked.AddRecords(theWebsiteProperty, theLayoutProperty);
        const std::string clash = linked.FirstStandingAt(writesOwnFile);
        if (clash.empty())
            break;
        AppMessageBox(LinkedOwnFileMessage(JoinPath(folder, clash)), MB_OK);
    }

    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        if (!IsFolderEmpty(folder) && AppMessageBox(LoadResString(IDS_FOLDER_NOT_EMPTY), MB_OKCANCEL) != IDOK)
            return false;
    } else if (!fs::create_directory(folder, ec) || ec) {
        AppMessageBox("Cannot create directory: " + PathForMessage(folder), MB_OK);
        return false;
    }
    return true;
}

bool Album::EndExport()
{
    // One message for both: the files not written, then the linked files not found or read.
    std::string message = m_exportLog.Message();
    if (const std::string unread = m_exportLog.UnreadMessage(); !unread.empty())
        message += (message.empty() ? "" : "\n\n") + unread;
    if (!message.empty())
        AppMessageBox(message, MB_OK);
    // The pages of a linked file not found are written all the same: the export ran to its end.
    return m_exportLog.Failures() == 0;
}

bool Album::ExportWebPages(std::string& folder, bool wholeSite)
{
    g_nThumbnailCounter = 0;
    const TreeItemHandle start = wholeSite ? m_tree.GetRootItem() : m_tree.GetSelectedItem();
    ExportLinkedFiles linked;
    if (!ConfirmExportFolder(folder, linked, WebExportOwnFiles(*this, start)))
        return false;
    OutputFolderScope confined(folder);

    // A linked sub-folder would take the files elsewhere: refused before anything is written.
    if (const std::string linked = FindLinkedSubFolder(confined, kExportSubFolders); !linked.empty()) {
        AppMessageBox(LinkedSubFolderMessage(linked), MB_OK);
        return false;
    }
    m_strExportFolder = folder;
    m_pageWriter.SetSiteFolder(folder);
    m_pageWriter.SetLinkedFiles(std::move(linked));
    m_exportLog.Clear();
    m_exportEstimate = ExportEstimate();

    if (!start || !m_tree.GetFolder(start)) {
        CreateSubFolders(confined, kExportSubFolders);
        return false;
    }

    try {
        WaitCursor wait;
        ExportPictureWork work(&m_pageWriter);
        PictureWorkScope scope(m_pPictureWork, &work);
        std::string history;
        if (!wholeSite)
            BuildParentHistory(start, history);
        // The first walk names every file in the order the pages name them, queues the picture
        // work and adds up what the export will write; nothing is written (not even a folder)
        // until that is known to fit. The second composes the same pages again and writes each
        // one once the pictures it shows are done. Composing leaves the next column's numbers in
        // the writer for the pages after it, so the second walk starts from the numbers the
        // first found.
        const int extraColumns = m_pageWriter.m_nExtraColumns;
        const int extraRows = m_pageWriter.m_nExtraRows;
        work.Hold();
        GenerateFolderPages(start, history);
        for (const char* name : kNavButtonFiles)
            m_exportEstimate.copies += FileSizeOf(JoinPath(JoinPath(ProgramFolder(), "button"), name));
        for (const char* name : {"autorun.exe", "ie.ico"})
            m_exportEstimate.copies += FileSizeOf(JoinPath(ProgramFolder(), name));
        m_exportEstimate.pages += WithCrlf(AutorunInfText(0)).size();
        if (!FitsOnDisk(work, folder))
            return false;
        CreateSubFolders(confined, kExportSubFolders);
        work.Release();
        m_pageWriter.m_nExtraColumns = extraColumns;
        m_pageWriter.m_nExtraRows = extraRows;
        work.StartWritingWalk();
        GenerateFolderPages(start, history);
        for (const auto& [path, error] : m_pageWriter.UnreadFiles())
            m_exportLog.NoteUnread(path, error);
        work.Finish(&m_exportLog);
        CopyNavButtons();
        WriteAutorun(0);
    } catch (const std::bad_alloc&) {
        return EndExportOutOfMemory(folder);
    }
    if (!EndExport())
        return false;
    if (wholeSite)
        m_bWebPagesOutdated = false;
    return true;
}

bool Album::FitsOnDisk(ExportPictureWork& work, const std::string& folder)
{
    work.AddToEstimate(m_exportEstimate);
    return CheckExportSpace(m_exportEstimate.Total(), folder);
}

bool Album::EndExportOutOfMemory(const std::string& folder)
{
    // What the export held is gone by now, so the message can be shown.
    m_exportLog.Note(folder, OutputResult{OutputResult::Status::WriteFailed, ENOMEM, {}});
    EndExport();
    return false;
}

std::string Album::FolderCell(const CSiteFolder& folder, bool isRoot)
{
    return "<td>" + HistoryFont(m_pageWriter) + BuildItemLink(folder, isRoot, true) + "</FONT></td>";
}

void Album::BuildParentHistory(TreeItemHandle item, std::string& history)
{
    const TreeItemHandle root = m_tree.GetRootItem();
    for (TreeItemHandle p = m_tree.GetParentItem(item); p; p = m_tree.GetParentItem(p)) {
        const CSiteFolder* folder = m_tree.GetFolder(p);
        if (!folder)
            continue;
        std::string entry = FolderCell(*folder, p == root);
        if (!history.empty())
            entry += ArrowCell(m_pageWriter);
        history = entry + history;
    }
}

void Album::GenerateFolderPages(TreeItemHandle item, std::string history)
{
    // Pre-order with an explicit stack, so a very deep album cannot exhaust the call stack. One
    // history line serves the whole walk: in pre-order the line built last starts with the line
    // of the next folder's parent, so each folder cuts it back to that before adding its cells.
    struct Pending {
        TreeItemHandle item;
        std::size_t parentLength;
        PageTextSize parentSize;
    };
    m_bTopBarBuilt = false;
    std::vector<Pending> pending;
    pending.push_back({item, history.size(), m_pageWriter.MeasurePiece(history)});
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        history.resize(next.parentLength);
        m_historySize = next.parentSize;
        GenerateFolder(next.item, history);
        const std::vector<TreeItemHandle> children = m_tree.GetChildren(next.item);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const CSiteFolder* child = m_tree.GetFolder(*it);
            // A folder that stands for a web address gets no pages, nor do its descendants.
            if (child && child->m_strUrl.empty())
                pending.push_back({*it, history.size(), m_historySize});
        }
    }
    m_topBar.clear();
    m_topBar.shrink_to_fit();
}

void Album::GenerateFolder(TreeItemHandle item, std::string& history)
{
    CSiteFolder* folder = m_tree.GetFolder(item);
    if (!folder)
        return;
    const bool isRoot = item == m_tree.GetRootItem();

    const std::size_t parentLength = isRoot ? 0 : history.size();
    if (isRoot) {
        history = FolderCell(*folder, true);
        m_historySize = PageTextSize();
    } else {
        history += ArrowCell(m_pageWriter) + FolderCell(*folder, false);
    }
    if (m_pPictureWork && m_pPictureWork->Planning())
        m_historySize += m_pageWriter.MeasurePiece(history.substr(parentLength));

    const std::string& topBar = TopFolderBar();
    const std::string subList = BuildSubfolderList(item);
    if (m_pPictureWork && m_pPictureWork->Planning())
        m_subListSize = m_pageWriter.MeasurePiece(subList);
    const std::string desc = folder->m_strDesc;

    const auto [rows, cols] = FolderGrid(*folder);
    m_pageWriter.m_nRows = rows;
    m_pageWriter.m_nCols = cols;

    const int width = (subList.empty() || isRoot) ? 100 : 80;
    std::vector<std::string> pages;
    BuildImageTable(topBar, history, *folder, rows, cols, pages, width, isRoot);
    WriteFolderPageFiles(*folder, topBar, history, subList, desc, pages, isRoot);
}

const std::string& Album::TopFolderBar()
{
    if (!m_bTopBarBuilt) {
        m_topBar = BuildTopFolderBar();
        m_topBarSize = m_pageWriter.MeasurePiece(m_topBar);
        m_bTopBarBuilt = true;
    }
    return m_topBar;
}

std::string Album::BuildTopFolderBar()
{
    const TreeItemHandle root = m_tree.GetRootItem();
    if (!root)
        return std::string();
    const std::string align = theLayoutProperty.m_top.m_szAlign.str();
    const std::string rowAttr = align.empty() ? std::string() : " align=\"" + align + "\"";

    const std::vector<TreeItemHandle> children = m_tree.GetChildren(root);
    std::string body = "<TR" + rowAttr + ">\n";
    for (TreeItemHandle child : children) {
        body += "<td>\n";
        if (const CSiteFolder* folder = m_tree.GetFolder(child))
            body += BuildItemLink(*folder, false, false);
        body += "</td>\n";
    }
    body += "</tr>\n</table>\n";
    return "<table rows=1 cols=" + std::to_string(children.size()) + ">\n" + body;
}

std::string Album::BuildSubfolderList(TreeItemHandle item)
{
    std::string list;
    for (TreeItemHandle child : m_tree.GetChildren(item)) {
        if (const CSiteFolder* folder = m_tree.GetFolder(child))
            list += BuildItemLink(*folder, false, false);
        list += "<br><br>\n";
    }
    return list;
}

std::string Album::BuildItemLink(const CSiteFolder& folder, bool isRoot, bool centered)
{
    if (folder.m_strLinkImage.empty() && folder.m_strCaption.empty())
        return std::string();

    std::string target;
    if (!folder.m_strUrl.empty())
        target = m_pageWriter.ResolveExportUrl(folder.m_strUrl);
    else if (isRoot)
        target = "./index.htm";
    else
        target = "d" + std::to_string(folder.m_nId) + "p0.htm";

    const std::string align = centered ? "align=\"center\"" : "";
    std::string text = folder.m_strCaption;
    std::string picture;
    if (!folder.m_strLinkImage.empty()) {
        const std::string u = m_pageWriter.ResolveExportUrl(folder.m_strLinkImage);
        if (!u.empty())
            picture = "<IMG src=\"" + u + "\" border=\"0\" " + align + ">";
    }

    switch (folder.m_nLinkStyle) {
    case LNK_TEXT:
        if (!text.empty())
            text = m_pageWriter.MakeAnchor(text, target, false);
        return CombineCaption(text, picture, folder.m_nPosStyle);
    case LNK_IMAGE:
        if (!folder.m_strLinkImage.empty())
            picture = m_pageWriter.MakeAnchor(picture, target, false);
        return CombineCaption(text, picture, folder.m_nPosStyle);
    case LNK_BOTH:
        return m_pageWriter.MakeAnchor(CombineCaption(text, picture, folder.m_nPosStyle), target, false);
    default:
        return std::string();
    }
}

std::string Album::CombineCaption(const std::string& text, const std::string& picture, int positionStyle)
{
    if (text.empty() || picture.empty())
        return picture + text;
    switch (positionStyle) {
    case POS_IMAGE_LEFT:
        return picture + text;
    case POS_IMAGE_RIGHT:
        return text + picture;
    case POS_IMAGE_TOP:
        return picture + "<br>" + text;
    case POS_IMAGE_BOTTOM:
        return text + "<br>" + picture;
    default:
        return std::string();
    }
}
