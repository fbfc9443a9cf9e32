// The web export's page files: a folder's links laid out as an image table cut into pages, the
// index bar of each page, the folder and picture page files, and the navigation buttons that
// the picture pages show.
#include <algorithm>
#include <string>
#include <vector>

#include "model/Album.h"
#include "model/EnvSetting.h"
#include "model/ExportFiles.h"
#include "model/ExportPictureWork.h"
#include "model/ImageHelpers.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"

namespace {

// Page file of page p of a folder, and the address under which index bars link it.
std::string PageFileName(const CSiteFolder& folder, int page, bool isRoot)
{
    // The root's page 0 is index.htm and its page 2 is main2.htm, while page 2 of a folder with id
    // 7 is d7p2.htm. The id keeps the folders apart, because every page file goes straight into
    // the one export folder.
    if (isRoot)
        return page == 0 ? "index.htm" : "main" + std::to_string(page) + ".htm";
    return "d" + std::to_string(folder.m_nId) + "p" + std::to_string(page) + ".htm";
}

std::string PageTarget(const CSiteFolder& folder, int page, bool isRoot)
{
    // The target differs from the file name only for the root's first page. The generated names
    // hold no capitals, so links still match after WritePageFile has lower-cased the name.
    return isRoot && page == 0 ? "./index.htm" : PageFileName(folder, page, isRoot);
}

// ASCII lower-casing of a generated name (ids and fixed words only).
std::string LowerAscii(std::string text)
{
    // The range test changes only A to Z and leaves other bytes as they are, whatever the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

int Album::CountFolderImages(const CSiteFolder& folder) const
{
    // This is the same test by which BuildImageTable raises its picture index, so the count is one
    // more than the folder's last index. Null links are left out.
    return int(std::count_if(folder.m_links.begin(), folder.m_links.end(), [](const auto& link) {
        return link && ClassifyLinkTarget(link->m_strUrl) == LTK_IMAGE;
    }));
}

// Goes through the links once, in order, and appends one piece of table text per page to pages.
// The picture pages are written, or only measured while planning, as their cells come up. Both
// walks must therefore meet the pictures in the same order. A folder without links appends
// nothing, which WriteFolderPageFiles handles itself.
void Album::BuildImageTable(const std::string& topBar, const std::string& history, const CSiteFolder& folder,
                            int rows, int cols, std::vector<std::string>& pages, int width, bool isRoot)
{
    const std::string caption = folder.m_strCaption;
    const std::string prefix = "d" + std::to_string(folder.m_nId);
    const int imageCount = CountFolderImages(folder);
    int pictureIndex = 0;
    // With no columns the width division below would divide by zero, and with no rows or columns
    // no link would ever be taken, so the page loop would not end.
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);

    const int columnWidth = width / cols;
    // The last column takes what the division leaves over: a width of 600 in 7 columns gives six
    // of 85 and a last one of 90.
    const int lastColumnWidth = width - (cols - 1) * columnWidth;

    std::size_t next = 0;
    const std::size_t count = folder.m_links.size();
    for (int page = 0; next < count; ++page) {
        std::string pageText;
        // A page runs through all its rows even when the links give out. With 3 rows of 4 columns,
        // 14 links make a full page and a second one with two cells and two empty rows.
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < cols && next < count; ++c) {
                const CSiteLink* link = folder.m_links[next++].get();
                // A null link still uses up its column, so its row comes out one cell shorter.
                if (!link)
                    continue;
                std::string cell;
                if (ClassifyLinkTarget(link->m_strUrl) == LTK_IMAGE) {
                    std::string thumb, exportedUrl;
                    PictureSize size;
                    ExportPictureLink(link->m_strUrl, thumb, exportedUrl, size);
                    const std::string pageName =
                        WriteImagePage(page, pictureIndex, imageCount, caption, topBar, prefix, history, exportedUrl,
                                       link->m_strCaption, link->m_strDesc, size.cx, size.cy, isRoot);
                    // The album's own link stays untouched; only the copy points to the picture
                    // page and the thumbnail. Both addresses are finished, hence the true passed
                    // to BuildLinkCell.
                    CSiteLink copy(*link);
                    copy.m_strUrl = pageName;
                    copy.m_strLinkImage = thumb;
                    cell = BuildLinkCell(copy, true);
                    // The index runs on across the pages of the folder, which keeps the picture
                    // page names distinct: with 12 pictures on page 0, page 1 starts at index 12.
                    ++pictureIndex;
                } else {
                    // The call is needed for its effect, as BuildLinkCell returns before resolving
                    // anything when a link has neither caption nor image.
                    m_pageWriter.ResolveExportUrl(link->m_strUrl); // places the linked file
                    cell = BuildLinkCell(*link, false);
                    // A picture's description went to its own page above; other links have no such
                    // page, so theirs stands in the cell.
                    if (!link->m_strDesc.empty()) {
                        m_pageWriter.AppendBreak(cell);
                        cell += link->m_strDesc;
                    }
                }
                m_pageWriter.WriteMainCell(cell, c == cols - 1 ? lastColumnWidth : columnWidth);
                row += cell;
            }
            // The text of a page starts with the cells of its first row and no opening tag, so it
            // is a fragment that has to follow an opened row.
            if (r > 0)
                pageText += "<TR>\n";
            pageText += row;
            pageText += "\n</TR>\n";
        }
        pages.push_back(std::move(pageText));
    }
}

// While planning, this announces the picture to the picture work and returns upper bounds; in the
// second walk it takes the finished result. TakePicture is given no address, so results are
// matched to pictures by order alone. The caller passes thumb in empty, which lets the planning
// loop leave the longest of the three candidate links in it.
void Album::ExportPictureLink(const std::string& url, std::string& thumb, std::string& exportedUrl,
                              PictureSize& size)
{
    if (m_pPictureWork->Planning()) {
        // The thumbnail number first, then the placement: the order the pages name them in.
        const ThumbnailPlan plan = m_pPictureWork->BeginPicture(url, m_strExportFolder);
        exportedUrl = m_pageWriter.ResolveExportUrl(url);
        m_pPictureWork->EndPicture();
        // The pages of this walk get the longest link and shown size the work can give, so what
        // they add up to is never below what the second walk writes.
        for (const std::string& link :
             {plan.jpegLink, "./files/thumbnail/" + EncodeAddressPath(plan.sameTypeName), exportedUrl})
            if (link.size() > thumb.size())
                thumb = link;
        if (theEnvSetting.HasExportLimit())
            size = {theEnvSetting.m_nExportMaxX, theEnvSetting.m_nExportMaxY};
        return;
    }
    const WebPictureResult done = m_pPictureWork->TakePicture();
    thumb = done.thumbnailLink;
    exportedUrl = m_pageWriter.ResolveExportUrl(url);
    size = done.shownSize;
}

// Builds the inside of one table cell. With exported set, both addresses are used as they stand;
// otherwise each is resolved here, the target before the image.
std::string Album::BuildLinkCell(const CSiteLink& link, bool exported)
{
    if (link.m_strLinkImage.empty() && link.m_strCaption.empty())
        return std::string();

    const std::string target = exported ? link.m_strUrl : m_pageWriter.ResolveExportUrl(link.m_strUrl);
    std::string text = link.m_strCaption;
    std::string picture;
    if (!link.m_strLinkImage.empty()) {
        const std::string src = exported ? link.m_strLinkImage : m_pageWriter.ResolveExportUrl(link.m_strLinkImage);
        // An image address that resolves to nothing gives no IMG tag, so the cell does not show a
        // broken picture.
        if (!src.empty())
            picture = "<IMG src=\"" + src + "\" border=\"0\" align=\"center\">";
    }

    // The style decides what the anchor encloses. With the caption "Lake" and a thumbnail,
    // LNK_TEXT links the word, LNK_IMAGE the thumbnail, and LNK_BOTH puts a single anchor round
    // the two after they are combined. An unknown style gives empty text, for which the table
    // still writes a cell.
    switch (link.m_nLinkStyle) {
    case LNK_TEXT:
        if (!text.empty())
            text = m_pageWriter.MakeAnchor(text, target, false);
        return CombineCaption(text, picture, link.m_nPosStyle);
    case LNK_IMAGE:
        if (!link.m_strLinkImage.empty())
            picture = m_pageWriter.MakeAnchor(picture, target, false);
        return CombineCaption(text, picture, link.m_nPosStyle);
    case LNK_BOTH:
        return m_pageWriter.MakeAnchor(CombineCaption(text, picture, link.m_nPosStyle), target, false);
    default:
        return std::string();
    }
}

void Album::WriteFolderPageFiles(const CSiteFolder& folder, const std::string& topBar, const std::string& history,
                                 const std::string& subList, const std::string& desc,
                                 const std::vector<std::string>& pages, bool isRoot)
{
    const std::string caption = folder.m_strCaption;
    const int n = int(pages.size());
    // A folder without links still gets its first page file, without table or index bar, so that
    // its title, description and sub-folder list have a place.
    if (n == 0) {
        WritePageFile(caption, topBar, history, subList, desc, std::string(), std::string(),
                      PageFileName(folder, 0, isRoot), isRoot);
        return;
    }
    for (int p = 0; p < n; ++p)
        WritePageFile(caption, topBar, history, subList, desc, pages[p], BuildIndexBar(folder, p, n, isRoot),
                      PageFileName(folder, p, isRoot), isRoot);
}

// Page numbers count from 0 and labels from 1. On page 12 of 30 the loop runs from 2 to 22 and
// shows the labels 3 to 23, with 13 as plain text.
std::string Album::BuildIndexBar(const CSiteFolder& folder, int page, int pageCount, bool isRoot) const
{
    std::string previous, next, entries;
    // Only the pages within ten of this one are listed.
    for (int i = std::max(0, page - 10); i <= std::min(pageCount - 1, page + 10); ++i) {
        const std::string label = std::to_string(i + 1);
        if (i == page) {
            entries += label + "&nbsp";
            continue;
        }
        const std::string target = PageTarget(folder, i, isRoot);
        // Both neighbours lie within the listed range, so the one loop finds them too. The first
        // page leaves previous empty and the last page leaves next empty.
        if (i == page - 1)
            previous = m_pageWriter.MakeAnchor("Previous", target, false);
        else if (i == page + 1)
            next = m_pageWriter.MakeAnchor("Next", target, false);
        entries += m_pageWriter.MakeAnchor(label, target, false) + "&nbsp";
    }
    return previous + "&nbsp" + entries + next;
}

// Adds the page's size to the estimate in the first walk and writes the file in the second. The
// three stored piece sizes must already belong to this folder when the first walk gets here.
void Album::WritePageFile(const std::string& caption, const std::string& topBar, const std::string& history,
                          const std::string& subList, const std::string& desc, const std::string& pageText,
                          const std::string& indexBar, const std::string& fileName, bool isRoot)
{
    if (m_pPictureWork->Planning()) {
        // The first walk composes the page for the files it names and for its size, without the
        // history line, the top folder bar and the sub-folder list: each stands once in the page,
        // so their sizes, found once per folder, are added (a mark keeps the list's place).
        const bool showsList = CHtmlPageWriter::ShowsSubFolders(subList, isRoot);
        const std::string mark = subList.empty() ? std::string() : "-";
        const std::string without =
            m_pageWriter.ComposeFolderPage(caption, std::string(), std::string(), mark, desc, pageText, indexBar, isRoot);
        PageTextSize pieces = m_topBarSize;
        pieces += m_historySize;
        if (showsList)
            pieces += m_subListSize;
        m_exportEstimate.pages += m_pageWriter.PageFileSize(without, pieces);
        // The mark was counted as part of the page, and the real list came in through pieces, so
        // the mark's bytes are taken off again.
        if (showsList)
            m_exportEstimate.pages -= m_pageWriter.MeasurePiece(mark).bytes;
        return;
    }
    const std::string text =
        m_pageWriter.ComposeFolderPage(caption, topBar, history, subList, desc, pageText, indexBar, isRoot);
    const std::string path = JoinPath(m_strExportFolder, LowerAscii(fileName));
    // The outcome goes to the log and is not tested here, so a failed write does not stop the
    // remaining pages.
    m_exportLog.Note(path, WriteOutputFile(path, m_pageWriter.PageBytes(text)));
}

std::string Album::WriteImagePage(int pageIndex, int pictureIndex, int imageCount, const std::string& folderCaption,
                                  const std::string& topBar, const std::string& prefix, const std::string& history,
                                  const std::string& pictureUrl, const std::string& caption,
                                  const std::string& description, int width, int height, bool isRoot)
{
    // Prefix d7 and picture index 0 give d7i0.htm. Both walks return the same name, so the link to
    // it takes equal space in the estimate and in the written page.
    const std::string name = LowerAscii(prefix) + "i" + std::to_string(pictureIndex) + ".htm";
    if (m_pPictureWork->Planning()) {
        const std::string without =
            m_pageWriter.ComposeImagePage(pageIndex, pictureIndex, imageCount, folderCaption, std::string(), prefix,
                                          std::string(), pictureUrl, caption, description, width, height, isRoot);
        // Only the top bar and the history are left out of the measured text, so no mark has to be
        // taken off as in WritePageFile.
        PageTextSize pieces = m_topBarSize;
        pieces += m_historySize;
        m_exportEstimate.pages += m_pageWriter.PageFileSize(without, pieces);
        return name;
    }
    const std::string path = JoinPath(m_strExportFolder, name);
    // The folder page links the name even when the page cannot be written.
    const std::string page = m_pageWriter.ComposeImagePage(pageIndex, pictureIndex, imageCount, folderCaption, topBar,
                                                           prefix, history, pictureUrl, caption, description, width,
                                                           height, isRoot);
    m_exportLog.Note(path, WriteOutputFile(path, m_pageWriter.PageBytes(page)));
    return name;
}

void Album::CopyNavButtons()
{
    const std::string source = JoinPath(ProgramFolder(), "button");
    const std::string destination = JoinPath(m_strExportFolder, "files/image");
    // Each button is copied and logged on its own, so one that fails does not hold back the
    // others.
    for (const char* name : kNavButtonFiles)
        CopyNavButton(source, destination, name);
}

void Album::CopyNavButton(const std::string& sourceFolder, const std::string& destinationFolder,
                          const std::string& name)
{
    // Only the copied file's name is lower-cased; a button that does not ship is skipped.
    const std::string target = JoinPath(destinationFolder, LowerCaseFileName(name));
    // The source name keeps its case, since a case-sensitive file system finds the file only under
    // its exact name.
    m_exportLog.Note(target, CopyOutputFile(JoinPath(sourceFolder, name), target));
}
