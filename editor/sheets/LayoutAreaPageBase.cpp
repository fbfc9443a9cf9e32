/*
 * Builds the background, font and alignment groups of a layout page and moves their values between
 * the controls and an area record. The derived page supplies the record through Area() and
 * AlignField(), which are asked at each use and never kept here. OnInitDialog fills the controls,
 * handlers write single changes as they happen, and StoreToRecord copies the controls back in one
 * pass. The record must therefore be in place before the page is filled or the user touches it.
 */
#include "editor/sheets/LayoutAreaPageBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/BrowseButton.h"
#include "controls/ColorButton.h"
#include "controls/FontButton.h"
#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/sheets/PageControls.h"
#include "model/LayoutProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// The alignment items: their texts (IDS_FIRST_ALIGNMENT "Default", then Left, Center, Right) and
// the words the record stores for them, which stay the same in every language.
const char* const kAlignmentWords[] = {"", "Left", "Center", "Right"};
// Item texts are loaded as IDS_FIRST_ALIGNMENT + i, so the four string ids must be consecutive and
// in the order of the words; the last one has to be the first plus 3.
static_assert(IDS_ALIGNMENT_RIGHT == IDS_FIRST_ALIGNMENT + std::size(kAlignmentWords) - 1);

CImageButton* MakeResetButton(QWidget* parent)
{
    auto* button = new CImageButton(parent);
    button->SetIcons(IDI_RESET_COLOR, 0);
    button->setFixedSize(24, 22);
    // Without this, a button in a dialog can become the default one and take the Enter key pressed
    // in a field.
    button->setAutoDefault(false);
    button->setToolTip(QString());
    return button;
}

CColorButton* MakeColorButton(QWidget* parent)
{
    auto* button = new CColorButton(parent);
    button->setFixedSize(90, 22);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

std::string FontLabel(const CFontProperty& font)
{
    std::string label = font.m_szFaceName.empty() ? LoadResString(IDS_DEFAULT_FONT) : font.m_szFaceName.str();
    if (font.m_bBold)
        label += " B";
    if (font.m_bItalic)
        label += " I";
    if (font.m_bUnderline)
        label += " U";
    if (font.m_bStrikeOut)
        label += " S";
    return label;
}

int AlignmentItem(const QComboBox* combo, const std::string& word)
{
    // Handled apart from the loop because every string starts with an empty prefix. An empty combo
    // has no item 0 to select, hence -1.
    if (word.empty())
        return combo->count() > 0 ? 0 : -1;
    const QString prefix = ToQ(word);
    // The stored word may be shortened or in another case: "cen" is a prefix of "Center" and gives
    // item 2. The search starts at 1 since item 0 carries the empty word.
    for (int item = 1; item < combo->count(); ++item)
        if (combo->itemData(item).toString().startsWith(prefix, Qt::CaseInsensitive))
            return item;
    return -1;
}

std::string AlignmentWord(const QComboBox* combo, int item)
{
    // Both "Default" (0) and no selection (-1) give the empty word, so a caller that must tell
    // them apart checks the index first.
    return item <= 0 ? std::string() : FromQ(combo->itemData(item).toString());
}

CLayoutAreaPageBase::CLayoutAreaPageBase(QWidget* parent)
    : QWidget(parent),
      m_fontReset(MakeResetButton(this)),
      m_bgReset(MakeResetButton(this)),
      m_align(new QComboBox(this)),
      m_browse(new CBrowseButton(this)),
      m_fontButton(new CFontButton(this)),
      m_bgColor(MakeColorButton(this)),
      m_fontColor(MakeColorButton(this)),
      m_fontLabel(new QLabel(this)),
      m_bgImage(new QLineEdit(this)),
      m_extra(new QGridLayout)
{
    // The visible text is translated while the item data holds the fixed word, which is what
    // AlignmentItem and AlignmentWord work with.
    for (unsigned i = 0; i < std::size(kAlignmentWords); ++i)
        m_align->addItem(LoadResQString(IDS_FIRST_ALIGNMENT + i), QString::fromLatin1(kAlignmentWords[i]));
    m_browse->m_nMode = BROWSE_IMAGE;
    for (QPushButton* button : {static_cast<QPushButton*>(m_browse), static_cast<QPushButton*>(m_fontButton)}) {
        button->setText(LoadResQString(IDS_WORD_BROWSE));
        button->setFixedWidth(28);
        button->setAutoDefault(false);
    }
    m_fontLabel->setFrameShape(QFrame::StyledPanel);
    m_fontLabel->setFrameShadow(QFrame::Sunken);

    // The lambda calls Area() when the text is stored, not now: it is pure virtual here and must
    // not be called during construction.
    StoreOnFocusLoss(m_bgImage, [this](const std::string& text) { Area()->m_szBgImage = text; });
    BrowseIntoEdit(m_browse, m_bgImage, [this](const std::string& text) { Area()->m_szBgImage = text; });
    connect(m_bgColor, &QPushButton::clicked, this, &CLayoutAreaPageBase::OnBgColor);
    connect(m_bgReset, &QPushButton::clicked, this, &CLayoutAreaPageBase::OnResetBgColor);
    connect(m_fontButton, &QPushButton::clicked, this, &CLayoutAreaPageBase::OnFont);
    connect(m_fontReset, &QPushButton::clicked, this, &CLayoutAreaPageBase::OnResetFontColor);
    // The activated signal comes only from a choice by the user, so setCurrentIndex in
    // OnInitDialog does not write back to the record.
    connect(m_align, &QComboBox::activated, this, &CLayoutAreaPageBase::OnSelchangeAlign);

    auto* background = new QGroupBox(LoadResQString(IDS_BACKGROUND_GROUP), this);
    auto* bgGrid = new QGridLayout(background);
    bgGrid->addWidget(new QLabel(LoadResQString(IDS_IMAGE_LABEL), background), 0, 0);
    bgGrid->addWidget(m_bgImage, 0, 1, 1, 3);
    bgGrid->addWidget(m_browse, 0, 4);
    bgGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_COLOR), background), 1, 0);
    bgGrid->addWidget(m_bgColor, 1, 1);
    bgGrid->addWidget(m_bgReset, 1, 2);
    bgGrid->setColumnStretch(3, 1);

    auto* font = new QGroupBox(LoadResQString(IDS_FONT_GROUP), this);
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(new QLabel(LoadResQString(IDS_FONT_LABEL), font), 0, 0);
    fontGrid->addWidget(m_fontLabel, 0, 1, 1, 3);
    fontGrid->addWidget(m_fontButton, 0, 4);
    fontGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_COLOR), font), 1, 0);
    fontGrid->addWidget(m_fontColor, 1, 1);
    fontGrid->addWidget(m_fontReset, 1, 2);
    fontGrid->setColumnStretch(3, 1);

    auto* layoutGroup = new QGroupBox(LoadResQString(IDS_LAYOUT_GROUP), this);
    auto* layoutGrid = new QGridLayout(layoutGroup);
    layoutGrid->addWidget(new QLabel(LoadResQString(IDS_ALIGNMENT_LABEL), layoutGroup), 0, 0);
    layoutGrid->addWidget(m_align, 0, 1);
    // The extra grid is created without a parent; adding it here gives it to the group's layout.
    // It stays empty unless the derived page fills it.
    layoutGrid->addLayout(m_extra, 1, 0, 1, 3);
    layoutGrid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(background);
    layout->addWidget(font);
    layout->addWidget(layoutGroup);
    layout->addStretch(1);
}

void CLayoutAreaPageBase::ShowFont()
{
    m_fontLabel->setText(ToQ(FontLabel(Area()->m_font)));
    m_fontColor->SetColor(Area()->m_font.m_clrColor);
    m_fontColor->Redraw();
}

void CLayoutAreaPageBase::OnInitDialog()
{
    const CAreaProperty* area = Area();
    m_bgImage->setText(ToQ(area->m_szBgImage));
    m_bgColor->SetColor(area->m_clrBackground);
    m_bgColor->Redraw();
    ShowFont();
    // A stored word that matches no item gives -1 and leaves the combo without a selection.
    m_align->setCurrentIndex(AlignmentItem(m_align, AlignField().str()));
}

void CLayoutAreaPageBase::StoreToRecord()
{
    CAreaProperty* area = Area();
    area->m_szBgImage = FromQ(m_bgImage->text());
    area->m_clrBackground = m_bgColor->GetColor();
    area->m_font.m_clrColor = m_fontColor->GetColor();
    // With no selection the stored word was not recognised; skipping the store keeps it, where
    // AlignmentWord would replace it with the empty text.
    if (m_align->currentIndex() >= 0)
        OnSelchangeAlign();
}

void CLayoutAreaPageBase::OnBgColor()
{
    Area()->m_clrBackground = m_bgColor->PickColor();
}

void CLayoutAreaPageBase::OnResetBgColor()
{
    Area()->m_clrBackground = COLOR_NONE;
    // The button must be cleared along with the record, because StoreToRecord reads the colour
    // from the button and would otherwise bring the old one back.
    m_bgColor->SetColor(COLOR_NONE);
    m_bgColor->Redraw();
}

void CLayoutAreaPageBase::OnFont()
{
    m_fontButton->ChooseFont(Area()->m_font);
    // Reads the record again so that both the label and the colour button match the font after the
    // choice.
    ShowFont();
}

void CLayoutAreaPageBase::OnResetFontColor()
{
    Area()->m_font.m_clrColor = COLOR_NONE;
    // As with the background, record and button change together so that a later StoreToRecord
    // keeps the reset.
    m_fontColor->SetColor(COLOR_NONE);
    m_fontColor->Redraw();
}

void CLayoutAreaPageBase::OnSelchangeAlign()
{
    AlignField() = AlignmentWord(m_align, m_align->currentIndex());
}
