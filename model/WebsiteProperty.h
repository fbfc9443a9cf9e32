// The album-wide settings of the generated pages: general settings, background and colours,
// margins, character set, header, footer and meta variables. The program has one instance,
// theWebsiteProperty, reset in place by New and Open and edited in place by the property sheet;
// it is never replaced. Used on the user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FixedText.h"
#include "platform/WinConstants.h"
#include "model/MetaVariable.h"

// The general fields that the binary album files of versions 1 and 2 stored.
class CGeneralPropertyBase {
public:
    CGeneralPropertyBase() { Reset(); }
    CGeneralPropertyBase(const CGeneralPropertyBase&) = default;
    CGeneralPropertyBase& operator=(const CGeneralPropertyBase&) = default;
    virtual ~CGeneralPropertyBase() = default;
    bool operator==(const CGeneralPropertyBase&) const = default;

    void Reset();

    FixedText<255> m_szLocation;    // "gen.location": export folder
    FixedText<255> m_szTitle;       // "gen.title"
    FixedText<255> m_szBgSoundPath; // "gen.bgsndpath": empty = no sound
    int m_nBgSoundLoop = -1;        // "gen.bgsndloop": -1 = forever
    int m_bCopyFilesAuto = 1;       // "gen.cpyfileauto"
};

class CGeneralProperty : public CGeneralPropertyBase {
public:
    CGeneralProperty() { Reset(); }
    CGeneralProperty(const CGeneralProperty&) = default;
    CGeneralProperty& operator=(const CGeneralProperty&) = default;
    bool operator==(const CGeneralProperty&) const = default;

    void Reset();
    // Takes the five base fields; the convert switch keeps its value.
    void AssignBase(const CGeneralPropertyBase& from);

    int m_bConvertImages = 1; // "gen.cntimg"
};

class CBackgroundProperty {
public:
    CBackgroundProperty() { Reset(); }
    CBackgroundProperty(const CBackgroundProperty&) = default;
    CBackgroundProperty& operator=(const CBackgroundProperty&) = default;
    virtual ~CBackgroundProperty() = default;
    bool operator==(const CBackgroundProperty&) const = default;

    void Reset();

    int m_bCustom = 0;                         // "bggnd.custom"
    int m_bBgImage = 0;                        // "bggnd.bgimg"
    int m_bWatermark = 0;                      // "bggnd.watermark"
    FixedText<256> m_szBgImagePath;            // "bggnd.bgimgpath"
    int m_bDefaultColors = 1;                  // "bggnd.defcolor"
    COLORREF m_clrBackground = 0xFFFFFF;       // "bggnd.bgcolor"
    COLORREF m_clrText = 0xB44619;             // "bggnd.txtcolor"
    COLORREF m_clrLink = 0xFF0000;             // "bggnd.hlnkcolor"
    COLORREF m_clrActiveLink = 0x0000FF;       // "bggnd.alnkcolor"
    COLORREF m_clrVisitedLink = 0x808000;      // "bggnd.vlnkcolor"
};

class CMarginProperty {
public:
    CMarginProperty() { Reset(); }
    CMarginProperty(const CMarginProperty&) = default;
    CMarginProperty& operator=(const CMarginProperty&) = default;
    virtual ~CMarginProperty() = default;
    bool operator==(const CMarginProperty&) const = default;

    void Reset();

    int m_bUseTopMargin = 0;  // "margin.usetopmargin"
    int m_bUseLeftMargin = 0; // "margin.useleftmargin"
    int m_nTopMargin = 0;     // "margin.topmargin"
    int m_nLeftMargin = 0;    // "margin.leftmargin"
};

class CLanguageProperty {
public:
    CLanguageProperty() { Reset(); }
    bool operator==(const CLanguageProperty&) const = default;

    void Reset();

    FixedText<255> m_szLanguage; // only the binary album files carry it; nothing reads it
    FixedText<255> m_szCharset;  // "lan.save": charset of the saved pages
};

class CWebsiteProperty {
public:
    // The defaults with the "GENERATOR" meta entry.
    CWebsiteProperty();
    CWebsiteProperty(const CWebsiteProperty&) = delete;
    CWebsiteProperty& operator=(const CWebsiteProperty&) = delete;
    virtual ~CWebsiteProperty() = default;

    // Every default back; with addGenerator one meta entry GENERATOR = "!Zentavi" (a user
    // variable), else no meta entries at all (an opened album brings its own).
    void Reset(bool addGenerator);

    // Field by field, meta entries by value and in order.
    bool operator==(const CWebsiteProperty& other) const;
    // Takes every field of other; the meta entries are copied, never shared, so the copy can
    // serve as a snapshot to go back to.
    void CopyFrom(const CWebsiteProperty& other);

    CGeneralProperty m_general;
    CBackgroundProperty m_background;
    CMarginProperty m_margins;
    CLanguageProperty m_language;
    std::string m_strHeader; // "header.str"
    std::string m_strFooter; // "footer.str"
    std::vector<std::unique_ptr<CMetaVariable>> m_metas; // one "meta" section each
};

extern CWebsiteProperty theWebsiteProperty;
