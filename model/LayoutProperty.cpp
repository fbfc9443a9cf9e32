/*
 * Sets the starting values of the page layout and finds an area by its sheet page index. A reset
 * runs downwards: the whole layout resets its base, the base resets its areas, table and canvas,
 * and each area resets its font. Reset is not virtual, so a call through a base type resets only
 * that base's part.
 */
#include "model/LayoutProperty.h"

CLayoutProperty theLayoutProperty;

void CFontProperty::Reset()
{
    m_szFaceName = "Arial";
    m_nSize = 20;
    m_bBold = 0;
    m_bItalic = 0;
    m_bUnderline = 0;
    m_bStrikeOut = 0;
    m_clrColor = COLOR_NONE;
}

void CAreaProperty::Reset()
{
    m_szAlign.clear();
    m_szBgImage.clear();
    m_clrBackground = COLOR_NONE;
    m_font.Reset();
}

void CMainCanvasProperty::Reset()
{
    m_szCanvasAlign = "center";
    m_nCols = 3;
    m_nRows = 3;
    CAreaProperty::Reset();
}

void CTableProperty::Reset()
{
    m_szAlign = "center";
    m_clrBorder = COLOR_NONE;
    m_clrLine = COLOR_NONE;
    m_nBorderWidth = 0;
    m_nReserved = 0;
    m_nCellPadding = 0;
    m_nCellSpacing = 0;
}

void CLayoutPropertyBase::Reset()
{
    m_nLayoutType = 0;
    m_head.Reset();
    m_top.Reset();
    m_history.Reset();
    m_next.Reset();
    m_index.Reset();
    m_footer.Reset();
    // Set after the area resets, which clear the alignment; placed before them, both values would
    // be lost.
    m_top.m_szAlign = "Center";
    m_index.m_szAlign = "Right";
    m_table.Reset();
    m_main.Reset();
}

void CLayoutProperty::Reset()
{
    CLayoutPropertyBase::Reset();
    m_image.Reset();
    m_imageNavi.Reset();
    m_image.m_szAlign = "Center";
    m_imageNavi.m_szAlign = "Center";
}

void CLayoutProperty::AssignBase(const CLayoutPropertyBase& from)
{
    CLayoutPropertyBase::operator=(from);
}

CAreaProperty* CLayoutProperty::AreaByIndex(int area)
{
    // Forwards to the const overload so that one switch serves both; dropping const is allowed
    // because the object itself is not const here.
    return const_cast<CAreaProperty*>(static_cast<const CLayoutProperty*>(this)->AreaByIndex(area));
}

const CAreaProperty* CLayoutProperty::AreaByIndex(int area) const
{
    switch (area) {
    case AREA_HEAD: return &m_head;
    case AREA_TOP: return &m_top;
    case AREA_NEXT: return &m_next;
    case AREA_HISTORY: return &m_history;
    case AREA_INDEX: return &m_index;
    case AREA_FOOTER: return &m_footer;
    case AREA_IMAGE: return &m_image;
    case AREA_IMAGE_NAVI: return &m_imageNavi;
    default: return nullptr;
    }
}
