/*
 * Gives the page settings their defaults, copies them and compares them, group by group. The
 * constructors run the same Reset functions that later restore the defaults, so a new object and a
 * reset one agree. Meta entries are held through owning pointers and are therefore copied and
 * compared by value.
 */
#include "model/WebsiteProperty.h"

#include <algorithm>

CWebsiteProperty theWebsiteProperty;

void CGeneralPropertyBase::Reset()
{
    m_szLocation.clear();
    m_szTitle.clear();
    m_szBgSoundPath.clear();
    m_nBgSoundLoop = -1;
    m_bCopyFilesAuto = 1;
}

void CGeneralProperty::Reset()
{
    // Reset is not virtual, so the base fields need this explicit call, and a Reset through a base
    // reference would leave the convert switch alone.
    CGeneralPropertyBase::Reset();
    m_bConvertImages = 1;
}

void CGeneralProperty::AssignBase(const CGeneralPropertyBase& from)
{
    CGeneralPropertyBase::operator=(from);
}

void CBackgroundProperty::Reset()
{
    m_bCustom = 0;
    m_bBgImage = 0;
    m_bWatermark = 0;
    m_szBgImagePath.clear();
    m_bDefaultColors = 1;
    m_clrBackground = 0xFFFFFF;
    m_clrText = 0xB44619;
    // A COLORREF keeps blue in its high byte and red in its low one, so this is blue and the
    // active link is red.
    m_clrLink = 0xFF0000;
    m_clrActiveLink = 0x0000FF;
    m_clrVisitedLink = 0x808000;
}

void CMarginProperty::Reset()
{
    m_bUseTopMargin = 0;
    m_bUseLeftMargin = 0;
    m_nTopMargin = 0;
    m_nLeftMargin = 0;
}

void CLanguageProperty::Reset()
{
    m_szLanguage.clear();
    m_szCharset.clear();
}

CWebsiteProperty::CWebsiteProperty()
{
    Reset(true);
}

void CWebsiteProperty::Reset(bool addGenerator)
{
    m_strHeader.clear();
    m_strFooter.clear();
    m_general.Reset();
    m_background.Reset();
    m_margins.Reset();
    m_language.Reset();
    m_metas.clear();
    if (addGenerator) {
        auto meta = std::make_unique<CMetaVariable>();
        meta->m_szName = "GENERATOR";
        meta->m_szValue = "!Zentavi";
        meta->m_bSystem = 0;
        m_metas.push_back(std::move(meta));
    }
}

void CWebsiteProperty::CopyFrom(const CWebsiteProperty& other)
{
    // Without this test, clearing m_metas below would empty the source before it is copied.
    if (&other == this)
        return;
    m_general = other.m_general;
    m_background = other.m_background;
    m_margins = other.m_margins;
    m_language = other.m_language;
    m_strHeader = other.m_strHeader;
    m_strFooter = other.m_strFooter;
    m_metas.clear();
    for (const auto& meta : other.m_metas)
        m_metas.push_back(std::make_unique<CMetaVariable>(*meta));
}

bool CWebsiteProperty::operator==(const CWebsiteProperty& other) const
{
    // The four-iterator comparison also fails on lists of different length. Entries must not be
    // null, as both sides are dereferenced.
    return m_general == other.m_general && m_background == other.m_background && m_margins == other.m_margins
        && m_language == other.m_language && m_strHeader == other.m_strHeader && m_strFooter == other.m_strFooter
        && std::equal(m_metas.begin(), m_metas.end(), other.m_metas.begin(), other.m_metas.end(),
                      [](const auto& a, const auto& b) { return *a == *b; });
}
