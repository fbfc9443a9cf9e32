// The editor's owner-drawn popup menu in the XP look: flat or tiled background picture, an icon
// column (embossed icon when disabled, a drawn check mark), blue labels with right-aligned
// shortcut texts, etched separators and, in the File menu, a vertical gradient title bar with
// upward text. Items are CMenuXPItemData actions that the menu owns. Mnemonics are the menu's
// own key handling. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include <QMenu>
#include <QPixmap>

#include "controls/AccelKeyText.h"
#include "controls/MenuXPItemData.h"
#include "platform/WinConstants.h"

class QMenuBar;

class CMenuXP : public QMenu {
    Q_OBJECT

public:
    // Item flags of AppendItem.
    enum ItemFlag : unsigned {
        MF_ENABLED = 0x0,
        MF_GRAYED = 0x1,
        MF_CHECKED = 0x8,
    };

    explicit CMenuXP(QWidget* parent = nullptr);
    ~CMenuXP() override;

    // The menu takes the record. With an accelerator entry that has a shortcut text, the
    // record's text gets a tab and that text.
    void AppendItem(unsigned flags, CMenuXPItemData* record, const ACCEL* accel = nullptr);
    void AppendSeparator();
    // The title bar becomes a column of its own at the menu's left.
    void AppendTitleBar(CMenuXPTitleItemData* record);
    void SetTitleGradient(COLORREF first, COLORREF second);
    // A null pixmap removes the background picture.
    void SetBackgroundBitmap(const QPixmap& bitmap);
    // Removes every item, the title bar and the background picture.
    void DeleteItemData();

    // The item at a command id, or nullptr.
    CMenuXPItemData* FindItem(unsigned id) const;
    const CMenuXPTitleItemData* TitleItem() const { return m_title.get(); }
    const QFont& MenuFont() const { return m_menuFont; }
    void SetMenuFont(const QFont& font);

    // Keeps a menu bar in the window, where the menus draw themselves (a desktop's global menu
    // would draw them its own way).
    static void PrepareMenuBar(QMenuBar* bar);

    // The mnemonic rule of the owner-drawn items: 0 when no item's "&" letter is the character
    // (case ignored); one match: its position | (2 << 16) (run it); several: the first match
    // after the highlighted position (or the first match) | (3 << 16) (highlight it).
    static std::uint32_t HandleMenuChar(QChar character, const QMenu& menu);
    static constexpr std::uint32_t MNC_EXECUTE = 2;
    static constexpr std::uint32_t MNC_SELECT = 3;

    // Measuring, for the menu's layout and its tests.
    static QSize MeasureItem(const CMenuXPItemData& item, const QFont& menuFont);
    static constexpr int kSeparatorHeight = 13 / 2;  // half the check-mark height
    static constexpr int kSeparatorWidth = 38;
    static constexpr int kBackgroundTile = 253;
    // The pale band of the icon column at the left of the background picture: drawn only once,
    // in the first strip.
    static constexpr int kBackgroundBand = 26;

    // The icon mask of the embossed look: every pixel of the icon (drawn on white at the size)
    // that is not white.
    static QImage EmbossMask(const QPixmap& icon, const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void DrawItem(QPainter& painter, const CMenuXPItemData& item, const QRect& rect,
                          bool selected, bool disabled, bool checked, bool isDefault);
    virtual void DrawItemBackground(QPainter& painter, const QRect& rect, bool selected);
    virtual void DrawIcon(QPainter& painter, const QRect& rect, const QPixmap& icon, bool disabled);
    virtual void DrawTitleBar(QPainter& painter, const QRect& rect, const QPixmap& icon, const QString& text);
    virtual void DrawItemTextByState(QPainter& painter, const QRect& rect, const QString& text,
                                     bool selected, bool disabled, bool isDefault);
    virtual void DrawCheckMark(QPainter& painter, const QRect& rect);
    virtual void DrawItemText(QPainter& painter, const QRect& rect, const QString& text, COLORREF colour);
    static void DrawEmbossedIcon(QPainter& painter, const QPixmap& icon, const QRect& rect);

private:
    QFont m_menuFont;
    COLORREF m_clrBackground;
    COLORREF m_clrSelectedBar;
    COLORREF m_clrText = RGB(0, 0, 255);
    COLORREF m_clrSelectedText;
    COLORREF m_clrDisabledText;
    COLORREF m_clrTitleFirst = RGB(0, 0, 0xC0);
    COLORREF m_clrTitleSecond = RGB(0, 0, 0);
    QPixmap m_background;
    std::unique_ptr<CMenuXPTitleItemData> m_title;
};
