// How every generated page is laid out: eight styled areas, the page table and the main canvas
// (the grid of a folder's links). The program has one instance, theLayoutProperty, reset in
// place by New and Open and edited in place by the layout sheet; it is never replaced. Used on
// the user-interface thread.
#pragma once

#include "platform/FixedText.h"
#include "platform/WinConstants.h"

class CFontProperty {
public:
    CFontProperty() { Reset(); }
    CFontProperty(const CFontProperty&) = default;
    CFontProperty& operator=(const CFontProperty&) = default;
    virtual ~CFontProperty() = default;
    bool operator==(const CFontProperty&) const = default;

    void Reset();

    FixedText<256> m_szFaceName;     // ".font.name"
    int m_nSize = 20;                // ".font.size": tenths of a point
    int m_bBold = 0;                 // ".font.b"
    int m_bItalic = 0;               // ".font.i"
    int m_bUnderline = 0;            // ".font.u"
    int m_bStrikeOut = 0;            // ".font.s"
    COLORREF m_clrColor = COLOR_NONE; // ".font.clr": none = the page's default
};

class CAreaProperty {
public:
    CAreaProperty() { Reset(); }
    CAreaProperty(const CAreaProperty&) = default;
    CAreaProperty& operator=(const CAreaProperty&) = default;
    virtual ~CAreaProperty() = default;
    bool operator==(const CAreaProperty&) const = default;

    void Reset();

    FixedText<10> m_szAlign;               // ".align"
    FixedText<256> m_szBgImage;            // ".bgimg"
    COLORREF m_clrBackground = COLOR_NONE; // ".bgclr"
    CFontProperty m_font;                  // ".font.*"
};

// The largest number of rows or columns of a grid (the main canvas's or a folder's) the editor sets.
constexpr int kGridLimit = 100;

class CMainCanvasProperty : public CAreaProperty {
public:
    CMainCanvasProperty() { Reset(); }
    CMainCanvasProperty(const CMainCanvasProperty&) = default;
    CMainCanvasProperty& operator=(const CMainCanvasProperty&) = default;
    bool operator==(const CMainCanvasProperty&) const = default;

    void Reset();

    int m_nCols = 3;               // "main.cols"
    int m_nRows = 3;               // "main.rows"
    FixedText<10> m_szCanvasAlign; // "main.align" (the inherited m_szAlign has no key and stays empty)
};

class CTableProperty {
public:
    CTableProperty() { Reset(); }
    CTableProperty(const CTableProperty&) = default;
    CTableProperty& operator=(const CTableProperty&) = default;
    virtual ~CTableProperty() = default;
    bool operator==(const CTableProperty&) const = default;

    void Reset();

    COLORREF m_clrBorder = COLOR_NONE; // "table.borderclr"
    int m_nBorderWidth = 0;            // "table.borderwidth"
    COLORREF m_clrLine = COLOR_NONE;   // "table.lineclr"
    int m_nReserved = 0;               // no key
    int m_nCellPadding = 0;            // "table.cellpadding"
    int m_nCellSpacing = 0;            // "table.cellspacing"
    FixedText<10> m_szAlign;           // no key
};

// The layout fields that the binary album files of versions 1 and 2 stored.
class CLayoutPropertyBase {
public:
    CLayoutPropertyBase() { Reset(); }
    CLayoutPropertyBase(const CLayoutPropertyBase&) = default;
    CLayoutPropertyBase& operator=(const CLayoutPropertyBase&) = default;
    virtual ~CLayoutPropertyBase() = default;
    bool operator==(const CLayoutPropertyBase&) const = default;

    void Reset();

    int m_nLayoutType = 0;  // "layouttype"
    CAreaProperty m_head;    // "head"
    CAreaProperty m_top;     // "top"
    CAreaProperty m_history; // "history"
    CAreaProperty m_next;    // "next"
    CAreaProperty m_index;   // "idx"
    CAreaProperty m_footer;  // "footer"
    CTableProperty m_table;  // "table"
    CMainCanvasProperty m_main; // "main"
};

// Page index of an area in the layout sheet. Next comes before history here, unlike the record.
enum LayoutArea : int {
    AREA_HEAD = 0,
    AREA_TOP = 1,
    AREA_NEXT = 2,
    AREA_HISTORY = 3,
    AREA_INDEX = 4,
    AREA_FOOTER = 5,
    AREA_IMAGE = 6,
    AREA_IMAGE_NAVI = 7,
};

class CLayoutProperty : public CLayoutPropertyBase {
public:
    CLayoutProperty() { Reset(); }
    CLayoutProperty(const CLayoutProperty&) = default;
    CLayoutProperty& operator=(const CLayoutProperty&) = default;
    bool operator==(const CLayoutProperty&) const = default;

    void Reset();
    // Takes the layout type, the six bars, the table and the main canvas; the picture and
    // picture navigator areas keep their values.
    void AssignBase(const CLayoutPropertyBase& from);

    // The area of a sheet page index; null outside 0..7.
    CAreaProperty* AreaByIndex(int area);
    const CAreaProperty* AreaByIndex(int area) const;

    CAreaProperty m_image;     // "img"
    CAreaProperty m_imageNavi; // "imgnavi"
};

extern CLayoutProperty theLayoutProperty;
