/*
 * Decodes an old binary album into the staging object, one field after another in file order.
 * ReadLegacyProperties must run first, because ReadLegacyTree goes on from the position where the
 * layout block ended. The property steps are chained with && so that the first short read stops
 * all later ones. Website fields go straight into the staging object and may be partly filled
 * after a failure, while the layout is copied there only once it is complete.
 */
#include "model/LegacyAlbumReader.h"

#include <string>

#include "model/AlbumLineRules.h"
#include "model/AlbumStaging.h"

namespace {

// Reads a 32-bit field into an int or a COLORREF.
template <class Field>
bool ReadField(LeReader& in, Field& field)
{
    // Goes through a local, so the field keeps its value when the read fails. A colour with its
    // top bit set arrives as a negative number and the cast restores its bits.
    int32_t value = 0;
    if (!in.ReadI32(value))
        return false;
    field = static_cast<Field>(value);
    return true;
}

// Takes the width in the file from the field's own type, so changing the size of a FixedText
// member read here would shift every later field.
template <class Fixed>
bool ReadFixed(LeReader& in, Fixed& field)
{
    std::string text;
    if (!in.ReadFixedText(Fixed::kWidth, text))
        return false;
    field = text;
    return true;
}

// Bytes at the head of a block, or inside an area, that are stepped over without being kept.
constexpr std::size_t kNotUsed = 4;

} // namespace

bool LegacyAlbumReader::ReadArea(CAreaProperty& area)
{
    // 560 bytes: not used, align, background picture, 2 padding, colour, not used, font.
    CFontProperty& font = area.m_font;
    // The order of the operands is the file format. The first 4 + 10 + 256 bytes end at 270, and
    // the 2 skipped bytes bring the colour to offset 272, a multiple of four.
    return m_in.Skip(kNotUsed) && ReadFixed(m_in, area.m_szAlign) && ReadFixed(m_in, area.m_szBgImage)
        && m_in.Skip(2) && ReadField(m_in, area.m_clrBackground) && m_in.Skip(kNotUsed)
        && ReadFixed(m_in, font.m_szFaceName) && ReadField(m_in, font.m_nSize) && ReadField(m_in, font.m_bBold)
        && ReadField(m_in, font.m_bItalic) && ReadField(m_in, font.m_bUnderline)
        && ReadField(m_in, font.m_bStrikeOut) && ReadField(m_in, font.m_clrColor);
}

LegacyAlbumReader::Result LegacyAlbumReader::ReadLegacyProperties()
{
    int32_t version = 0;
    // A file too short to hold the version number also gives BadVersion, not Truncated.
    if (!m_in.ReadI32(version) || (version != 1 && version != 2))
        return Result::BadVersion;

    CWebsiteProperty& site = m_staging.website;
    CBackgroundProperty& bg = site.m_background;
    bool ok = m_in.Skip(kNotUsed) && ReadField(m_in, bg.m_bCustom) && ReadField(m_in, bg.m_bBgImage)
        && ReadField(m_in, bg.m_bWatermark) && ReadFixed(m_in, bg.m_szBgImagePath)
        && ReadField(m_in, bg.m_bDefaultColors) && ReadField(m_in, bg.m_clrBackground)
        && ReadField(m_in, bg.m_clrText) && ReadField(m_in, bg.m_clrLink) && ReadField(m_in, bg.m_clrActiveLink)
        && ReadField(m_in, bg.m_clrVisitedLink);

    // Read into a local of the base type, so that the general settings are handed over whole or
    // not at all.
    CGeneralPropertyBase general;
    ok = ok && m_in.Skip(kNotUsed) && ReadFixed(m_in, general.m_szLocation) && ReadFixed(m_in, general.m_szTitle)
        && ReadFixed(m_in, general.m_szBgSoundPath) && m_in.Skip(3) && ReadField(m_in, general.m_nBgSoundLoop)
        && ReadField(m_in, general.m_bCopyFilesAuto);
    if (ok)
        site.m_general.AssignBase(general);

    ok = ok && ReadFixed(m_in, site.m_language.m_szLanguage) && ReadFixed(m_in, site.m_language.m_szCharset);

    CMarginProperty& margins = site.m_margins;
    ok = ok && m_in.Skip(kNotUsed) && ReadField(m_in, margins.m_bUseTopMargin)
        && ReadField(m_in, margins.m_bUseLeftMargin) && ReadField(m_in, margins.m_nTopMargin)
        && ReadField(m_in, margins.m_nLeftMargin);

    ok = ok && m_in.ReadCountedText(site.m_strHeader) && m_in.ReadCountedText(site.m_strFooter);

    int32_t metaCount = 0;
    ok = ok && m_in.ReadI32(metaCount);
    // A huge count simply runs into the end of the file: each record is checked before it is made.
    for (int32_t i = 0; ok && i < metaCount; ++i) {
        // Appended only when whole, so a cut-off record leaves no half-filled entry. A zero or
        // negative count skips the loop and is not an error.
        auto meta = std::make_unique<CMetaVariable>();
        ok = ReadFixed(m_in, meta->m_szName) && ReadFixed(m_in, meta->m_szValue) && ReadField(m_in, meta->m_bSystem);
        if (ok)
            site.m_metas.push_back(std::move(meta));
    }

    CLayoutPropertyBase layout;
    // History comes before next in the file, the reverse of the LayoutArea order, so these reads
    // cannot follow the sheet indexes.
    ok = ok && m_in.Skip(kNotUsed) && ReadField(m_in, layout.m_nLayoutType) && ReadArea(layout.m_head)
        && ReadArea(layout.m_top) && ReadArea(layout.m_history) && ReadArea(layout.m_next)
        && ReadArea(layout.m_index) && ReadArea(layout.m_footer);
    CTableProperty& table = layout.m_table;
    ok = ok && m_in.Skip(kNotUsed) && ReadField(m_in, table.m_clrBorder) && ReadField(m_in, table.m_nBorderWidth)
        && ReadField(m_in, table.m_clrLine) && ReadField(m_in, table.m_nReserved)
        && ReadField(m_in, table.m_nCellPadding) && ReadField(m_in, table.m_nCellSpacing)
        && ReadFixed(m_in, table.m_szAlign) && m_in.Skip(2);
    CMainCanvasProperty& main = layout.m_main;
    // The canvas starts with a full area record, read through its base class; its own columns,
    // rows and alignment follow, making 560 + 4 + 4 + 10 + 2 = 580 bytes.
    ok = ok && ReadArea(main) && ReadField(m_in, main.m_nCols) && ReadField(m_in, main.m_nRows)
        && ReadFixed(m_in, main.m_szCanvasAlign) && m_in.Skip(2);
    if (!ok)
        return Result::Truncated;
    m_staging.layout.AssignBase(layout);
    return Result::Ok;
}

std::unique_ptr<CSiteFolder> LegacyAlbumReader::ReadLegacyFolder()
{
    auto folder = std::make_unique<CSiteFolder>();
    int32_t linkCount = 0;
    if (!ReadField(m_in, folder->m_nDepth) || !m_in.ReadI32(linkCount))
        return nullptr;
    // The id is the folder's place in the list, which holds only if the caller stores each folder
    // before reading the next: with two stored, this one gets 2.
    folder->m_nId = static_cast<int>(m_staging.folders.size()); // the binary file holds no ids
    if (!m_in.ReadCountedText(folder->m_strCaption) || !m_in.ReadCountedText(folder->m_strDesc))
        return nullptr;
    for (int32_t i = 0; i < linkCount; ++i) {
        auto link = std::make_unique<CSiteLink>();
        // One unreadable link discards the whole folder, including the links already read.
        if (!ReadField(m_in, link->m_nId) || !m_in.ReadCountedText(link->m_strCaption)
            || !m_in.ReadCountedText(link->m_strDesc) || !m_in.ReadCountedText(link->m_strUrl))
            return nullptr;
        constexpr std::string_view kFileScheme = "FILE://";
        if (link->m_strUrl.size() >= kFileScheme.size()
            && albumfile::EqualsNoCase(std::string_view(link->m_strUrl).substr(0, kFileScheme.size()), kFileScheme))
            link->m_strUrl.erase(0, kFileScheme.size());
        folder->m_links.push_back(std::move(link));
    }
    // The count of the links actually read: a negative count in the file is never kept.
    folder->m_nLinkCount = static_cast<int>(folder->m_links.size());
    return folder;
}

bool LegacyAlbumReader::ReadLegacyTree()
{
    std::unique_ptr<CSiteFolder> folder = ReadLegacyFolder();
    if (!folder)
        return false;
    do {
        // Store before reading on, since the next folder's id comes from the size of this list. A
        // null folder ends the loop, both at the end of the data and at a record cut short.
        m_staging.folders.push_back(std::move(folder));
        folder = ReadLegacyFolder();
    } while (folder);
    return true;
}
