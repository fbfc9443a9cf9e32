#include "controls/FontButton.h"

#include <algorithm>
#include <cmath>

#include "controls/FontColorDialog.h"

namespace {

bool RunChooserDialog(QWidget* parent, QFont& font, int size, COLORREF& colour)
{
    CFontColorDialog dialog(font, colour, parent, size);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.SelectedFont();
    colour = dialog.SelectedColor();
    return true;
}

// The family without the foundry that the font list adds when several foundries offer it
// ("Nimbus Sans [urw]"): pages and the album name the family alone.
QString PlainFamily(const QString& family)
{
    const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

CFontButton::Chooser& CurrentChooser()
{
    static CFontButton::Chooser chooser = RunChooserDialog;
    return chooser;
}

}  // namespace

CFontButton::CFontButton(QWidget* parent) : QPushButton(parent) {}

void CFontButton::SetChooser(Chooser chooser)
{
    CurrentChooser() = chooser ? std::move(chooser) : Chooser(RunChooserDialog);
}

int CFontButton::SizeWithinRange(int size)
{
    return std::clamp(size, CFontColorDialog::kSmallestPoints * 10, CFontColorDialog::kLargestPoints * 10);
}

int CFontButton::FontPixelHeight(int dpi, int size)
{
    // The factor is the double nearest 1/720 (size is in tenths of a point).
    return int(std::trunc(dpi * size * 0.001388888888888889));
}

QFont CFontButton::MakeFont(const FontChoice& choice, int dpi)
{
    QFont font(QString::fromLocal8Bit(choice.face));
    const int pixels = FontPixelHeight(dpi, choice.size);
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setWeight(choice.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    return font;
}

bool CFontButton::TakeChosenFont(const QFont& font, COLORREF colour, int dpi, FontChoice& choice)
{
    const QString family = PlainFamily(font.family());
    if (family.isEmpty())
        return false;
    double points = font.pointSizeF();
    // The pixel height we offered means the size was left alone; converting it back could lose
    // a half point (10.5 pt is 17 pixels at 120 dpi, which is 10.2 pt).
    const bool sizeAsOffered =
        points <= 0 && font.pixelSize() > 0 && font.pixelSize() == FontPixelHeight(dpi, choice.size);
    if (points <= 0 && font.pixelSize() > 0 && dpi > 0)
        points = font.pixelSize() * 72.0 / dpi;
    choice.face = family.toLocal8Bit().toStdString();
    if (!sizeAsOffered)
        choice.size = int(std::lround(points * 10));
    choice.bold = font.weight() == QFont::Bold;  // exactly bold; semi-bold is not
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    choice.color = colour;
    return true;
}

bool CFontButton::RunFontDialog(FontChoice& choice)
{
    const int dpi = logicalDpiY();
    QFont font = MakeFont(choice, dpi);
    COLORREF colour = choice.color;
    if (!CurrentChooser()(this, font, choice.size, colour))
        return false;
    return TakeChosenFont(font, colour, dpi, choice);
}
