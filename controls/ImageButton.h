// A flat push button that paints itself: one or two icons (the first while hovered or pressed),
// optional word-wrapped text, an edge only while hovered or pressed, six colours, a tool tip, a
// transparent look and a check-box mode. Shared by the editor's dialogs and the viewer.
// Owned by its parent widget; GUI thread only.
#pragma once

#include <array>
#include <string>

#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include "platform/WinConstants.h"

class QIcon;
class QPainter;

// Colour slots.
enum ImageButtonColor {
    IBC_BK_HOVER = 0,
    IBC_FG_HOVER = 1,
    IBC_BK_NORMAL = 2,
    IBC_FG_NORMAL = 3,
    IBC_BK_FOCUS = 4,
    IBC_FG_FOCUS = 5,  // kept, never drawn with
    IBC_COUNT = 6,
};

// Result codes.
enum ImageButtonResult {
    IB_OK = 0,
    IB_INVALID_RESOURCE = 1,
    IB_INVALID_INDEX = 3,
    IB_BAD_PARAM = 5,
};

class CImageButton : public QPushButton {
    Q_OBJECT

public:
    // checkBox fixes the check-box mode for the button's life (the template's check-box types).
    explicit CImageButton(QWidget* parent = nullptr, bool checkBox = false);
    ~CImageButton() override;

    // Icons by resource number of the current resource module; second 0 means none.
    int SetIcons(int firstId, int secondId);
    int SetIconHandles(const QIcon& first, const QIcon& second);

    int SetCheck(int state, bool repaint = true);
    int GetCheck() const;
    bool IsCheckBox() const { return m_bCheckBox; }

    int SetDefaultColors(bool repaint = true);
    int ShiftColor(int index, int offset, bool repaint = true);
    COLORREF GetColor(int index) const;

    int SetHoverBorder(bool on, bool repaint = true);
    void SetToolTip(const std::string& text, bool activate = true);
    void SetTransparent(bool repaint = true);
    void CancelHover();

    // Room for the icon and the text side by side as they are drawn, so that a translated text
    // is never cut.
    QSize sizeHint() const override;

    bool IsHovering() const { return m_bHovering; }
    bool IsTransparent() const { return m_bTransparent; }
    // The tool tip as it is shown (wrapped to the tip width), empty when inactive or unset.
    QString ToolTipShown() const;

    static constexpr int kImageOriginX = 3;
    static constexpr int kTextMargin = 6;
    static constexpr int kToolTipMaxWidth = 400;

    // Pure rules of the drawing, kept apart for their tests.
    // Moves the colour's three channels by one common amount; IB_BAD_PARAM / IB_INVALID_INDEX
    // reject the arguments as the button's ShiftColor does.
    static int ShiftColorTable(std::array<COLORREF, IBC_COUNT>& colors, int index, int offset);
    // The icon's rectangle; with text, the text rectangle's left edge moves past the icon.
    static QRect PrepareImageRect(bool hasText, const QRect& item, QRect& text, bool pressed,
                                  bool checkBox, int iconWidth, int iconHeight);
    // 0 for the first icon, 1 for the second.
    static int ChooseIcon(bool checkBox, bool pressed, bool hovering, bool hasSecond);
    // Word-wraps plain text to lines no wider than maxWidth pixels in the given font.
    static QString WrapText(const QString& text, const QFont& font, int maxWidth);

protected:
    virtual int DrawBackground(QPainter& painter, const QRect& rect);
    virtual int DrawBorder(QPainter& painter, const QRect& rect);
    void DrawItem(QPainter& painter);
    bool IsPressedLook() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct IconRecord {
        QPixmap pixmap;
        int width = 0;
        int height = 0;
    };

    void FreeImages();
    void UpdateHover(const QPoint& globalPos, Qt::MouseButtons buttons);
    void MoveFocusOnDisable();
    void DrawIconImage(QPainter& painter, const QRect& item, QRect& text, bool hasText);

    bool m_bHovering = false;
    bool m_bTransparent = false;
    bool m_bCheckBox = false;
    bool m_bHoverBorder = true;
    std::array<COLORREF, IBC_COUNT> m_colors{};
    std::array<COLORREF, 2> m_systemColors{};  // face and text when the colours were last reset
    QString m_toolTip;
    bool m_bToolTipActive = false;
    bool m_bFocusLostByDisable = false;
    std::array<IconRecord, 2> m_icons;
};
