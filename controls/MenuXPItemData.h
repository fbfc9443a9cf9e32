// One item of an XP-style menu: a text item (command id, label with an optional tab and
// shortcut text, icon, icon size), a separator, or the vertical title bar. The menu owns its
// items (Qt parent); GUI thread only.
#pragma once

#include <cstdint>

#include <QAction>
#include <QPixmap>
#include <QString>

constexpr std::uint32_t MENUXP_ITEM_SIGNATURE = 0x0505A0A0;

class CMenuXPItemData : public QAction {
    Q_OBJECT

public:
    CMenuXPItemData(QObject* parent = nullptr);

    bool IsValid() const { return m_dwSignature == MENUXP_ITEM_SIGNATURE; }

    std::uint32_t m_dwSignature = MENUXP_ITEM_SIGNATURE;
    unsigned m_nID = 0;
    bool m_bSeparator = false;
    bool m_bTitle = false;
    QString m_strText;
    QPixmap m_icon;
    int m_nSize = 16;

    static constexpr int kItemSize = 16;
    static constexpr int kTitleSize = 21;
};

// A text item: the callers fill id, text and icon.
class CMenuXPTextItemData : public CMenuXPItemData {
    Q_OBJECT

public:
    CMenuXPTextItemData(unsigned id, const QString& text, const QPixmap& icon = QPixmap(),
                        QObject* parent = nullptr);
};

class CMenuXPSeparatorData : public CMenuXPItemData {
    Q_OBJECT

public:
    explicit CMenuXPSeparatorData(QObject* parent = nullptr);
};

// The vertical title bar at the menu's left, the height of the whole menu.
class CMenuXPTitleItemData : public CMenuXPItemData {
    Q_OBJECT

public:
    explicit CMenuXPTitleItemData(const QString& text, unsigned id = 0, QObject* parent = nullptr);
};
