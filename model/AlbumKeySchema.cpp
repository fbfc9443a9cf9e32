/*
 * Ties each key spelling to one record field by way of small accessor functions, so text and
 * fields can be exchanged without a switch over key names. Two macros build the rows: an integer
 * row fills only the integer accessors and a text row only the text ones, so `kind` must be tested
 * before an accessor is called. Row order is output order. FindKey compares bytes exactly and
 * returns the first match, so a spelling here must be lower case and occur once in its table.
 */
#include "model/AlbumKeySchema.h"

#include "model/LayoutProperty.h"
#include "model/MetaVariable.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "model/WebsiteProperty.h"

namespace albumfile {
namespace {

// Integers, switches and colours all go through int32_t: a COLORREF of 0xFFFFFFFF is -1.
#define TV_INT_KEY(R, KEY, FIELD)                                                                  \
    KeyField<R>{KEY, FieldKind::Int,                                                               \
                [](const R& r) -> int32_t { return static_cast<int32_t>(r.FIELD); },              \
                [](R& r, int32_t v) { r.FIELD = static_cast<decltype(r.FIELD)>(v); }, nullptr,     \
                nullptr}
// FIELD is pasted after "r.", so it may be a path through nested members. The getter gives a view,
// not a copy: use it up before the record changes or goes away. The setter has no length check of
// its own and leaves fitting the text to the field's assignment.
#define TV_TEXT_KEY(R, KEY, FIELD)                                                                 \
    KeyField<R>{KEY, FieldKind::Text, nullptr, nullptr,                                            \
                [](const R& r) -> std::string_view { return std::string_view(r.FIELD); },          \
                [](R& r, std::string_view v) { r.FIELD = v; }}

using W = CWebsiteProperty;
// No key may end in ".x", the suffix kept for the added escaped line. Long texts such as
// "header.str" may need that line: with 10 key bytes, "=" and the LF, a value without LF takes the
// short path of CutPlainValue up to 1011 bytes (1023 - 12).
const KeyField<W> kWebsite[] = {
    TV_INT_KEY(W, "bggnd.custom", m_background.m_bCustom),
    TV_INT_KEY(W, "bggnd.bgimg", m_background.m_bBgImage),
    TV_INT_KEY(W, "bggnd.watermark", m_background.m_bWatermark),
    TV_INT_KEY(W, "bggnd.defcolor", m_background.m_bDefaultColors),
    TV_TEXT_KEY(W, "bggnd.bgimgpath", m_background.m_szBgImagePath),
    TV_INT_KEY(W, "bggnd.bgcolor", m_background.m_clrBackground),
    TV_INT_KEY(W, "bggnd.txtcolor", m_background.m_clrText),
    TV_INT_KEY(W, "bggnd.hlnkcolor", m_background.m_clrLink),
    TV_INT_KEY(W, "bggnd.alnkcolor", m_background.m_clrActiveLink),
    TV_INT_KEY(W, "bggnd.vlnkcolor", m_background.m_clrVisitedLink),
    TV_TEXT_KEY(W, "gen.location", m_general.m_szLocation),
    TV_TEXT_KEY(W, "gen.title", m_general.m_szTitle),
    TV_TEXT_KEY(W, "gen.bgsndpath", m_general.m_szBgSoundPath),
    TV_INT_KEY(W, "gen.bgsndloop", m_general.m_nBgSoundLoop),
    TV_INT_KEY(W, "gen.cpyfileauto", m_general.m_bCopyFilesAuto),
    TV_INT_KEY(W, "gen.cntimg", m_general.m_bConvertImages),
    TV_TEXT_KEY(W, "lan.save", m_language.m_szCharset),
    TV_INT_KEY(W, "margin.usetopmargin", m_margins.m_bUseTopMargin),
    TV_INT_KEY(W, "margin.useleftmargin", m_margins.m_bUseLeftMargin),
    TV_INT_KEY(W, "margin.topmargin", m_margins.m_nTopMargin),
    TV_INT_KEY(W, "margin.leftmargin", m_margins.m_nLeftMargin),
    TV_TEXT_KEY(W, "header.str", m_strHeader),
    TV_TEXT_KEY(W, "footer.str", m_strFooter),
};

using M = CMetaVariable;
// The "meta." prefix is part of the key, although the section has a name of its own; lookup
// compares the whole string.
const KeyField<M> kMeta[] = {
    TV_INT_KEY(M, "meta.ifsys", m_bSystem),
    TV_TEXT_KEY(M, "meta.name", m_szName),
    TV_TEXT_KEY(M, "meta.val", m_szValue),
};

// The ten keys of one area. ALIGN is the area's own alignment word, except for "main", whose
// "main.align" is the canvas alignment.
#define TV_AREA_KEYS(PREFIX, AREA, ALIGN)                                                          \
    TV_TEXT_KEY(L, PREFIX ".align", ALIGN), TV_TEXT_KEY(L, PREFIX ".bgimg", AREA.m_szBgImage),     \
        TV_INT_KEY(L, PREFIX ".bgclr", AREA.m_clrBackground),                                      \
        TV_INT_KEY(L, PREFIX ".font.size", AREA.m_font.m_nSize),                                   \
        TV_INT_KEY(L, PREFIX ".font.b", AREA.m_font.m_bBold),                                      \
        TV_INT_KEY(L, PREFIX ".font.i", AREA.m_font.m_bItalic),                                    \
        TV_INT_KEY(L, PREFIX ".font.u", AREA.m_font.m_bUnderline),                                 \
        TV_INT_KEY(L, PREFIX ".font.s", AREA.m_font.m_bStrikeOut),                                 \
        TV_INT_KEY(L, PREFIX ".font.clr", AREA.m_font.m_clrColor),                                 \
        TV_TEXT_KEY(L, PREFIX ".font.name", AREA.m_font.m_szFaceName)

using L = CLayoutProperty;
// PREFIX must be a string literal, since "main" ".font.b" is joined into "main.font.b" at compile
// time. Setters store the grid numbers as read; KeepWithinEditorLimits caps them after parsing.
const KeyField<L> kLayout[] = {
    TV_INT_KEY(L, "layouttype", m_nLayoutType),
    TV_INT_KEY(L, "table.borderclr", m_table.m_clrBorder),
    TV_INT_KEY(L, "table.lineclr", m_table.m_clrLine),
    TV_INT_KEY(L, "table.borderwidth", m_table.m_nBorderWidth),
    TV_INT_KEY(L, "table.cellpadding", m_table.m_nCellPadding),
    TV_INT_KEY(L, "table.cellspacing", m_table.m_nCellSpacing),
    TV_INT_KEY(L, "main.cols", m_main.m_nCols),
    TV_INT_KEY(L, "main.rows", m_main.m_nRows),
    TV_AREA_KEYS("main", m_main, m_main.m_szCanvasAlign),
    TV_AREA_KEYS("head", m_head, m_head.m_szAlign),
    TV_AREA_KEYS("top", m_top, m_top.m_szAlign),
    TV_AREA_KEYS("history", m_history, m_history.m_szAlign),
    TV_AREA_KEYS("next", m_next, m_next.m_szAlign),
    TV_AREA_KEYS("idx", m_index, m_index.m_szAlign),
    TV_AREA_KEYS("footer", m_footer, m_footer.m_szAlign),
    TV_AREA_KEYS("img", m_image, m_image.m_szAlign),
    TV_AREA_KEYS("imgnavi", m_imageNavi, m_imageNavi.m_szAlign),
};

using D = CSiteFolder;
// "col" is the folder's depth in the tree, while "cols" is its grid width. Saving refreshes the
// depth just before each folder is written, and loading rebuilds the parents from it.
const KeyField<D> kFolder[] = {
    TV_INT_KEY(D, "id", m_nId),
    TV_INT_KEY(D, "col", m_nDepth),
    TV_INT_KEY(D, "pagecount", m_nLinkCount),
    TV_TEXT_KEY(D, "caption", m_strCaption),
    TV_TEXT_KEY(D, "desc", m_strDesc),
    TV_TEXT_KEY(D, "url", m_strUrl),
    TV_INT_KEY(D, "rows", m_nRows),
    TV_INT_KEY(D, "cols", m_nCols),
    TV_TEXT_KEY(D, "lnkimg", m_strLinkImage),
    TV_INT_KEY(D, "posstyle", m_nPosStyle),
    TV_INT_KEY(D, "lnkstyle", m_nLinkStyle),
};

using K = CSiteLink;
// Several spellings also occur in the folder table, so the section must pick the table before a
// key is looked up. Loading renumbers the links, so an "id" from the file doesn't last.
const KeyField<K> kLink[] = {
    TV_INT_KEY(K, "id", m_nId),
    TV_TEXT_KEY(K, "caption", m_strCaption),
    TV_TEXT_KEY(K, "desc", m_strDesc),
    TV_TEXT_KEY(K, "url", m_strUrl),
    TV_TEXT_KEY(K, "lnkimg", m_strLinkImage),
    TV_INT_KEY(K, "posstyle", m_nPosStyle),
    TV_INT_KEY(K, "lnkstyle", m_nLinkStyle),
};

// The counts stop the build when a row is lost or added by accident; swapped rows or a wrong
// spelling still pass.
static_assert(std::size(kWebsite) == 23);
static_assert(std::size(kMeta) == 3);
// 8 single rows plus 9 areas of 10 keys each.
static_assert(std::size(kLayout) == 98);
static_assert(std::size(kFolder) == 11);
static_assert(std::size(kLink) == 7);

#undef TV_AREA_KEYS
#undef TV_TEXT_KEY
#undef TV_INT_KEY

} // namespace

// The span points at the static array and takes its length from it, so nothing is copied and the
// result stays valid while the program runs.
KeyTable<CWebsiteProperty> WebsiteKeys() { return kWebsite; }
KeyTable<CMetaVariable> MetaKeys() { return kMeta; }
KeyTable<CLayoutProperty> LayoutKeys() { return kLayout; }
KeyTable<CSiteFolder> FolderKeys() { return kFolder; }
KeyTable<CSiteLink> LinkKeys() { return kLink; }

} // namespace albumfile
