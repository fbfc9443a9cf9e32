/*
 * Edits the background part of a website record through check boxes, a picture path and five
 * colour buttons. OnInitDialog copies the record into the controls, the click handlers write
 * single changes back, and StoreToRecord writes what the current state allows. UpdateEnabling
 * derives the enabled state from the check marks alone, so it has to run after they are set.
 * Switches that are hidden by an unticked box keep their value in the record and reappear when
 * that box is ticked. SetProperty must come before all of this.
 */
#include "editor/sheets/OptionPageBKGDPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/BrowseButton.h"
#include "controls/ColorButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/sheets/PageControls.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {
// The colour labels: background, text, hyperlink, visited and active hyperlink.
constexpr unsigned kColorLabels[] = {IDS_BACKGROUND_PAGE, IDS_TEXT_COLOR, IDS_LINK_COLOR, IDS_VISITED_LINK_COLOR,
                                     IDS_ACTIVE_LINK_COLOR};
}

COptionPageBKGDPage::COptionPageBKGDPage(QWidget* parent)
    : QWidget(parent),
      m_custom(new QCheckBox(LoadResQString(IDS_CUSTOM_COLORS), this)),
      m_bgImage(new QCheckBox(LoadResQString(IDS_BACKGROUND_IMAGE), this)),
      m_watermark(new QCheckBox(LoadResQString(IDS_WATERMARK), this)),
      m_path(new QLineEdit(this)),
      m_browse(new CBrowseButton(this)),
      m_defaultColors(new QCheckBox(LoadResQString(IDS_DEFAULT_COLORS), this))
{
    setWindowTitle(LoadResQString(IDS_BACKGROUND_PAGE));
    m_browse->m_nMode = BROWSE_IMAGE;
    m_browse->setText(LoadResQString(IDS_WORD_BROWSE));
    m_browse->setFixedWidth(28);
    m_browse->setAutoDefault(false);

    connect(m_custom, &QCheckBox::clicked, this, &COptionPageBKGDPage::OnCustom);
    connect(m_bgImage, &QCheckBox::clicked, this, &COptionPageBKGDPage::OnBgImage);
    connect(m_watermark, &QCheckBox::clicked, this, &COptionPageBKGDPage::OnWatermark);
    connect(m_defaultColors, &QCheckBox::clicked, this, &COptionPageBKGDPage::OnDefaultColors);
    // The path has two ways into the record, leaving the edit and browsing for a file, and both
    // store into the same field.
    StoreOnFocusLoss(m_path, [this](const std::string& text) { m_pProperty->m_background.m_szBgImagePath = text; });
    BrowseIntoEdit(m_browse, m_path,
                   [this](const std::string& text) { m_pProperty->m_background.m_szBgImagePath = text; });

    auto* picture = new QGridLayout;
    picture->addWidget(m_bgImage, 0, 0);
    picture->addWidget(m_watermark, 0, 1);
    picture->addWidget(m_path, 1, 0, 1, 2);
    picture->addWidget(m_browse, 1, 2);

    auto* colors = new QGroupBox(this);
    auto* colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(m_defaultColors, 0, 0, 1, 4);
    for (int slot = 0; slot < CLR_COUNT; ++slot) {
        auto* button = new CColorButton(colors);
        button->setFixedSize(72, 22);
        button->setAutoDefault(false);
        m_colors[std::size_t(slot)] = button;
        connect(button, &QPushButton::clicked, this, [this, slot] { OnColor(slot); });
        // Fills three rows per column pair, below the check box in row 0. Slot 0 gives row 1,
        // column 0; slot 3 gives row 1, column 2; slot 4 gives row 2, column 2. The button sits
        // one column right of its label.
        const int row = 1 + slot % 3;
        const int column = slot / 3 * 2;
        colorGrid->addWidget(new QLabel(LoadResQString(kColorLabels[slot]), colors), row, column);
        colorGrid->addWidget(button, row, column + 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_custom);
    layout->addLayout(picture);
    layout->addWidget(colors);
    layout->addStretch(1);
}

// Turns a slot number into the address of the colour in the record, so loading, storing and
// picking share one mapping. The slot is not range-checked and must be below CLR_COUNT.
unsigned* COptionPageBKGDPage::ColorField(int slot) const
{
    CBackgroundProperty& background = m_pProperty->m_background;
    // The order must match both ColorSlot and kColorLabels; a swap here would put a colour under
    // the wrong label.
    COLORREF* const fields[CLR_COUNT] = {&background.m_clrBackground, &background.m_clrText, &background.m_clrLink,
                                         &background.m_clrVisitedLink, &background.m_clrActiveLink};
    return fields[slot];
}

void COptionPageBKGDPage::OnInitDialog()
{
    const CBackgroundProperty& background = m_pProperty->m_background;
    for (int slot = 0; slot < CLR_COUNT; ++slot) {
        m_colors[std::size_t(slot)]->SetColor(*ColorField(slot));
        m_colors[std::size_t(slot)]->Redraw();
    }
    m_path->setText(ToQ(background.m_szBgImagePath));
    // A switch counts as on only when it is exactly 1. Without custom colours the dependent boxes
    // are not loaded here; OnCustom does that once the user ticks the box.
    if (background.m_bCustom == 1) {
        m_custom->setChecked(true);
        m_bgImage->setChecked(background.m_bBgImage == 1);
        if (background.m_bBgImage == 1)
            m_watermark->setChecked(background.m_bWatermark == 1);
        m_defaultColors->setChecked(background.m_bDefaultColors == 1);
    }
    // setChecked does not emit clicked, so no handler has updated the enabling yet.
    UpdateEnabling();
}

void COptionPageBKGDPage::StoreToRecord()
{
    CBackgroundProperty& background = m_pProperty->m_background;
    background.m_bCustom = m_custom->isChecked() ? 1 : 0;
    // Boxes that are out of reach may not show the record's values, so they are not stored. With
    // m_bCustom 0 and m_bBgImage 1 on a new page, the picture box is still unticked, and storing
    // it would turn the 1 into 0.
    if (m_custom->isChecked()) {
        background.m_bBgImage = m_bgImage->isChecked() ? 1 : 0;
        background.m_bDefaultColors = m_defaultColors->isChecked() ? 1 : 0;
        if (m_bgImage->isChecked())
            background.m_bWatermark = m_watermark->isChecked() ? 1 : 0;
    }
    // Path and colours are loaded in every state, so they can be stored in every state, even while
    // disabled.
    background.m_szBgImagePath = FromQ(m_path->text());
    for (int slot = 0; slot < CLR_COUNT; ++slot)
        *ColorField(slot) = m_colors[std::size_t(slot)]->GetColor();
}

// Example: with custom ticked, picture unticked and default colours ticked, the picture and
// default boxes can be used, while the path, watermark, browse and colour buttons are disabled.
void COptionPageBKGDPage::UpdateEnabling()
{
    const bool custom = m_custom->isChecked();
    const bool picture = custom && m_bgImage->isChecked();
    const bool colors = custom && !m_defaultColors->isChecked();
    m_bgImage->setEnabled(custom);
    m_defaultColors->setEnabled(custom);
    for (QWidget* control : {static_cast<QWidget*>(m_path), static_cast<QWidget*>(m_watermark),
                             static_cast<QWidget*>(m_browse)})
        control->setEnabled(picture);
    for (CColorButton* button : m_colors)
        button->setEnabled(colors);
}

// Unticking changes only m_bCustom; the other switches stay in the record for the next tick.
void COptionPageBKGDPage::OnCustom()
{
    const CBackgroundProperty& background = m_pProperty->m_background;
    m_pProperty->m_background.m_bCustom = m_custom->isChecked() ? 1 : 0;
    if (m_custom->isChecked()) {
        // The boxes show the record's switches again.
        m_bgImage->setChecked(background.m_bBgImage == 1);
        if (background.m_bBgImage == 1)
            m_watermark->setChecked(background.m_bWatermark == 1);
        m_defaultColors->setChecked(background.m_bDefaultColors == 1);
    }
    UpdateEnabling();
}

void COptionPageBKGDPage::OnBgImage()
{
    m_pProperty->m_background.m_bBgImage = m_bgImage->isChecked() ? 1 : 0;
    // The watermark box was not loaded while the picture was off. Showing the record's 1 now keeps
    // StoreToRecord from overwriting it with 0.
    if (m_bgImage->isChecked() && m_pProperty->m_background.m_bWatermark == 1)
        m_watermark->setChecked(true);
    UpdateEnabling();
}

void COptionPageBKGDPage::OnWatermark()
{
    m_pProperty->m_background.m_bWatermark = m_watermark->isChecked() ? 1 : 0;
}

// Only the switch is stored; the five colours stay in the record while their buttons are disabled.
void COptionPageBKGDPage::OnDefaultColors()
{
    m_pProperty->m_background.m_bDefaultColors = m_defaultColors->isChecked() ? 1 : 0;
    UpdateEnabling();
}

void COptionPageBKGDPage::OnColor(int slot)
{
    *ColorField(slot) = m_colors[std::size_t(slot)]->PickColor();
}
