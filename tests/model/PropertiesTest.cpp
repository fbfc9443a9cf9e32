// Website, layout and environment records: defaults, resets, AssignBase, the sheet-page mapping.
#include <string>

#include <gtest/gtest.h>

#include "model/EnvSetting.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"

namespace {

// Checks the starting values of the website, layout and environment records field by field, then
// edits records and checks that Reset brings those values back. Equality with a newly built record
// serves as the broader check after a reset, while AssignBase is tested for what it copies and
// what it leaves alone. The layout tests share two helpers, one for a single area and one for the
// whole record. The tests work on local records except the last, which reads the three globals.
TEST(WebsiteProperty, FreshRecordHoldsTheDefaultsAndEqualsAResetOne)
{
    CWebsiteProperty p;
    EXPECT_TRUE(p.m_general.m_szLocation.empty() && p.m_general.m_szTitle.empty() && p.m_general.m_szBgSoundPath.empty());
    EXPECT_EQ(p.m_general.m_nBgSoundLoop, -1);
    EXPECT_EQ(p.m_general.m_bCopyFilesAuto, 1);
    EXPECT_EQ(p.m_general.m_bConvertImages, 1);
    const auto& bg = p.m_background;
    // Summing flags checks several in one line; with values of 0 or 1 the sum is 0 only when each
    // of them is off.
    EXPECT_EQ(bg.m_bCustom + bg.m_bBgImage + bg.m_bWatermark, 0);
    EXPECT_TRUE(bg.m_szBgImagePath.empty());
    EXPECT_EQ(bg.m_bDefaultColors, 1);
    EXPECT_EQ(bg.m_clrBackground, 0xFFFFFFu);
    EXPECT_EQ(bg.m_clrText, 0xB44619u);
    EXPECT_EQ(bg.m_clrLink, 0xFF0000u);
    EXPECT_EQ(bg.m_clrActiveLink, 0x0000FFu);
    EXPECT_EQ(bg.m_clrVisitedLink, 0x808000u);
    EXPECT_EQ(p.m_margins.m_bUseTopMargin + p.m_margins.m_bUseLeftMargin + p.m_margins.m_nTopMargin + p.m_margins.m_nLeftMargin, 0);
    EXPECT_TRUE(p.m_language.m_szLanguage.empty() && p.m_language.m_szCharset.empty());
    EXPECT_TRUE(p.m_strHeader.empty() && p.m_strFooter.empty());
    // A fresh record is not empty: it already holds the generator entry. The size is asserted
    // because the next lines index the first element.
    ASSERT_EQ(p.m_metas.size(), 1u);
    EXPECT_EQ(p.m_metas[0]->m_szName, "GENERATOR");
    EXPECT_EQ(p.m_metas[0]->m_szValue, "!Zentavi");
    EXPECT_EQ(p.m_metas[0]->m_bSystem, 0);

    // Change every group, then a reset with the generator gives the fresh record back.
    CWebsiteProperty edited;
    edited.m_general.m_szTitle = "Trip";
    edited.m_general.m_bConvertImages = 0;
    edited.m_background.m_clrText = 0;
    edited.m_margins.m_nLeftMargin = 4;
    edited.m_language.m_szCharset = "utf-8";
    edited.m_strFooter = "f";
    // Makes two entries, so the reset has to remove one as well as restore the plain fields.
    edited.m_metas.push_back(std::make_unique<CMetaVariable>());
    // Shows that the comparison notices the edits; without this the equality after the reset would
    // prove little.
    EXPECT_FALSE(edited == p);
    edited.Reset(true);
    // The two records own separate meta objects, so equality has to compare the entries' contents
    // and not their pointers.
    EXPECT_TRUE(edited == p);
}

// The argument decides whether the generator entry is put back. Three entries become one with
// true, and none with false; in both cases the old entries are dropped.
TEST(WebsiteProperty, ResetReplacesMetaEntries)
{
    CWebsiteProperty p;
    for (int i = 0; i < 2; ++i)
        p.m_metas.push_back(std::make_unique<CMetaVariable>());
    ASSERT_EQ(p.m_metas.size(), 3u);
    p.Reset(true);
    ASSERT_EQ(p.m_metas.size(), 1u);
    EXPECT_EQ(p.m_metas[0]->m_szName, "GENERATOR");
    p.Reset(false);
    EXPECT_TRUE(p.m_metas.empty());
}

TEST(WebsiteProperty, AssignBaseKeepsTheConvertSwitch)
{
    CGeneralPropertyBase base;
    base.m_szLocation = "/home/u/Web";
    base.m_szTitle = "Trip";
    base.m_szBgSoundPath = "a.mid";
    base.m_nBgSoundLoop = 3;
    base.m_bCopyFilesAuto = 0;
    CGeneralProperty gen;
    // Set away from its default of 1, so an AssignBase that reset the switch would be noticed.
    gen.m_bConvertImages = 0;
    gen.AssignBase(base);
    EXPECT_EQ(gen.m_szLocation, "/home/u/Web");
    EXPECT_EQ(gen.m_szTitle, "Trip");
    EXPECT_EQ(gen.m_szBgSoundPath, "a.mid");
    EXPECT_EQ(gen.m_nBgSoundLoop, 3);
    EXPECT_EQ(gen.m_bCopyFilesAuto, 0);
    EXPECT_EQ(gen.m_bConvertImages, 0);
}

// The fields cut on assignment and raise no error. Limits are counted in bytes and differ by
// field: 254 for the title, 512 for a meta value.
TEST(WebsiteProperty, LongTextsAreCutToTheFieldWidth)
{
    CWebsiteProperty p;
    p.m_general.m_szTitle = std::string(300, 'x');
    EXPECT_EQ(p.m_general.m_szTitle.size(), 254u);
    // A two-byte character that would straddle the limit is dropped whole.
    p.m_general.m_szTitle = std::string(253, 'x') + "\xC3\xA9";
    // The input is 253 + 2 = 255 bytes. A plain cut at 254 would keep the first byte of the last
    // character and leave invalid UTF-8, so the result is one byte shorter than the limit.
    EXPECT_EQ(p.m_general.m_szTitle.size(), 253u);
    auto meta = std::make_unique<CMetaVariable>();
    meta->m_szValue = std::string(600, 'v');
    EXPECT_EQ(meta->m_szValue.size(), 512u);
}

// The alignment is a parameter because it is the one default here that differs between areas.
void ExpectResetArea(const CAreaProperty& a, const char* align, const char* what)
{
    // Adds the area's name to failure messages, which would otherwise point at the same lines for
    // all nine areas.
    SCOPED_TRACE(what);
    EXPECT_EQ(a.m_szAlign, align);
    EXPECT_TRUE(a.m_szBgImage.empty());
    EXPECT_EQ(a.m_clrBackground, COLOR_NONE);
    EXPECT_EQ(a.m_font.m_szFaceName, "Arial");
    EXPECT_EQ(a.m_font.m_nSize, 20);
    EXPECT_EQ(a.m_font.m_bBold + a.m_font.m_bItalic + a.m_font.m_bUnderline + a.m_font.m_bStrikeOut, 0);
    EXPECT_EQ(a.m_font.m_clrColor, COLOR_NONE);
}

// Used on a newly built record and again after Reset, so both have to arrive at the same values.
void ExpectResetLayout(const CLayoutProperty& p)
{
    EXPECT_EQ(p.m_nLayoutType, 0);
    ExpectResetArea(p.m_head, "", "head");
    ExpectResetArea(p.m_top, "Center", "top");
    ExpectResetArea(p.m_history, "", "history");
    ExpectResetArea(p.m_next, "", "next");
    ExpectResetArea(p.m_index, "Right", "index");
    ExpectResetArea(p.m_footer, "", "footer");
    ExpectResetArea(p.m_image, "Center", "image");
    ExpectResetArea(p.m_imageNavi, "Center", "imageNavi");
    ExpectResetArea(p.m_main, "", "main"); // the inherited alignment has no key and stays empty
    EXPECT_EQ(p.m_main.m_nCols, 3);
    EXPECT_EQ(p.m_main.m_nRows, 3);
    EXPECT_EQ(p.m_main.m_szCanvasAlign, "center");
    EXPECT_EQ(p.m_table.m_clrBorder, COLOR_NONE);
    EXPECT_EQ(p.m_table.m_nBorderWidth, 0);
    EXPECT_EQ(p.m_table.m_clrLine, COLOR_NONE);
    EXPECT_EQ(p.m_table.m_nReserved, 0);
    EXPECT_EQ(p.m_table.m_nCellPadding, 0);
    EXPECT_EQ(p.m_table.m_nCellSpacing, 0);
    EXPECT_EQ(p.m_table.m_szAlign, "center");
}

TEST(LayoutProperty, DefaultsAndResetAfterEdits)
{
    CLayoutProperty p;
    ExpectResetLayout(p);

    p.m_table.m_nCellPadding = 5;
    p.m_nLayoutType = 2;
    p.m_main.m_szCanvasAlign = "left";
    p.m_imageNavi.m_font.m_bBold = 1;
    p.m_history.m_szAlign = "left";
    p.Reset();
    ExpectResetLayout(p);
    // Also covers any compared field that the helper does not list.
    EXPECT_TRUE(p == CLayoutProperty());
}

// AssignBase copies the base's areas, main grid and table but must not disturb m_image and
// m_imageNavi. The first is given a font beforehand so that its survival can be seen; the second
// must still have its default alignment.
TEST(LayoutProperty, AssignBaseLeavesThePictureAreas)
{
    CLayoutPropertyBase base;
    base.m_head.m_font.m_szFaceName = "Verdana";
    base.m_main.m_nCols = 5;
    base.m_table.m_nCellSpacing = 2;
    CLayoutProperty p;
    p.m_image.m_font.m_szFaceName = "Courier";
    p.AssignBase(base);
    EXPECT_EQ(p.m_head.m_font.m_szFaceName, "Verdana");
    EXPECT_EQ(p.m_main.m_nCols, 5);
    EXPECT_EQ(p.m_table.m_nCellSpacing, 2);
    EXPECT_EQ(p.m_image.m_font.m_szFaceName, "Courier");
    EXPECT_EQ(p.m_imageNavi.m_szAlign, "Center");
}

TEST(LayoutProperty, AreaByIndexFollowsTheSheetPages)
{
    CLayoutProperty p;
    // Pages 2 and 3 are next and then history, the reverse of the order in the reset helper above.
    // The main area has no page here. Addresses are compared, so AreaByIndex must return the
    // record's own member and not a copy.
    const CAreaProperty* expected[] = {&p.m_head,  &p.m_top,    &p.m_next,  &p.m_history,
                                       &p.m_index, &p.m_footer, &p.m_image, &p.m_imageNavi};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.AreaByIndex(i), expected[i]) << "page " << i;
    // Both ends are checked: an index outside 0 to 7 gives null, which callers must expect.
    EXPECT_EQ(p.AreaByIndex(-1), nullptr);
    EXPECT_EQ(p.AreaByIndex(8), nullptr);
}

TEST(EnvSetting, DefaultsSetAndTheExportLimitRule)
{
    const CEnvSetting fresh;
    EXPECT_EQ(fresh.m_bFileNameAsLinkText, 1);
    EXPECT_EQ(fresh.m_nExportMaxX, 0);
    EXPECT_EQ(fresh.m_nExportMaxY, 0);
    EXPECT_EQ(fresh.m_nThumbMaxX, 150);
    EXPECT_EQ(fresh.m_nThumbMaxY, 150);

    CEnvSetting values;
    values.m_bFileNameAsLinkText = 0;
    values.m_nExportMaxX = 800;
    values.m_nExportMaxY = 0;
    values.m_nThumbMaxX = 90;
    CEnvSetting env;
    env.Set(values);
    EXPECT_TRUE(env == values);
    // 800 by 0 is no limit, because both sides must be above zero. With 600 as the height it
    // becomes one, and a negative width turns it off again.
    EXPECT_FALSE(env.HasExportLimit());
    env.m_nExportMaxY = 600;
    EXPECT_TRUE(env.HasExportLimit());
    env.m_nExportMaxX = -800; // a hand-edited store
    EXPECT_FALSE(env.HasExportLimit());
    // Reset also clears the negative width, since the record must equal a fresh one afterwards.
    env.Reset();
    EXPECT_TRUE(env == fresh);
}

// These objects are shared by the whole program, so a test that edits them and runs earlier would
// make this one fail.
TEST(Globals, StartWithTheirDefaults)
{
    // Nothing in this test program touches the globals before this test.
    EXPECT_TRUE(theEnvSetting == CEnvSetting());
    EXPECT_TRUE(theWebsiteProperty == CWebsiteProperty());
    EXPECT_TRUE(theLayoutProperty == CLayoutProperty());
}

} // namespace
