#include "controls/FontColorDialog.h"

#include <optional>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QValidator>
#include <QVBoxLayout>

#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/SystemColors.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

const COLORREF CFontColorDialog::kBasicColors[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

namespace {

// The names of kBasicColors, in its order: Black, Maroon, ... White.
static_assert(IDS_COLOR_NAME_WHITE == IDS_FIRST_COLOR_NAME + 15);

// The embedded font panel's own words, found by the toolkit's untranslated texts, and the
// strings that replace them.
const std::pair<const char*, unsigned> kFontPanelTexts[] = {
    {"&Font", IDS_FONT_PANEL_FONT},           {"Font st&yle", IDS_FONT_PANEL_STYLE},
    {"&Size", IDS_FONT_PANEL_SIZE},           {"Effects", IDS_FONT_PANEL_EFFECTS},
    {"Stri&keout", IDS_FONT_PANEL_STRIKEOUT}, {"&Underline", IDS_FONT_PANEL_UNDERLINE},
    {"Sample", IDS_FONT_PANEL_SAMPLE},        {"Wr&iting System", IDS_FONT_PANEL_WRITING_SYSTEM},
};

unsigned FontPanelTextId(const QString& text)
{
    for (const auto& [english, id] : kFontPanelTexts) {
        if (text == QLatin1String(english))
            return id;
    }
    return 0;
}

void TranslateFontPanel(QFontDialog* panel)
{
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (unsigned id = FontPanelTextId(label->text()))
            label->setText(LoadResQString(id));
    }
    for (QGroupBox* group : panel->findChildren<QGroupBox*>()) {
        if (unsigned id = FontPanelTextId(group->title()))
            group->setTitle(LoadResQString(id));
    }
    for (QCheckBox* box : panel->findChildren<QCheckBox*>()) {
        if (unsigned id = FontPanelTextId(box->text()))
            box->setText(LoadResQString(id));
    }
}

// A size as typed: whole points, or with one decimal after "." or the locale's decimal
// separator. Null when the text is no such number.
std::optional<double> TypedPoints(QString text, const QLocale& locale)
{
    text.replace(locale.decimalPoint(), QLatin1String("."));
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]?)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// Lets through what may become a size: digits and one decimal separator with one digit after it.
// A size outside the range may stand while it is typed; OK refuses it.
class FontSizeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Intermediate;
        const std::optional<double> points = TypedPoints(input, locale());
        if (!points)
            return Invalid;
        return *points >= CFontColorDialog::kSmallestPoints && *points <= CFontColorDialog::kLargestPoints
                   ? Acceptable
                   : Intermediate;
    }
};

QIcon SwatchIcon(COLORREF colour)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(ColorFromColorRef(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

}  // namespace

CFontColorDialog::CFontColorDialog(const QFont& font, COLORREF colour, QWidget* parent, int size)
    : QDialog(parent), m_fontPanel(new QFontDialog(this)), m_colour(new QComboBox(this)), m_offered(font)
{
    setWindowTitle(LoadResQString(IDS_FONT_TITLE));
    // The font dialog serves as an embedded panel.
    m_fontPanel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fontPanel->setWindowFlags(Qt::Widget);
    m_fontPanel->setCurrentFont(font);
    m_shown = m_fontPanel->currentFont();
    TranslateFontPanel(m_fontPanel);
    // The panel's size field takes whole numbers only; tenths of a point are what a font record
    // holds.
    for (QLineEdit* edit : m_fontPanel->findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator())) {
            m_sizeEdit = edit;
            edit->setValidator(new FontSizeValidator(edit));
            if (size > 0)
                ShowSize(size);
            m_shownSize = edit->text();
        }
    }

    m_colour->addItem(LoadResQString(IDS_WORD_AUTOMATIC), QVariant::fromValue(COLOR_NONE));
    for (unsigned i = 0; i < 16; ++i)
        m_colour->addItem(SwatchIcon(kBasicColors[i]), LoadResQString(IDS_FIRST_COLOR_NAME + i),
                          QVariant::fromValue(kBasicColors[i]));
    SetSelectedColor(colour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setText(LoadResQString(IDS_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(LoadResQString(IDS_CANCEL));

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(LoadResQString(IDS_WORD_COLOR), this));
    colourRow->addWidget(m_colour);
    colourRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fontPanel);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont CFontColorDialog::SelectedFont() const
{
    QFont font = m_fontPanel->currentFont();
    if (font.family() == m_shown.family())
        font.setFamily(m_offered.family());
    const bool sizeLeftAlone =
        m_sizeEdit ? m_sizeEdit->text() == m_shownSize : font.pointSizeF() == m_shown.pointSizeF();
    if (sizeLeftAlone) {
        if (m_offered.pixelSize() > 0)
            font.setPixelSize(m_offered.pixelSize());
        else
            font.setPointSizeF(m_offered.pointSizeF());
    } else if (m_sizeEdit) {
        const std::optional<double> typed = TypedPoints(m_sizeEdit->text(), m_sizeEdit->validator()->locale());
        if (typed && *typed >= kSmallestPoints && *typed <= kLargestPoints)
            font.setPointSizeF(*typed);
    }
    return font;
}

// A pixel height stands for several sizes (14 pixels at 96 dpi: 10.5 to 11.2 points), so the
// panel would show the stored size rounded; the field shows it as stored. The panel itself takes
// whole points only: its list and sample follow the nearest one.
void CFontColorDialog::ShowSize(int size)
{
    m_sizeEdit->setText(QString::number((size + 5) / 10));
    if (size % 10 != 0) {
        const QSignalBlocker blocker(m_sizeEdit);
        m_sizeEdit->setText(m_sizeEdit->validator()->locale().toString(size / 10.0, 'f', 1));
    }
}

void CFontColorDialog::accept()
{
    if (m_sizeEdit && !m_sizeEdit->hasAcceptableInput() && m_sizeEdit->text() != m_shownSize) {
        AppMessageBox(LoadResMessage(IDS_FONT_SIZE_RANGE, "Please enter a font size from %s to %s.",
                                     {std::to_string(kSmallestPoints), std::to_string(kLargestPoints)}),
                      MB_OK | MB_ICONEXCLAMATION);
        m_sizeEdit->setFocus();
        m_sizeEdit->selectAll();
        return;
    }
    QDialog::accept();
}

COLORREF CFontColorDialog::SelectedColor() const
{
    return m_colour->currentData().value<COLORREF>();
}

void CFontColorDialog::SetSelectedColor(COLORREF colour)
{
    int index = m_colour->findData(QVariant::fromValue(colour));
    if (index < 0) {
        // A colour outside the basic set stays choosable as it is.
        m_colour->addItem(SwatchIcon(colour),
                          QStringLiteral("#%1%2%3")
                              .arg(GetRValue(colour), 2, 16, QLatin1Char('0'))
                              .arg(GetGValue(colour), 2, 16, QLatin1Char('0'))
                              .arg(GetBValue(colour), 2, 16, QLatin1Char('0')),
                          QVariant::fromValue(colour));
        index = m_colour->count() - 1;
    }
    m_colour->setCurrentIndex(index);
}
