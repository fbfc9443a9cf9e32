/*
 * Paints a button as a colour swatch and lets a replaceable chooser change the colour. PickColor
 * runs ChooseColorDialog, which stores the colour and requests a repaint only if the chooser
 * reports success, so a cancelled choice returns the old colour.
 */
#include "controls/ColorButton.h"

#include <algorithm>

#include <QColorDialog>
#include <QFontMetrics>
#include <QPainter>

#include "platform/Resources.h"
#include "platform/SystemColors.h"
#include "resources/ResourceIds.h"

namespace {

bool RunColorDialog(QWidget* parent, COLORREF initial, COLORREF& chosen)
{
    const QColor colour = QColorDialog::getColor(ColorFromColorRef(initial), parent, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // An invalid colour is how Qt reports Cancel; chosen is then left untouched.
    if (!colour.isValid())
        return false;
    chosen = RGB(colour.red(), colour.green(), colour.blue());
    return true;
}

CColorButton::Chooser& CurrentChooser()
{
    // One chooser serves all the buttons, so SetChooser affects each of them.
    static CColorButton::Chooser chooser = RunColorDialog;
    return chooser;
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {}

void CColorButton::SetChooser(Chooser chooser)
{
    CurrentChooser() = chooser ? std::move(chooser) : Chooser(RunColorDialog);
}

COLORREF CColorButton::PickColor()
{
    ChooseColorDialog();
    return m_color;
}

void CColorButton::ChooseColorDialog()
{
    // The chooser starts from black, not from the button's colour.
    COLORREF chosen = 0;
    if (CurrentChooser()(window(), 0, chosen)) {
        m_color = chosen;
        Redraw();
    }
}

void CColorButton::PaintSwatch(QPainter& painter)
{
    // Leaves a two-pixel border; a button at most four pixels wide or high has nothing to fill.
    const QRect swatch(2, 2, width() - 4, height() - 4);
    if (swatch.isEmpty())
        return;
    if (m_color != COLOR_NONE) {
        painter.fillRect(swatch, ColorFromColorRef(m_color));
        return;
    }
    // The swatch height is the font's cell height (line height), not its em size.
    QFont font = this->font();
    font.setPixelSize(swatch.height());
    const int cell = QFontMetrics(font).height();
    // Scales the size down so that the line fits: a 20-pixel swatch whose font measures 23 gets 20
    // * 20 / 23 = 17.
    if (cell > swatch.height())
        font.setPixelSize(std::max(1, swatch.height() * swatch.height() / cell));
    painter.setFont(font);
    painter.fillRect(swatch, ColorFromColorRef(m_background));
    painter.setPen(Qt::black);
    painter.drawText(swatch, Qt::AlignHCenter | Qt::AlignTop, LoadResQString(IDS_TRANSPARENT));
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintSwatch(painter);
}
