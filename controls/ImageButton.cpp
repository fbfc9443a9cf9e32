/*
 * A push button that paints its own background, border, icon and text from a colour table and up
 * to two icons. The setters store state and ask for a repaint; paintEvent hands over to DrawItem,
 * which reads that state together with the hover flag and the pressed look. Mouse events raise the
 * hover flag through UpdateHover, and CancelHover drops it on leaving, on loss of focus, on window
 * deactivation and on disabling. Losing the focus by being disabled is noted in focusOutEvent and
 * settled when the enabled change arrives.
 */
#include "controls/ImageButton.h"

#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include "controls/PlainToolTip.h"
#include "platform/Resources.h"
#include "platform/SystemColors.h"

namespace {

// Icons are taken at the platform's default icon size.
constexpr int kDefaultIconSize = 32;

constexpr qreal kDisabledIconOpacity = 0.35;

constexpr Qt::TextFlag kTextWrap = Qt::TextWordWrap;
// Shared by measuring and drawing in DrawItem, so the text wraps when drawn just as it did when
// its block was measured.
constexpr int kTextFlags = kTextWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;

}  // namespace

CImageButton::CImageButton(QWidget* parent, bool checkBox) : QPushButton(parent), m_bCheckBox(checkBox)
{
    // Without tracking, moves arrive only while a mouse button is held, and UpdateHover would not
    // see the plain ones.
    setMouseTracking(true);
    setAutoFillBackground(false);
    setCheckable(checkBox);
    SetDefaultColors(false);
    // Connected first, so the focus moves before the owner's handler runs.
    connect(this, &QAbstractButton::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
}

CImageButton::~CImageButton() = default;

int CImageButton::SetIcons(int firstId, int secondId)
{
    return SetIconHandles(LoadResIcon(firstId), secondId ? LoadResIcon(secondId) : QIcon());
}

// Replaces both icons. A null first icon just clears them and the second is then ignored; if
// either fails to load, the button ends up with none, as the old ones are already gone.
int CImageButton::SetIconHandles(const QIcon& first, const QIcon& second)
{
    FreeImages();
    auto load = [](const QIcon& icon, IconRecord& record) {
        // The size is what the icon can offer within 32 x 32, so a smaller icon is not enlarged.
        // It is recorded in place of the pixmap's own size, which may count more pixels on a
        // high-resolution screen.
        const QSize size = icon.actualSize(QSize(kDefaultIconSize, kDefaultIconSize));
        record.pixmap = size.isEmpty() ? QPixmap() : icon.pixmap(size);
        if (record.pixmap.isNull())
            return false;
        record.width = size.width();
        record.height = size.height();
        return true;
    };
    if (!first.isNull()) {
        if (!load(first, m_icons[0])) {
            FreeImages();
            return IB_INVALID_RESOURCE;
        }
        if (!second.isNull() && !load(second, m_icons[1])) {
            FreeImages();
            return IB_INVALID_RESOURCE;
        }
    }
    update();
    return IB_OK;
}

void CImageButton::FreeImages()
{
    m_icons = {};
}

// A button that is not a check box ignores the state and still reports IB_OK.
int CImageButton::SetCheck(int state, bool repaint)
{
    if (m_bCheckBox) {
        setChecked(state != 0);
        if (repaint)
            update();
    }
    return IB_OK;
}

int CImageButton::GetCheck() const
{
    return m_bCheckBox && isChecked() ? 1 : 0;
}

int CImageButton::SetDefaultColors(bool repaint)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    m_colors = {face, text, face, text, face, text};
    // Remembers which system colours the table came from; changeEvent compares against them to
    // tell a system change from other palette changes.
    m_systemColors = {face, text};
    if (repaint)
        update();
    return IB_OK;
}

// An index outside the table gives 0, which is also the value of black.
COLORREF CImageButton::GetColor(int index) const
{
    return index >= 0 && index < IBC_COUNT ? m_colors[index] : 0;
}

// Moves the three channels by one common amount, limited by the channel with the least room, so
// their differences stay. RGB(200, 100, 50) shifted by 100 has room for 55 in red and becomes
// RGB(255, 155, 105). With a channel already at the limit nothing changes, yet the result is
// IB_OK.
int CImageButton::ShiftColorTable(std::array<COLORREF, IBC_COUNT>& colors, int index, int offset)
{
    // Only the low 8 bits of the index and the low 16 bits of the offset count: index 256 means
    // slot 0, and offset 65535 means -1.
    const unsigned slot = static_cast<std::uint8_t>(index);
    const int shift = static_cast<std::int16_t>(offset);
    if (slot >= IBC_COUNT)
        return IB_INVALID_INDEX;
    if (shift < -255 || shift > 255)
        return IB_BAD_PARAM;

    const COLORREF colour = colors[slot];
    const int channels[3] = {int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour))};
    int amount = shift;
    for (int c : channels) {
        // Each channel's room; the common amount is the one nearest to 0.
        if (shift > 0)
            amount = std::min(amount, std::min(shift, 255 - c));
        else
            amount = std::max(amount, std::max(shift, -c));
    }
    colors[slot] = RGB(channels[0] + amount, channels[1] + amount, channels[2] + amount);
    return IB_OK;
}

int CImageButton::ShiftColor(int index, int offset, bool repaint)
{
    const int result = ShiftColorTable(m_colors, index, offset);
    if (result == IB_OK && repaint)
        update();
    return result;
}

int CImageButton::SetHoverBorder(bool on, bool repaint)
{
    m_bHoverBorder = on;
    if (repaint)
        update();
    return IB_OK;
}

void CImageButton::SetToolTip(const std::string& text, bool activate)
{
    m_toolTip = QString::fromLocal8Bit(text);
    m_bToolTipActive = activate;
    if (!activate)
        QToolTip::hideText();
}

QString CImageButton::ToolTipShown() const
{
    if (!m_bToolTipActive || m_toolTip.isEmpty())
        return {};
    return WrapText(m_toolTip, QToolTip::font(), kToolTipMaxWidth);
}

// Breaks each paragraph into lines no wider than maxWidth and joins them with line feeds, keeping
// the breaks already in the text. Breaks fall between words, so a single word wider than maxWidth
// stays whole and sticks out.
QString CImageButton::WrapText(const QString& text, const QFont& font, int maxWidth)
{
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what lays out the line; its start and length can be read only
            // afterwards.
            line.setLineWidth(maxWidth);
            // Trimming removes the space at which the line was broken, and with it any indentation
            // of the paragraph.
            out << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        if (!any)
            out << QString();
    }
    return out.join(QLatin1Char('\n'));
}

void CImageButton::SetTransparent(bool repaint)
{
    // A child that paints no background shows its parent's pixels; no cache is needed.
    m_bTransparent = true;
    if (repaint)
        update();
}

void CImageButton::CancelHover()
{
    if (m_bHovering) {
        m_bHovering = false;
        update();
    }
}

// A check box keeps the pressed look for as long as it is checked, a plain button only while it is
// held down.
bool CImageButton::IsPressedLook() const
{
    return m_bCheckBox ? (isDown() || isChecked()) : isDown();
}

// Hover and the pressed look outrank focus: the focus colour shows only when neither applies.
int CImageButton::DrawBackground(QPainter& painter, const QRect& rect)
{
    COLORREF colour = m_colors[IBC_BK_NORMAL];
    if (m_bHovering || IsPressedLook())
        colour = m_colors[IBC_BK_HOVER];
    else if (hasFocus())
        colour = m_colors[IBC_BK_FOCUS];
    painter.fillRect(rect, ColorFromColorRef(colour));
    return 0;
}

int CImageButton::DrawBorder(QPainter& painter, const QRect& rect)
{
    const QColor light = ColorFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QColor dark = ColorFromColorRef(GetSysColor(COLOR_BTNSHADOW));
    const bool sunken = IsPressedLook();
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    if (rect.width() <= 0 || rect.height() <= 0)
        return 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The top and left edges stop one pixel short, leaving the top-right and bottom-left corners
    // to the other colour.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.restore();
    return 0;
}

// Places the icon and, when there is text, moves the left edge of the caller's text rectangle past
// it. Without text the icon is centred: 32 x 32 in a 100 x 40 button lands at 34, 4. The one-pixel
// shift of a pressed plain button matches the one DrawItem gives the text.
QRect CImageButton::PrepareImageRect(bool hasText, const QRect& item, QRect& text, bool pressed,
                                     bool checkBox, int iconWidth, int iconHeight)
{
    int left;
    if (hasText) {
        left = item.left() + kImageOriginX;
        text.setLeft(text.left() + iconWidth + kImageOriginX);
    } else {
        left = item.left() + (item.width() - iconWidth) / 2;
    }
    const int top = item.top() + (item.height() - iconHeight) / 2;
    QRect image(left, top, iconWidth, iconHeight);
    if (pressed && !checkBox)
        image.translate(1, 1);
    return image;
}

// Returns the index into m_icons. With two icons, a check box shows the first while it looks
// pressed and the second otherwise; a plain button shows the first while hovered or pressed and
// the second at rest.
int CImageButton::ChooseIcon(bool checkBox, bool pressed, bool hovering, bool hasSecond)
{
    const bool first = checkBox ? pressed : (pressed || hovering);
    return (first || !hasSecond) ? 0 : 1;
}

void CImageButton::DrawIconImage(QPainter& painter, const QRect& item, QRect& text, bool hasText)
{
    const bool pressed = IsPressedLook();
    const IconRecord& record =
        m_icons[ChooseIcon(m_bCheckBox, pressed, m_bHovering, !m_icons[1].pixmap.isNull())];
    const QRect target = PrepareImageRect(hasText, item, text, pressed, m_bCheckBox, record.width,
                                          record.height);
    // Disabled, the icon fades into what is behind it: never lighter than the enabled icons on
    // the viewer's dark strip, as a generated light-grey look would be.
    painter.save();
    if (!isEnabled())
        painter.setOpacity(kDisabledIconOpacity);
    painter.drawPixmap(target, record.pixmap);
    painter.restore();
}

// The icon has to be drawn before the text is measured, because DrawIconImage narrows textRect to
// what is left beside it.
void CImageButton::DrawItem(QPainter& painter)
{
    const QRect item = rect();
    const bool pressed = IsPressedLook();

    if (!m_bTransparent)
        DrawBackground(painter, item);
    if (m_bHoverBorder && (pressed || m_bHovering))
        DrawBorder(painter, item);

    const QString label = text();
    const bool hasText = !label.isEmpty();
    QRect textRect = item;
    if (!m_icons[0].pixmap.isNull())
        DrawIconImage(painter, item, textRect, hasText);
    if (!hasText)
        return;

    if (pressed && !m_bCheckBox)
        textRect.translate(1, 1);
    painter.setFont(font());
    const QRect block = painter.fontMetrics().boundingRect(textRect, kTextFlags, label);
    // The flags centre the lines only horizontally, so the measured block is centred by hand: 20
    // pixels of text in a height of 60 start 20 below the top.
    const QRect target(textRect.left() + (textRect.width() - block.width()) / 2,
                       textRect.top() + (textRect.height() - block.height()) / 2, block.width(),
                       block.height());
    if (!isEnabled()) {
        // Disabled text is etched: a light copy one pixel down and right, then the dark copy,
        // which must come second to lie on top.
        painter.setPen(ColorFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
        painter.drawText(target.translated(1, 1), kTextFlags, label);
        painter.setPen(ColorFromColorRef(GetSysColor(COLOR_BTNSHADOW)));
        painter.drawText(target, kTextFlags, label);
    } else {
        const bool lit = m_bHovering || pressed;
        painter.setPen(ColorFromColorRef(m_colors[lit ? IBC_FG_HOVER : IBC_FG_NORMAL]));
        painter.drawText(target, kTextFlags, label);
    }
}

QSize CImageButton::sizeHint() const
{
    const QString label = text();
    const IconRecord& icon = m_icons[0];
    const QSize margins(2 * kTextMargin, 2 * kImageOriginX);
    if (label.isEmpty())
        return QSize(icon.width, icon.height) + margins;
    // Measured without wrapping, so the hint leaves room for the label's lines unbroken, although
    // DrawItem wraps them in a narrower button.
    const QSize words = fontMetrics().size(Qt::TextShowMnemonic, label);
    // The icon at the left edge, the text centred in what is right of it (see DrawItem).
    const int iconRoom = icon.pixmap.isNull() ? 0 : kImageOriginX + icon.width;
    return QSize(iconRoom + words.width(), std::max(icon.height, words.height())) + margins;
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CImageButton::UpdateHover(const QPoint& globalPos, Qt::MouseButtons buttons)
{
    // A press that began elsewhere does not light the button.
    if ((buttons & Qt::LeftButton) && !m_bHovering)
        return;
    // While a button is held, moves keep coming here even from outside the widget, so the position
    // is checked. Dragging out with the left button down ends the hover, and dragging back does
    // not light it again until the button is released.
    if (QApplication::widgetAt(globalPos) == this) {
        if (!m_bHovering) {
            m_bHovering = true;
            update();
        }
    } else {
        CancelHover();
    }
}

void CImageButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    UpdateHover(event->globalPosition().toPoint(), event->buttons());
}

// Lights the button on entry, without waiting for the first move.
void CImageButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    UpdateHover(event->globalPosition().toPoint(), QApplication::mouseButtons());
}

void CImageButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    CancelHover();
}

void CImageButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    // Being disabled already at this point means that the disabling took the focus;
    // MoveFocusOnDisable, run on the enabled change, reads the flag.
    if (!isEnabled())
        m_bFocusLostByDisable = true;
    CancelHover();
}

void CImageButton::MoveFocusOnDisable()
{
    // The toolkit has already passed the focus on to the next tab stop when there is one; when
    // there was none it cleared the focus, and the parent takes it instead.
    if (m_bFocusLostByDisable && !window()->focusWidget() && parentWidget())
        parentWidget()->setFocus(Qt::TabFocusReason);
    // Cleared whether or not the focus moved, so that a later disabling without focus does not
    // pull it to the parent.
    m_bFocusLostByDisable = false;
}

void CImageButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        // The highlight goes with the activation, even if the pointer still rests on the button.
        if (!isActiveWindow())
            CancelHover();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            MoveFocusOnDisable();
            CancelHover();
        }
        break;
    case QEvent::PaletteChange:
        // Only a change of the system colours drops the button's own colours; a palette that a
        // parent or the owner sets leaves them.
        if (m_systemColors != std::array<COLORREF, 2>{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)})
            SetDefaultColors(true);
        // SetDefaultColors has also renewed m_systemColors, so a repeated palette event for the
        // same change leaves colours set since then alone.
        break;
    default:
        break;
    }
}

bool CImageButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = ToolTipShown();
        auto* help = static_cast<QHelpEvent*>(event);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            ShowPlainToolTip(help->globalPos(), tip, this, rect());
        // Reported as handled in both cases, so the base class does not go on to its own tool tip.
        return true;
    }
    return QPushButton::event(event);
}
