#include "controls/MenuXPItemData.h"

CMenuXPItemData::CMenuXPItemData(QObject* parent) : QAction(parent) {}

CMenuXPTextItemData::CMenuXPTextItemData(unsigned id, const QString& text, const QPixmap& icon, QObject* parent)
    : CMenuXPItemData(parent)
{
    m_nID = id;
    m_strText = text;
    m_icon = icon;
    // The action text carries the mnemonic and the shortcut after the tab, as the menu expects.
    setText(text);
}

CMenuXPSeparatorData::CMenuXPSeparatorData(QObject* parent) : CMenuXPItemData(parent)
{
    m_bSeparator = true;
    setSeparator(true);
}

CMenuXPTitleItemData::CMenuXPTitleItemData(const QString& text, unsigned id, QObject* parent)
    : CMenuXPItemData(parent)
{
    m_nID = id;
    m_bTitle = true;
    m_strText = text;
    m_nSize = kTitleSize;
}
