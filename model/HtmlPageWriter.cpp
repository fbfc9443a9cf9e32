/*
 * Builds the HTML text of the export's folder and picture pages and decides where the files they
 * name go. A composed page is a chain of strings: head, body tag, then one table whose rows come
 * from the bar and cell writers, which read colours, fonts and alignment from the layout record
 * and texts from the site record. Pictures and sounds in that text pass through PlaceFile, which
 * picks a name, hands the copying to the placer and returns the address. SetSiteFolder has to run
 * before an export's first page, as it clears the name tables. PageBytes then turns the finished
 * text into the file's bytes, and MeasurePiece with PageFileSize predict that size.
 */
#include "model/HtmlPageWriter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "imagekit/ImageFormat.h"
#include "model/ExportFiles.h"
#include "model/ImageHelpers.h"
#include "model/LayoutProperty.h"
#include "model/PageCharset.h"
#include "model/WebsiteProperty.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"

namespace fs = std::filesystem;

namespace {

// printf into a string; page templates are kept literal so their blanks stay exact. Texts from
// the album only ever go in as arguments.
__attribute__((format(printf, 1, 2))) std::string Fmt(const char* format, ...)
{
    // Two passes: the first, with no buffer, gives the length, the second writes. The first pass
    // uses up the list it is given, so it works on a copy and leaves args fresh for the second.
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One byte more than the text, as vsnprintf ends its output with a zero; the last resize
        // cuts it off again. A result of "ab" has n = 2, a buffer of 3 and a final size of 2. An
        // empty or failed result gives an empty string.
        out.resize(std::size_t(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(std::size_t(n));
    }
    va_end(args);
    return out;
}

bool EqualsNoCaseAscii(const std::string& a, const char* b)
{
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters for bytes of 0x80 and above: where char is signed they would be
        // negative, and tolower is undefined for those.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

// A one-page index ("&nbsp1&nbsp") shows no index bar.
bool IsIndexShown(const std::string& index)
{
    return !index.empty() && !EqualsNoCaseAscii(index, "&nbsp1&nbsp");
}

// The file name part of a path ("." and ".." included, unlike FileNamePart).
std::string NameOf(const std::string& path)
{
    return path.substr(FileNameStart(path));
}

// "stem.ext" -> "stem_ext.jpg", split at the first dot.
std::string ConvertedName(const std::string& name)
{
    // The dot itself is dropped and the old extension kept in the stem, so "sea.bmp" and "sea.png"
    // become "sea_bmp.jpg" and "sea_png.jpg" and do not meet. "a.b.png" gives "a_b.png.jpg", and a
    // name without a dot, "sea", gives "sea_.jpg".
    std::size_t dot = name.find('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return stem + "_" + ext + ".jpg";
}

// "photo.jpg", 2 -> "photo_2.jpg": the name a second, different source gets (a long name is
// shortened to make room for the number).
std::string NumberedName(const std::string& name, int number)
{
    return FitFileName(name, "_" + std::to_string(number));
}

// The key of a target in the export folder: names that are one file on a disk that ignores
// letter case are one target.
std::string TargetKey(const std::string& folder, const std::string& name)
{
    return FoldCase(JoinPath(folder, name));
}

// Tidies a folder path by its text alone, without looking at the disk: "out/./site/" becomes
// "out/site". The size test keeps a lone "/" from being cut down to nothing.
std::string NormalFolder(const std::string& folder)
{
    std::string f = fs::path(NormalizeSeparators(folder)).lexically_normal().generic_string();
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    return f;
}

// The folder part of a path relative to the export folder.
std::string FolderPart(const std::string& relative)
{
    // "files/image/a.jpg" gives "files/image"; a file directly in the export folder gives the
    // empty string.
    const std::size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// These names stand for no file of their own, so PlaceFile neither claims nor places anything
// under them and just writes an address.
bool IsPlaceableName(const std::string& name)
{
    return !name.empty() && name != "." && name != "..";
}

// WriteHead and PageBytes write this line and PageFileSize counts it. Sharing one function keeps
// the predicted size equal to the written one.
std::string ContentTypeLine(const std::string& charset)
{
    return "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">\n";
}

// The file names here have to match kNavButtonFiles in the header, which is the list SetSiteFolder
// reserves in "files/image". A button renamed in one place must be renamed in the other.
const char* const kNavUp = "<IMG src=\"./files/image/otiznavt.gif\" border=0>";
const char* const kNavFirst = "<IMG src=\"./files/image/otiznavf.gif\" border=0>";
const char* const kNavPrevious = "<IMG src=\"./files/image/otiznavp.gif\" border=0>";
const char* const kNavNext = "<IMG src=\"./files/image/otiznavn.gif\" border=0>";
const char* const kNavLast = "<IMG src=\"./files/image/otiznavl.gif\" border=0>";

std::string NavLink(const std::string& target, const char* tag)
{
    return "<A href = \"" + target + "\">" + tag + "</A>";
}

}  // namespace

CHtmlPageWriter::CHtmlPageWriter() : CHtmlPageWriter(theWebsiteProperty, theLayoutProperty) {}

// The two records are kept as pointers, so later changes to them show in the next page. The grid
// is copied once; whoever exports a folder with another grid sets m_nRows and m_nCols before
// composing.
CHtmlPageWriter::CHtmlPageWriter(const CWebsiteProperty& site, const CLayoutProperty& layout)
    : m_nRows(layout.m_main.m_nRows), m_nCols(layout.m_main.m_nCols), m_site(&site), m_layout(&layout)
{
}

CHtmlPageWriter::~CHtmlPageWriter() = default;

// Clears the name tables, the results of the read checks and the linked files of the previous
// export, so a set for SetLinkedFiles is handed over after this call. The placer stays. The
// buttons are entered as already placed with an empty source key: a linked picture with a key of
// its own that is also called "otiznavl.gif" therefore moves on to a numbered name in ClaimTarget.
void CHtmlPageWriter::SetSiteFolder(const std::string& folder)
{
    m_strSiteFolder = folder;
    m_targets.clear();
    m_sources.clear();
    m_linked.Reset(folder);
    m_checked.clear();
    m_unreadKeys.clear();
    m_unread.clear();
    // The buttons of the picture pages are copied in after the walk, under these names.
    for (const char* button : kNavButtonFiles)
        m_targets[TargetKey("files/image", button)] = {std::string(), true};
}

// A grid of 0 or less (a hand-edited album) counts as 1.
int CHtmlPageWriter::Rows() const { return std::max(1, m_nRows); }
int CHtmlPageWriter::Cols() const { return std::max(1, m_nCols); }

// ---- page frame ----

std::string CHtmlPageWriter::BeginHtml() const
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML>\n";
}

std::string CHtmlPageWriter::EndHtml() const { return "</HTML>\n"; }
std::string CHtmlPageWriter::EndBody() const { return "</BODY>\n"; }
std::string CHtmlPageWriter::EndTable() const { return "</TABLE>\n"; }

// PageBytes and PageFileSize search for the exact text "<HEAD>\n", so it must stay as it is here.
// The page title follows the site title after three dashes: "Trip" and "Day 1" give "Trip---Day
// 1". A background sound is placed in the export as a side effect, which is why this method is not
// const.
std::string CHtmlPageWriter::WriteHead(const std::string& title)
{
    const CWebsiteProperty& site = *m_site;
    std::string head = "<HEAD>\n";
    // The label comes from the same charset setting that PageBytes converts with, so the
    // declaration and the bytes agree. With no charset set, nothing is written here and PageBytes
    // decides later, once the whole text is known.
    if (!site.m_language.m_szCharset.empty())
        head += ContentTypeLine(PageEncodingFor(site.m_language.m_szCharset.str()).label);
    for (const auto& meta : site.m_metas) {
        head += meta->m_bSystem != 0 ? "<meta http-equiv=\"" : "<meta name=\"";
        head += meta->m_szName.str() + "\" content=\"" + meta->m_szValue.str() + "\">\n";
    }
    head += "<TITLE>\n";
    if (!site.m_general.m_szTitle.empty())
        head += site.m_general.m_szTitle.str() + "---";
    head += title + "</TITLE>\n";
    if (!site.m_general.m_szBgSoundPath.empty()) {
        std::string u = ResolveExportUrl(site.m_general.m_szBgSoundPath.str());
        if (!u.empty())
            head += "<bgsound src=\"" + u + "\" loop=" + Fmt("%d>\n", site.m_general.m_nBgSoundLoop);
    }
    head += "</HEAD>\n";
    return head;
}

// Three outcomes: with a charset set, the page is converted to it, WriteHead having declared it;
// without one, a page that is plain ASCII or not valid UTF-8 keeps its bytes apart from line ends;
// other pages get a UTF-8 declaration. An "é" stored as C3 A9 leads to the declaration, one stored
// as a lone E9 before a "<" does not.
std::string CHtmlPageWriter::PageBytes(const std::string& page) const
{
    const std::string charset = m_site->m_language.m_szCharset.str();
    if (!charset.empty())
        return ConvertPageCharset(WithCrlf(page), charset);
    // Declared UTF-8 only when it is UTF-8: text of an older album in a code page gets no
    // declaration, so the browser guesses its set as it always did.
    const bool ascii = std::all_of(page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !IsUtf8(page))
        return WithCrlf(page);
    // The declaration goes in while the page still has plain line feeds: the search text ends in
    // one, and the line feed of the inserted line is then turned into CR LF with the rest. It
    // lands first in the head, ahead of the title text that it applies to.
    std::string declared = page;
    const std::string head = "<HEAD>\n";
    const std::size_t at = declared.find(head);
    if (at != std::string::npos)
        declared.insert(at + head.size(), ContentTypeLine("UTF-8"));
    return WithCrlf(declared);
}

// Has to stay in step with PageBytes, since sizes measured here are added up in place of composing
// the page.
PageTextSize CHtmlPageWriter::MeasurePiece(const std::string& text) const
{
    PageTextSize size;
    size.ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    size.utf8 = size.ascii || IsUtf8(text);
    const std::string charset = m_site->m_language.m_szCharset.str();
    // No conversion takes place in this case, so the size is the text plus one CR for each line
    // feed: "a\nb" has 3 characters and counts as 4 bytes.
    if (charset.empty() || PageEncodingFor(charset).converter.empty()) {
        size.bytes = text.size() + uint64_t(std::count(text.begin(), text.end(), '\n'));
        return size;
    }
    // In another set, as its converter writes it inside a page (without a byte-order mark).
    const std::string converted = ConvertPageCharset(WithCrlf(text), charset);
    // Converting the empty text shows what the converter puts at the start of its output, such as
    // a byte-order mark. A page carries that once, so it is taken off each piece: with a mark of 2
    // bytes, a piece converted to 12 bytes counts as 10.
    size.bytes = converted.size() - ConvertPageCharset(std::string(), charset).size();
    return size;
}

// With a charset set, the declaration is already in the head of pageWithout, so the sizes simply
// add up. Without one, the flags of the page and its pieces are joined before deciding, because a
// piece can change the outcome: an ASCII page with an "é" in one UTF-8 piece gains the declaration
// line, 69 bytes with its CR LF, while one piece that is not UTF-8 rules it out for the whole
// page.
uint64_t CHtmlPageWriter::PageFileSize(const std::string& pageWithout, const PageTextSize& pieces) const
{
    if (!m_site->m_language.m_szCharset.empty())
        return PageBytes(pageWithout).size() + pieces.bytes;
    PageTextSize rest = MeasurePiece(pageWithout);
    rest += pieces;
    uint64_t bytes = rest.bytes;
    // As PageBytes declares UTF-8 in the head of a page that needs it.
    if (!rest.ascii && rest.utf8 && pageWithout.find("<HEAD>\n") != std::string::npos)
        bytes += MeasurePiece(ContentTypeLine("UTF-8")).bytes;
    return bytes;
}

// Margins are written independently of the background settings, and those count just when
// m_bCustom is set. The fixed background depends on a picture with an address, so it is written
// inside that branch. Placing the background picture makes this method change the name tables.
std::string CHtmlPageWriter::BeginBody()
{
    const CWebsiteProperty& site = *m_site;
    std::string body = "<BODY";
    if (site.m_margins.m_bUseTopMargin != 0)
        body += Fmt(" topmargin=%d", site.m_margins.m_nTopMargin);
    if (site.m_margins.m_bUseLeftMargin != 0)
        body += Fmt(" leftmargin=%d", site.m_margins.m_nLeftMargin);
    const CBackgroundProperty& bg = site.m_background;
    if (bg.m_bCustom != 0) {
        if (bg.m_bBgImage != 0) {
            std::string u = ResolveExportUrl(bg.m_szBgImagePath.str());
            if (!u.empty()) {
                body += " background=\"" + u + "\"";
                if (bg.m_bWatermark != 0)
                    body += " bgproperties=\"fixed\"";
            }
        }
        if (bg.m_bDefaultColors == 0)
            body += Fmt(" bgcolor=\"%s\" text=\"%s\" link=\"%s\" vlink=\"%s\" alink=\"%s\"",
                        ColorToHtml(bg.m_clrBackground).c_str(), ColorToHtml(bg.m_clrText).c_str(),
                        ColorToHtml(bg.m_clrLink).c_str(), ColorToHtml(bg.m_clrVisitedLink).c_str(),
                        ColorToHtml(bg.m_clrActiveLink).c_str());
    }
    body += ">\n";
    return body;
}

std::string CHtmlPageWriter::BeginTable() const
{
    const CTableProperty& table = m_layout->m_table;
    // The widths go in as an argument because they contain percent signs, which the format string
    // itself would read as conversions.
    return Fmt("<TABLE %s border=%d %s cellspacing=%d cellpadding=%d", "width=\"100%\" height=\"95%\" ",
               table.m_nBorderWidth, FormatAttribute("bordercolor", table.m_clrBorder).c_str(),
               table.m_nCellSpacing, table.m_nCellPadding) +
           " >\n";
}

// An empty href gives the bare text, so callers can pass an entry without a target. With addHtm,
// "main2" becomes "main2.htm".
std::string CHtmlPageWriter::MakeAnchor(const std::string& text, const std::string& href, bool addHtm) const
{
    if (href.empty())
        return text;
    return "<A href=\"" + href + (addHtm ? ".htm" : "") + "\">" + text + "</A>";
}

void CHtmlPageWriter::AppendBreak(std::string& text) const { text += "<BR>\n"; }

// No colour gives an empty string, so the attribute is left out and the browser's default applies;
// the callers' formats then just hold an extra blank.
std::string CHtmlPageWriter::FormatAttribute(const std::string& name, uint32_t colour) const
{
    if (colour == COLOR_NONE)
        return std::string();
    return name + "=" + ColorToHtml(colour);
}

// ---- building blocks of the bars and cells ----

std::string CHtmlPageWriter::Align(const CAreaProperty& area) const
{
    return AlignWord(area.m_szAlign.str());
}

std::string CHtmlPageWriter::AlignWord(const std::string& word) const
{
    return word.empty() ? std::string() : " align=\"" + word + "\"";
}

// Not const, unlike Border and Fill: asking for the address also claims a name and places the
// picture. Repeated calls for the same picture get the same address and place nothing more.
std::string CHtmlPageWriter::Back(const CAreaProperty& area)
{
    std::string u = ResolveExportUrl(area.m_szBgImage.str());
    return u.empty() ? std::string() : Fmt("background=\"%s\"", u.c_str());
}

std::string CHtmlPageWriter::Border() const
{
    return FormatAttribute("bordercolor", m_layout->m_table.m_clrLine);
}

std::string CHtmlPageWriter::Fill(const CAreaProperty& area) const
{
    return FormatAttribute("bgcolor", area.m_clrBackground);
}

// Opens a FONT tag that the caller has to close after the text.
std::string CHtmlPageWriter::Font(const CAreaProperty& area, bool lineFeed) const
{
    const CFontProperty& font = area.m_font;
    return Fmt("<FONT face=\"%s\" size=%d %s>", font.m_szFaceName.c_str(), HtmlFontSize(font.m_nSize),
               FormatAttribute("color", font.m_clrColor).c_str()) +
           (lineFeed ? "\n" : "");
}

// Wraps from the inside out, so the order of the tests is the order of nesting: STRIKE ends up
// innermost and STRONG outermost. Bold italic "Hi" without line feeds becomes
// "<STRONG><EM>Hi</EM></STRONG>".
std::string CHtmlPageWriter::Styled(const CAreaProperty& area, std::string text, bool lineFeeds) const
{
    const CFontProperty& font = area.m_font;
    const std::string nl = lineFeeds ? "\n" : "";
    auto wrap = [&](const char* tag) { text = "<" + std::string(tag) + ">" + nl + text + "</" + tag + ">" + nl; };
    if (font.m_bStrikeOut != 0)
        wrap("STRIKE");
    if (font.m_bItalic != 0)
        wrap("EM");
    if (font.m_bUnderline != 0)
        wrap("U");
    if (font.m_bBold != 0)
        wrap("STRONG");
    return text;
}

// Leaves the row and the cell open for the caller to close. The span covers the grid and the next
// column, so m_nExtraColumns must be set beforehand: 3 columns with a sub-folder list give colspan
// 4.
std::string CHtmlPageWriter::FullWidthCellStart(const CAreaProperty& area)
{
    std::string row = "<TR" + Align(area) + ">\n";
    row += "<TD width=\"100%\" height=\"5%\" colspan=";
    std::string border = Border();
    std::string fill = Fill(area);
    std::string back = Back(area);
    row += Fmt("%d %s %s %s>\n", Cols() + m_nExtraColumns, border.c_str(), fill.c_str(), back.c_str());
    return row;
}

std::string CHtmlPageWriter::FullWidthBar(const CAreaProperty& area, const std::string& text)
{
    std::string row = FullWidthCellStart(area);
    row += Font(area, true);
    row += Styled(area, text, true);
    row += "\n</FONT>\n</TD>\n</TR>\n";
    return row;
}

// ---- bars and cells ----

std::string CHtmlPageWriter::WriteHeaderBar()
{
    if (m_site->m_strHeader.empty())
        return std::string();
    return FullWidthBar(m_layout->m_head, m_site->m_strHeader);
}

std::string CHtmlPageWriter::WriteFooterBar()
{
    if (m_site->m_strFooter.empty())
        return std::string();
    return FullWidthBar(m_layout->m_footer, m_site->m_strFooter);
}

std::string CHtmlPageWriter::WriteTopNavigatorBar(const std::string& text)
{
    return FullWidthBar(m_layout->m_top, text);
}

// The text goes straight between the TR tags of an inner table, so it has to bring its own cells.
std::string CHtmlPageWriter::WriteHistoryBar(const std::string& text)
{
    const CAreaProperty& area = m_layout->m_history;
    std::string row = FullWidthCellStart(area);
    row += "<TABLE><TR align=center>";
    row += Styled(area, text, true);
    row += "\n</TR></TABLE>\n</TD>\n</TR>\n";
    return row;
}

// Gives a cell without a row around it. It spans the grid rows plus m_nExtraRows: 3 grid rows with
// a description and an index bar give rowspan 5.
std::string CHtmlPageWriter::WriteNextNavigatorBar(const std::string& text)
{
    if (text.empty())
        return std::string();
    const CAreaProperty& area = m_layout->m_next;
    std::string border = Border();
    std::string fill = Fill(area);
    std::string back = Back(area);
    std::string cell = "<TD width=\"20%\" height=\"90%\" rowspan=";
    cell += Fmt("%d %s %s %s %s>\n", Rows() + m_nExtraRows, border.c_str(), fill.c_str(), back.c_str(),
                Align(area).c_str());
    cell += Font(area, true);
    cell += Styled(area, text, true);
    cell += "\n</FONT>\n</TD>\n";
    return cell;
}

// Spans the grid columns alone, unlike the full-width bars, because the next column is counted
// separately. Alignment comes from m_szCanvasAlign and not from the area's own m_szAlign.
std::string CHtmlPageWriter::WriteMainWideCell(const std::string& text)
{
    if (text.empty())
        return std::string();
    const CMainCanvasProperty& main = m_layout->m_main;
    std::string border = Border();
    std::string fill = Fill(main);
    std::string back = Back(main);
    std::string cell = Fmt("<TD colspan=%d %s %s %s %s>\n", Cols(), border.c_str(), fill.c_str(), back.c_str(),
                           AlignWord(main.m_szCanvasAlign.str()).c_str());
    cell += Font(main, true);
    cell += Styled(main, text, true);
    cell += "\n</FONT>\n</TD>\n";
    return cell;
}

// Replaces the cell's content with the finished cell in the same string; an empty text stays
// empty. A widthPercent of 33 is written as width="33%".
void CHtmlPageWriter::WriteMainCell(std::string& text, int widthPercent)
{
    if (text.empty())
        return;
    const CMainCanvasProperty& main = m_layout->m_main;
    std::string width = Fmt("width=\"%d%%\"", widthPercent);
    std::string border = Border();
    std::string fill = Fill(main);
    std::string back = Back(main);
    std::string cell = Fmt("<TD %s %s %s %s %s>\n", width.c_str(), border.c_str(), fill.c_str(), back.c_str(),
                           AlignWord(main.m_szCanvasAlign.str()).c_str());
    cell += Font(main, true);
    cell += Styled(main, text, true);
    cell += "</FONT></TD>\n";
    text = cell;
}

// As in WriteMainWideCell, the span leaves out the next column, whose rowspan already counts this
// row through m_nExtraRows.
std::string CHtmlPageWriter::WriteIndexBar(const std::string& text)
{
    if (!IsIndexShown(text))
        return std::string();
    const CAreaProperty& area = m_layout->m_index;
    std::string border = Border();
    std::string fill = Fill(area);
    std::string back = Back(area);
    std::string row = "<TR>\n<TD width=\"80%\" height=\"5%\"";
    row += " align=" + area.m_szAlign.str();
    row += " colspan=" + Fmt("%d ", Cols());
    row += Fmt("%s %s %s", border.c_str(), fill.c_str(), back.c_str());
    row += ">\n";
    row += Font(area, false);
    row += Styled(area, text, false);
    row += "</FONT></TD>\n</TR>\n";
    return row;
}

// ---- whole pages ----

std::string CHtmlPageWriter::ComposeFolderPage(const std::string& title, const std::string& topBar,
                                               const std::string& history, const std::string& subFolders,
                                               const std::string& description, const std::string& grid,
                                               const std::string& index, bool isRoot)
{
    // These flags and the two counts have to be settled before the first bar is written, since the
    // bars read m_nExtraColumns and the next column reads m_nExtraRows. With a 3 by 3 grid,
    // sub-folders, a description and an index bar, the bars span 4 columns and the next column 5
    // rows. The top-level folder gets no next column even when subFolders is not empty.
    const bool nextColumn = ShowsSubFolders(subFolders, isRoot);
    const bool wideCell = !description.empty();
    const bool indexBar = IsIndexShown(index);
    m_nExtraColumns = nextColumn ? 1 : 0;
    m_nExtraRows = (indexBar ? 1 : 0) + (wideCell ? 1 : 0);

    std::string page = BeginHtml();
    page += WriteHead(title);
    page += BeginBody();
    page += BeginTable();
    page += WriteHeaderBar();
    page += WriteTopNavigatorBar(topBar);
    page += WriteHistoryBar(history);
    if (wideCell)
        page += "<TR>\n" + WriteMainWideCell(description) + "</TR>\n";
    if (nextColumn)
        page += "<TR>\n" + WriteNextNavigatorBar(subFolders) + "</TR>\n";
    // The grid's first row is opened here, so the grid text starts with cells and has to close its
    // last row itself, as the empty branch does.
    page += "<TR>\n";
    if (grid.empty()) {
        page += "<TD></TD></TR>\n";
        // The next column spans Rows() grid rows even when there are no pictures, so blank rows
        // make up the number: with 3 rows, the one above plus two here.
        if (nextColumn)
            for (int r = 1; r < Rows(); ++r)
                page += "<TR></TR>\n";
    } else {
        page += grid;
    }
    page += WriteIndexBar(index);
    page += WriteFooterBar();
    page += EndTable();
    page += EndBody();
    page += EndHtml();
    return page;
}

// Builds the page of picture index out of count. Sibling pages are addressed by the pattern
// prefix, "i", number, ".htm", so the caller has to save the pages under those names for the
// arrows to work.
std::string CHtmlPageWriter::ComposeImagePage(int pageNumber, int index, int count, const std::string& title,
                                              const std::string& topBar, const std::string& prefix,
                                              const std::string& history, const std::string& imageUrl,
                                              const std::string& caption, const std::string& description,
                                              int width, int height, bool isRoot)
{
    // The way up leads to the folder page that shows this picture. With prefix "a_" and page 2 it
    // is "a_p2.htm"; in the top-level folder page 2 is "main2.htm" and page 0 is "./index.htm".
    std::string upTarget;
    if (!isRoot)
        upTarget = Fmt("%sp%d.htm", prefix.c_str(), pageNumber);
    else if (pageNumber != 0)
        upTarget = Fmt("main%d.htm", pageNumber);
    else
        upTarget = "./index.htm";
    std::string up = NavLink(upTarget, kNavUp) + "\n";

    // The arrows start as plain pictures and become links where there is somewhere to go. For
    // index 0 of 3, first and previous stay plain, next leads to i1 and last to i2; a single
    // picture has four plain arrows.
    std::string first = kNavFirst;
    std::string previous = kNavPrevious;
    std::string next = kNavNext;
    std::string last = kNavLast;
    if (index > 0) {
        first = NavLink(Fmt("%si0.htm", prefix.c_str()), kNavFirst);
        previous = NavLink(Fmt("%si%d.htm", prefix.c_str(), index - 1), kNavPrevious);
    }
    if (index < count - 1) {
        next = NavLink(Fmt("%si%d.htm", prefix.c_str(), index + 1), kNavNext);
        last = NavLink(Fmt("%si%d.htm", prefix.c_str(), count - 1), kNavLast);
    }
    first += "\n";
    previous += "\n";
    next += "\n";
    last += "\n";

    // Picture pages keep m_nExtraColumns from the folder page composed last.
    std::string page = BeginHtml();
    page += WriteHead(title);
    page += BeginBody();
    page += BeginTable();
    page += WriteHeaderBar();
    page += WriteTopNavigatorBar(topBar);
    page += WriteHistoryBar(history);

    const CAreaProperty& navi = m_layout->m_imageNavi;
    page += "<TR" + Align(navi) + ">\n";
    page += "<TD height=\"5%\" " + Border() + " " + Fill(navi) + " " + Back(navi) + " >\n";
    page += up + first + previous + next + last;
    page += "</TD></TR>\n";

    const CAreaProperty& img = m_layout->m_image;
    page += "<TR" + Align(img) + ">\n";
    page += "<TD " + Border() + " " + Fill(img) + " " + Back(img) + ">\n";
    // The size is written when both numbers are known; a zero in either leaves it to the browser,
    // which shows the picture at its own size.
    if (width != 0 && height != 0)
        page += Fmt("<IMG src = \"%s\" width=%d height=%d>\n", imageUrl.c_str(), width, height);
    else
        page += Fmt("<IMG src = \"%s\">\n", imageUrl.c_str());
    page += "<BR>";
    // One flag decides both the opening and the closing FONT tag, so they stay paired whether
    // there is a caption, a description, both or neither.
    const bool anyText = !caption.empty() || !description.empty();
    if (anyText)
        page += Font(img, true);
    if (!caption.empty())
        page += caption + "\n" + "<BR>";
    if (!description.empty())
        page += description + "\n";
    if (anyText)
        page += "</FONT>";
    page += "</TD></TR>\n";

    page += WriteFooterBar();
    page += EndTable();
    page += EndBody();
    page += EndHtml();
    return page;
}

// ---- linked-file placement ----

std::string CHtmlPageWriter::ResolveExportUrl(const std::string& path) { return PlaceFile(path, true); }

std::string CHtmlPageWriter::ExportUrlOf(const std::string& path) { return PlaceFile(path, false); }

// Gives a source its name in a folder and keeps it for the rest of the export. If two different
// sources are called "photo.jpg", the one asked for first gets that name and the other
// "photo_2.jpg", so the order in which pages are composed decides the names. The new claim is
// recorded in both maps, which have to agree.
std::string CHtmlPageWriter::ClaimTarget(const std::string& sourceKey, const std::string& folder,
                                         const std::string& name, bool& alreadyPlaced)
{
    // The line feed keeps the two parts apart, so "ab" with "c" and "a" with "bc" are different
    // slots.
    const std::string sourceSlot = sourceKey + '\n' + folder;
    auto known = m_sources.find(sourceSlot);
    if (known != m_sources.end()) {
        // A known name may have been reserved by ExportUrlOf without any file being placed, so the
        // flag is read from the target's entry and not assumed.
        alreadyPlaced = m_targets[TargetKey(folder, known->second)].second;
        return known->second;
    }
    std::string candidate = name;
    for (int number = 2;; ++number) {
        auto taken = m_targets.find(TargetKey(folder, candidate));
        // A linked file standing there is read where it stands: its name goes to no other file.
        const bool free = taken == m_targets.end() ? !m_linked.Holds(JoinPath(folder, candidate))
                                                   : taken->second.first == sourceKey;
        if (free)
            break;
        // Numbers are put on the original name, not on the last candidate: after "photo_2.jpg"
        // comes "photo_3.jpg", not "photo_2_3.jpg".
        candidate = NumberedName(name, number);
    }
    auto& slot = m_targets[TargetKey(folder, candidate)];
    alreadyPlaced = slot.first == sourceKey && slot.second;
    slot.first = sourceKey;
    m_sources[sourceSlot] = candidate;
    return candidate;
}

void CHtmlPageWriter::Place(const FilePlacement& placement)
{
    if (m_placer)
        m_placer(placement); // its failures are counted where the work is collected
}

// Meant for a name that ClaimTarget has just given out; for another name the lookup would create
// an entry without a source.
void CHtmlPageWriter::MarkPlaced(const std::string& folder, const std::string& name)
{
    m_targets[TargetKey(folder, name)].second = true;
}

// The insert succeeds the first time a key is seen, and just then is the disk asked; later calls
// answer from m_unreadKeys. Because the key is the resolved file, two spellings of one path give
// one entry in m_unread, under the spelling met first.
bool CHtmlPageWriter::CheckReadable(const std::string& path, const std::string& sourceKey)
{
    if (m_checked.insert(sourceKey).second) {
        if (const int error = CheckSourceFile(NormalizeSeparators(path))) {
            m_unreadKeys.insert(sourceKey);
            m_unread.emplace_back(NormalizeSeparators(path), error);
        }
    }
    return m_unreadKeys.count(sourceKey) == 0;
}

// Both address methods end here. With touchFiles false, the same names are worked out and claimed,
// but nothing is checked, handed to the placer or marked as placed, so a later call with true
// still does that work under the reserved name.
std::string CHtmlPageWriter::PlaceFile(const std::string& path, bool touchFiles)
{
    if (path.empty())
        return std::string();
    // A web address is recognised on the whole text, before any name is taken from it. It is
    // written as typed; generated addresses have every name percent-encoded.
    if (ClassifyLinkTarget(path) == LTK_URL)
        return EscapeTypedAddress(path);

    const CGeneralProperty& general = m_site->m_general;
    const bool copy = general.m_bCopyFilesAuto != 0;
    const bool convert = general.m_bConvertImages != 0;
    std::string name = NameOf(path);
    const LinkTargetKind kind = ClassifyLinkTarget(name);
    int format = -1;
    // Where the file stands and what it leads to were found out once for this export; every
    // walk decides from that.
    const ExportLinkedFiles::File& file = m_linked.Of(path);
    const std::string& key = file.resolved;
    // A file that cannot be found or read is looked for once; nothing of it is read after.
    const bool readable = !touchFiles || CheckReadable(path, key);

    // Already in the export (a symbolic link there is a file at its place, wherever it leads):
    // linked where it is, converted beside itself when asked.
    const std::string& inside = file.inside;
    if (!m_strSiteFolder.empty() && !inside.empty()) {
        // The file keeps its own address unless it is converted. When "pics/sea.bmp" needs
        // conversion, the result is claimed in the same folder as "pics/sea_bmp.jpg", or under a
        // numbered name if that one is taken.
        std::string target = inside;
        if (kind == LTK_IMAGE && copy && convert && NeedsImageConversion(path, &format) &&
            IsPlaceableName(name)) {
            const std::string folder = FolderPart(inside);
            bool placed = false;
            const std::string converted = ClaimTarget(key, folder, LowerCaseName(ConvertedName(name)), placed);
            if (touchFiles && !placed) {
                if (readable)
                    Place({path, JoinPath(JoinPath(m_linked.Folder(), folder), converted), format, IMGFMT_JPG});
                // Marked even when the file could not be read, so later pages that name it do not
                // try again.
                MarkPlaced(folder, converted);
            }
            target = JoinPath(folder, converted);
        }
        return EncodeAddressPath(target);
    }

    const std::string word = LinkTargetSubFolder(kind);
    const std::string address = "./files/" + word + "/";
    // With copying off, the address keeps the name as it is spelled in the path: no conversion, no
    // change of letter case and no claim.
    if (!copy)
        return address + EncodeAddressPath(name);

    const bool converting = kind == LTK_IMAGE && convert && NeedsImageConversion(path, &format);
    std::string placedName = LowerCaseName(converting ? ConvertedName(name) : name);
    // Without a usable name or an export folder there is nowhere to put the file, so the address
    // is returned without a claim.
    if (!IsPlaceableName(name) || m_strSiteFolder.empty())
        return address + EncodeAddressPath(placedName);

    const std::string folder = "files/" + word;
    bool placed = false;
    placedName = ClaimTarget(key, folder, placedName, placed);
    if (touchFiles && !placed) {
        if (readable) {
            const std::string target = JoinPath(NormalFolder(JoinPath(m_strSiteFolder, folder)), placedName);
            // A plain copy passes -1 for both formats, whatever the conversion test may have left
            // in format.
            Place({path, target, converting ? format : -1, converting ? IMGFMT_JPG : -1});
        }
        MarkPlaced(folder, placedName);
    }
    // Uses the name that ClaimTarget returned, which may carry a number, so the page points to
    // this source's file and not to another one of the same name.
    return address + EncodeAddressPath(placedName);
}
