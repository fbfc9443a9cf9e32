/*
 * Sizes and paints a popup menu whose entries are record actions, and answers its mnemonic keys. A
 * private proxy style hands QMenu the item sizes and the frame width; QMenu places the rows from
 * them, and paintEvent reads the resulting geometry back to draw. Measuring and drawing depend on
 * each other, so a change to the offsets in DrawItem needs a matching change in MeasureItem.
 * Appended records become children of the menu, while the title record stays out of the action
 * list and is painted in a reserved left margin.
 */
#include "controls/MenuXP.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "controls/GradientImage.h"
#include "platform/SystemColors.h"

namespace {

QFont BoldCopy(const QFont& font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

// Measures the menu's items with its own rules and leaves no margins around them; the menu
// paints everything else itself.
class MenuXPStyle : public QProxyStyle {
public:
    // QMenu asks here for the size of its rows while laying itself out. Other widgets and other
    // content types fall through to the base style.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const auto* menu = qobject_cast<const CMenuXP*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !menu || !item)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(CMenuXP::kSeparatorWidth, CMenuXP::kSeparatorHeight);
        // The option carries no action: find the record by its text.
        for (QAction* action : menu->actions()) {
            // Records with the same text share the first one's size. The match relies on the
            // action's text being the same as the one in the option, which is why AppendItem calls
            // setText after adding a shortcut.
            const auto* record = qobject_cast<const CMenuXPItemData*>(action);
            if (record && record->IsValid() && !record->m_bSeparator && action->text() == item->text)
                return CMenuXP::MeasureItem(*record, menu->MenuFont());
        }
        // With no matching record, a temporary one built from the option's text goes through the
        // same measuring rule.
        CMenuXPTextItemData stand(0, item->text);
        return CMenuXP::MeasureItem(stand, menu->MenuFont());
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (qobject_cast<const CMenuXP*>(widget)) {
            switch (metric) {
            case PM_MenuHMargin:
            case PM_MenuVMargin:
                return 0;
            // Leaves two pixels around the rows for the raised edge. paintEvent asks for this same
            // metric to place the title bar, so the two stay in step.
            case PM_MenuPanelWidth:
                return 2;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (qobject_cast<const CMenuXP*>(widget)) {
            switch (hint) {
            case SH_Menu_AllowActiveAndDisabled:
                return 1;  // disabled items take the highlight too
            case SH_Menu_KeyboardSearch:
                return 0;  // keys are mnemonics
            default:
                break;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

CMenuXP::CMenuXP(QWidget* parent)
    : QMenu(parent),
      m_menuFont(QApplication::font("QMenu")),
      m_clrBackground(GetSysColor(COLOR_MENU)),
      m_clrSelectedBar(GetSysColor(COLOR_HIGHLIGHT)),
      m_clrSelectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_clrDisabledText(GetSysColor(COLOR_GRAYTEXT))
{
    // QWidget::setStyle does not take ownership, so the menu is made the style's parent to have it
    // deleted along with the menu.
    auto* style = new MenuXPStyle;
    style->setParent(this);
    setStyle(style);
    setFont(m_menuFont);
}

CMenuXP::~CMenuXP() = default;

// Both fonts must change together: measuring and item drawing read m_menuFont, while setFont lets
// QMenu know that its layout is out of date.
void CMenuXP::SetMenuFont(const QFont& font)
{
    m_menuFont = font;
    setFont(font);
}

void CMenuXP::PrepareMenuBar(QMenuBar* bar)
{
    bar->setNativeMenuBar(false);
}

// Takes ownership by becoming the record's parent, which is also what DeleteItemData checks before
// deleting. A null record is ignored.
void CMenuXP::AppendItem(unsigned flags, CMenuXPItemData* record, const ACCEL* accel)
{
    if (!record)
        return;
    const QString shortcut = CAccelKeyText(accel).GetText();
    if (!shortcut.isEmpty()) {
        // For example "&Open" with the shortcut text "Ctrl+O" becomes "&Open", a tab, "Ctrl+O".
        // DrawItemText splits at that tab. The action's text must follow m_strText, or the style
        // no longer finds the record when measuring.
        record->m_strText += QLatin1Char('\t') + shortcut;
        record->setText(record->m_strText);
    }
    record->setParent(this);
    if (flags & MF_GRAYED)
        record->setEnabled(false);
    if (flags & MF_CHECKED) {
        record->setCheckable(true);
        record->setChecked(true);
    }
    addAction(record);
}

void CMenuXP::AppendSeparator()
{
    addAction(new CMenuXPSeparatorData(this));
}

void CMenuXP::AppendTitleBar(CMenuXPTitleItemData* record)
{
    // The earlier title record, if there is one, is deleted here. The new one loses its parent so
    // that m_title is its sole owner; a parent would delete it a second time.
    m_title.reset(record);
    if (record)
        record->setParent(nullptr);
    // The margin pushes the rows to the right of the title column; a null record brings it back to
    // 0.
    const int width = record ? record->m_nSize : 0;
    setContentsMargins(width, 0, 0, 0);
}

void CMenuXP::SetTitleGradient(COLORREF first, COLORREF second)
{
    m_clrTitleFirst = first;
    m_clrTitleSecond = second;
    update();
}

void CMenuXP::SetBackgroundBitmap(const QPixmap& bitmap)
{
    // Replacing the picture frees the one held before.
    m_background = bitmap;
    update();
}

// Deletes the actions whose parent is this menu and merely detaches those owned elsewhere.
// Pointers to records got from FindItem or TitleItem are dangling afterwards.
void CMenuXP::DeleteItemData()
{
    m_background = QPixmap();
    AppendTitleBar(nullptr);
    // A copy of the list, since removeAction changes the menu's own list during the loop.
    const QList<QAction*> items = actions();
    for (QAction* action : items) {
        removeAction(action);
        if (action->parent() == this)
            delete action;
    }
}

// Separators are passed over whatever their id, and the first record wins when an id occurs twice.
CMenuXPItemData* CMenuXP::FindItem(unsigned id) const
{
    for (QAction* action : actions()) {
        auto* record = qobject_cast<CMenuXPItemData*>(action);
        if (record && record->IsValid() && !record->m_bSeparator && record->m_nID == id)
            return record;
    }
    return nullptr;
}

// Positions are indexes into the menu's actions, separators included, so the caller can look the
// item up directly. Disabled items take part in the match as well.
std::uint32_t CMenuXP::HandleMenuChar(QChar character, const QMenu& menu)
{
    const QList<QAction*> items = menu.actions();
    const QChar wanted = character.toUpper();
    QList<int> matches;
    int highlighted = -1;
    for (int pos = 0; pos < items.size(); ++pos) {
        if (items[pos] == menu.activeAction())
            highlighted = pos;
        const auto* record = qobject_cast<const CMenuXPItemData*>(items[pos]);
        if (!record || !record->IsValid() || record->m_bSeparator)
            continue;
        // The first "&" decides; one at the very end of the text has no letter after it and gives
        // no match.
        const int amp = record->m_strText.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < record->m_strText.size() && record->m_strText[amp + 1].toUpper() == wanted)
            matches << pos;
    }
    if (matches.isEmpty())
        return 0;
    // The code in the upper half keeps a match at position 0 apart from "no match": a single hit
    // there returns 0x20000, not 0.
    if (matches.size() == 1)
        return std::uint32_t(matches.front()) | (MNC_EXECUTE << 16);
    // Starting with the first match makes the search wrap round. With matches at 1, 4 and 6, a
    // highlight at 4 leads to 6, a highlight at 6 leads back to 1, and no highlight (-1) gives 1.
    int next = matches.front();
    for (int pos : matches) {
        if (pos > highlighted) {
            next = pos;
            break;
        }
    }
    return std::uint32_t(next) | (MNC_SELECT << 16);
}

// A single printable character without Ctrl or Meta is tried as a mnemonic first. Keys that match
// nothing, and the rest such as arrows, Enter and Escape, go on to QMenu.
void CMenuXP::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
        const std::uint32_t result = HandleMenuChar(text[0], *this);
        // The low 16 bits are the position; value() yields nullptr for an index outside the list.
        QAction* action = result ? actions().value(int(result & 0xFFFF)) : nullptr;
        if (action && (result >> 16) == MNC_EXECUTE) {
            // Run it as Enter on the highlighted item does, so exec() reports it.
            setActiveAction(action);
            // The base class gets the made-up key directly, so it does not pass through the
            // mnemonic check again.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenu::keyPressEvent(&enter);
            return;
        }
        if (action && (result >> 16) == MNC_SELECT) {
            setActiveAction(action);
            return;
        }
    }
    QMenu::keyPressEvent(event);
}

// Must leave room for what DrawItem lays out. Bold is used for the width because the default item
// is drawn bold and the record does not tell which item that is.
QSize CMenuXP::MeasureItem(const CMenuXPItemData& item, const QFont& menuFont)
{
    if (item.m_bTitle)
        return QSize(item.m_nSize, 0);
    if (item.m_bSeparator)
        return QSize(kSeparatorWidth, kSeparatorHeight);
    // The whole text, label and shortcut, as one line in bold.
    const QFontMetrics metrics(BoldCopy(menuFont));
    QString line = item.m_strText;
    // The tab counts as two spaces, which keeps a gap between the label and the right-aligned
    // shortcut.
    line.replace(QLatin1Char('\t'), QLatin1String("  "));
    const int textWidth =
        metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, line).width();
    // With m_nSize 16, a text 100 wide and a font 15 high, the row is 144 by 20. DrawItem starts
    // the text 22 pixels in and stops 16 before the right end, leaving 106 pixels for the 100
    // needed.
    const int height = std::max(metrics.height(), item.m_nSize + 4);
    return QSize(textWidth + 2 * item.m_nSize + 12, height);
}

// QMenu::paintEvent is not called, so whatever shows in the menu has to be drawn here. The order
// matters: the plain fill goes first, and the edge comes last so that nothing covers it.
void CMenuXP::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromColorRef(m_clrBackground));
    for (QAction* action : actions()) {
        const auto* record = qobject_cast<const CMenuXPItemData*>(action);
        const QRect itemRect = actionGeometry(action);
        // Rows outside the area to be repainted are skipped, as are actions that are not valid
        // records.
        if (!record || !record->IsValid() || !action->isVisible() || itemRect.isEmpty() ||
            !event->rect().intersects(itemRect))
            continue;
        DrawItem(painter, *record, itemRect, action == activeAction(), !action->isEnabled(),
                 action->isChecked(), action == defaultAction());
    }
    if (m_title && m_title->IsValid()) {
        const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
        // The title fills the height inside the frame, in the margin reserved by AppendTitleBar.
        DrawTitleBar(painter, QRect(frame, frame, m_title->m_nSize, height() - 2 * frame),
                     m_title->m_icon, m_title->m_strText);
    }
    // A raised edge around the menu.
    const QColor light = ColorFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QColor dark = ColorFromColorRef(GetSysColor(COLOR_BTNSHADOW));
    painter.setPen(light);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(dark);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void CMenuXP::DrawItem(QPainter& painter, const CMenuXPItemData& item, const QRect& rect,
                       bool selected, bool disabled, bool checked, bool isDefault)
{
    // The row height also sets the width of the icon column: a row 20 high gives a 16 by 16
    // square, inset by two pixels on each side.
    const int h = rect.height();
    if (item.m_bSeparator) {
        DrawItemBackground(painter, rect, false);
        // Etched line along the top of the lower half.
        const int y = rect.top() + h / 2;
        painter.fillRect(QRect(rect.left(), y, rect.width(), 1), ColorFromColorRef(GetSysColor(COLOR_BTNSHADOW)));
        painter.fillRect(QRect(rect.left(), y + 1, rect.width(), 1),
                         ColorFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
        return;
    }
    DrawItemBackground(painter, rect, selected);
    const QRect square = QRect(rect.left(), rect.top(), h, h).adjusted(2, 2, -2, -2);
    if (!item.m_icon.isNull())
        DrawIcon(painter, square, item.m_icon, disabled);
    else if (checked)
        DrawCheckMark(painter, square);
    // The right end stays m_nSize pixels short of the row's end; MeasureItem counts that space in
    // its width.
    const QRect textRect(QPoint(rect.left() + h + 2, rect.top()),
                         QPoint(rect.left() + rect.width() - item.m_nSize - 1, rect.bottom()));
    DrawItemTextByState(painter, textRect, item.m_strText, selected, disabled, isDefault);
}

void CMenuXP::DrawItemBackground(QPainter& painter, const QRect& rect, bool selected)
{
    if (selected) {
        painter.fillRect(rect, ColorFromColorRef(m_clrSelectedBar));
        return;
    }
    if (m_background.isNull()) {
        painter.fillRect(rect, ColorFromColorRef(m_clrBackground));
        return;
    }
    // Strips of at most one tile side by side from the item's left edge; vertically the rows
    // follow the item's own top, repeating after one tile so long menus stay covered. Only the
    // first strip shows the icon column's band: the later ones start past it.
    const int tileWidth = std::min(kBackgroundTile, m_background.width());
    const int tileHeight = std::min(kBackgroundTile, m_background.height());
    const int band = tileWidth > kBackgroundBand ? kBackgroundBand : 0;
    int sourceX = 0;
    // With a 253-pixel tile and a row 500 wide, the strips are 253 pixels from source column 0,
    // then 227 from column 26, then the last 20 from column 26 again.
    for (int x = rect.left(); x <= rect.right(); sourceX = band) {
        const int w = std::min(tileWidth - sourceX, rect.right() + 1 - x);
        for (int y = rect.top(); y <= rect.bottom();) {
            // Taking the row from the menu's coordinates makes the picture run on from item to
            // item. The second modulo keeps the result in range for a negative y. With a tile 253
            // high, an item 20 high at y 250 shows source rows 250 to 252, then 0 to 16.
            const int sourceY = ((y % tileHeight) + tileHeight) % tileHeight;
            const int h = std::min(tileHeight - sourceY, rect.bottom() + 1 - y);
            painter.drawPixmap(QRect(x, y, w, h), m_background, QRect(sourceX, sourceY, w, h));
            y += h;
        }
        x += w;
    }
}

void CMenuXP::DrawIcon(QPainter& painter, const QRect& rect, const QPixmap& icon, bool disabled)
{
    if (disabled)
        DrawEmbossedIcon(painter, icon, rect);
    else
        painter.drawPixmap(rect, icon);
}

QImage CMenuXP::EmbossMask(const QPixmap& icon, const QSize& size)
{
    // The white ground makes transparent parts of the icon come out white, so they stay out of the
    // mask just as white pixels do.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.drawPixmap(QRect(QPoint(0, 0), size), icon);
    }
    QImage mask(size, QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if ((canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                mask.setPixel(x, y, 1);
    return mask;
}

void CMenuXP::DrawEmbossedIcon(QPainter& painter, const QPixmap& icon, const QRect& rect)
{
    // An empty size would give null images, which cannot be painted on.
    if (rect.isEmpty())
        return;
    const QImage mask = EmbossMask(icon, rect.size());
    auto layer = [&mask](COLORREF colour) {
        QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRgb pixel = ColorFromColorRef(colour).rgb();
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (mask.pixelIndex(x, y))
                    image.setPixel(x, y, pixel);
        return image;
    };
    // The light copy goes down first, one pixel to the lower right; the dark copy then covers most
    // of it and leaves a light rim. The shifted copy still fits within the two-pixel inset that
    // DrawItem gives the square.
    painter.drawImage(rect.topLeft() + QPoint(1, 1), layer(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawImage(rect.topLeft(), layer(GetSysColor(COLOR_BTNSHADOW)));
}

void CMenuXP::DrawCheckMark(QPainter& painter, const QRect& rect)
{
    // Centres an 8 by 8 box in the square.
    const int x0 = rect.left() + (rect.width() - 8) / 2;
    const int y0 = rect.top() + (rect.height() - 8) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    // Three one-pixel strokes below one another make the tick three pixels thick. They go from
    // (0,3) by (2,5) to (7,0), then one and two rows lower, filling rows 0 to 7 of the box.
    for (int k = 3; k <= 5; ++k) {
        const QPoint points[3] = {{x0, y0 + k}, {x0 + 2, y0 + k + 2}, {x0 + 7, y0 + k - 3}};
        painter.drawPolyline(points, 3);
    }
    painter.restore();
}

void CMenuXP::DrawItemTextByState(QPainter& painter, const QRect& rect, const QString& text,
                                  bool selected, bool disabled, bool isDefault)
{
    painter.save();
    painter.setFont(isDefault ? BoldCopy(m_menuFont) : m_menuFont);
    // A disabled item gets its text twice, a light copy one pixel to the lower right under the
    // grey one, for an etched look. On the highlight bar the light copy is left out.
    if (disabled) {
        if (!selected)
            DrawItemText(painter, rect.translated(1, 1), text, m_clrSelectedText);
        DrawItemText(painter, rect, text, m_clrDisabledText);
    } else {
        DrawItemText(painter, rect, text, selected ? m_clrSelectedText : m_clrText);
    }
    painter.restore();
}

void CMenuXP::DrawItemText(QPainter& painter, const QRect& rect, const QString& text, COLORREF colour)
{
    // Without a tab the whole text is the label. Label and shortcut share one rectangle and differ
    // in alignment, so it is MeasureItem's width that keeps them apart.
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? text : text.left(tab);
    constexpr int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setPen(ColorFromColorRef(colour));
    painter.drawText(rect, Qt::AlignLeft | flags, label);
    if (tab >= 1) {
        const COLORREF shortcut =
            colour == m_clrSelectedText ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_HIGHLIGHT);
        painter.setPen(ColorFromColorRef(shortcut));
        painter.drawText(rect, Qt::AlignRight | flags, text.mid(tab + 1));
        painter.setPen(ColorFromColorRef(colour));
    }
}

void CMenuXP::DrawTitleBar(QPainter& painter, const QRect& rect, const QPixmap&, const QString& text)
{
    const int w = rect.width(), h = rect.height();
    const QImage gradient = CreateGradientImage(m_clrTitleFirst, m_clrTitleSecond, w + 3, h, GRADIENT_VERTICAL, 256);
    // A null gradient is skipped and the text is still drawn.
    if (!gradient.isNull())
        painter.drawImage(rect.topLeft(), gradient);

    // The text runs upward from near the bottom.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    // After the quarter turn, the text's x axis points up the menu and its y axis points right.
    // With a height of 200 the origin lies at 160, so the text begins 40 pixels above the bottom.
    painter.translate(rect.left() + 2, rect.top() + h - h / 5);
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, std::max(h, 1), 18), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}
