/*
 * Edits the table part of a layout record with two colour buttons and three number fields. The
 * constructor only wires the controls; SetProperty must supply the record before OnInitDialog
 * loads it or a handler runs. From then on clicks, arrow steps and finished typing go straight
 * into the record, while StoreToRecord writes all five values again from the controls. Control and
 * record therefore have to be changed together, or that later store brings back an old value.
 */
#include "editor/sheets/OptionLayoutTablePage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ColorButton.h"
#include "controls/ImageButton.h"
#include "editor/dialogs/SpinEdit.h"
#include "editor/dialogs/DialogHelpers.h"
#include "model/LayoutProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kTableSpinMax = 100;

CImageButton* MakeResetButton(QWidget* parent)
{
    auto* button = new CImageButton(parent);
    button->SetIcons(IDI_RESET_COLOR, 0);
    button->setFixedSize(24, 22);
    // Push buttons in a dialog are auto-default, so without this the Enter key could press the
    // button instead of OK.
    button->setAutoDefault(false);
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

COptionLayoutTablePage::COptionLayoutTablePage(QWidget* parent)
    : QWidget(parent),
      m_lineReset(MakeResetButton(this)),
      m_borderReset(MakeResetButton(this)),
      m_padding(new CSpinEdit(0, kTableSpinMax, true, this)),
      m_spacing(new CSpinEdit(0, kTableSpinMax, true, this)),
      m_lineColor(MakeColorButton(this)),
      m_borderColor(MakeColorButton(this)),
      m_width(new CSpinEdit(0, kTableSpinMax, true, this))
{
    setWindowTitle(LoadResQString(IDS_TABLE_PROPERTIES));
    for (CSpinEdit* spin : {m_padding, m_spacing, m_width})
        spin->setFixedWidth(90);

    connect(m_borderColor, &QPushButton::clicked, this, &COptionLayoutTablePage::OnBorderColor);
    connect(m_borderReset, &QPushButton::clicked, this, &COptionLayoutTablePage::OnResetBorderColor);
    connect(m_lineColor, &QPushButton::clicked, this, &COptionLayoutTablePage::OnLineColor);
    connect(m_lineReset, &QPushButton::clicked, this, &COptionLayoutTablePage::OnResetLineColor);
    // Pairs each spin control with a pointer to its member rather than an address, because there
    // is no record yet while the constructor runs.
    const std::pair<CSpinEdit*, int CTableProperty::*> numbers[] = {
        {m_width, &CTableProperty::m_nBorderWidth},
        {m_spacing, &CTableProperty::m_nCellSpacing},
        {m_padding, &CTableProperty::m_nCellPadding},
    };
    for (const auto& [spin, field] : numbers) {
        // Arrow steps deliver the new value directly. The record is looked up at each signal, so a
        // later SetProperty takes effect without reconnecting. The init-capture of field is needed
        // because a structured binding cannot be captured by name before C++20.
        connect(spin, &CSpinEdit::stepped, this, [this, field = field](int value) { m_pProperty->m_table.*field = value; });
        connect(spin, &CSpinEdit::editingFinished, this,
                [this, spin = spin, field = field] { StoreNumber(spin, &(m_pProperty->m_table.*field)); });
    }

    auto* border = new QGroupBox(LoadResQString(IDS_BORDER_GROUP), this);
    auto* borderGrid = new QGridLayout(border);
    borderGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_COLOR), border), 0, 0);
    borderGrid->addWidget(m_borderColor, 0, 1);
    borderGrid->addWidget(m_borderReset, 0, 2);
    borderGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_WIDTH), border), 1, 0);
    borderGrid->addWidget(m_width, 1, 1);
    borderGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), border), 1, 2, 1, 2);
    // Column 4 holds no widget and takes the spare width, which keeps the controls together on the
    // left.
    borderGrid->setColumnStretch(4, 1);

    auto* cells = new QGroupBox(LoadResQString(IDS_CELLS_GROUP), this);
    auto* cellGrid = new QGridLayout(cells);
    cellGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_COLOR), cells), 0, 0);
    cellGrid->addWidget(m_lineColor, 0, 1);
    cellGrid->addWidget(m_lineReset, 0, 2);
    cellGrid->addWidget(new QLabel(LoadResQString(IDS_CELL_SPACING), cells), 1, 0);
    cellGrid->addWidget(m_spacing, 1, 1);
    cellGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), cells), 1, 2, 1, 2);
    cellGrid->addWidget(new QLabel(LoadResQString(IDS_CELL_PADDING), cells), 2, 0);
    cellGrid->addWidget(m_padding, 2, 1);
    cellGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), cells), 2, 2, 1, 2);
    cellGrid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(border);
    layout->addWidget(cells);
    layout->addStretch(1);
}

// Reads through m_pProperty without a null check, so a record must have been set.
void COptionLayoutTablePage::OnInitDialog()
{
    const CTableProperty& table = m_pProperty->m_table;
    m_borderColor->SetColor(table.m_clrBorder);
    m_lineColor->SetColor(table.m_clrLine);
    m_borderColor->Redraw();
    m_lineColor->Redraw();
    m_width->SetPos(table.m_nBorderWidth);
    m_spacing->SetPos(table.m_nCellSpacing);
    m_padding->SetPos(table.m_nCellPadding);
}

// Colours are copied unconditionally, but a number whose text cannot be read leaves its field
// unchanged.
void COptionLayoutTablePage::StoreToRecord()
{
    CTableProperty& table = m_pProperty->m_table;
    table.m_clrBorder = m_borderColor->GetColor();
    table.m_clrLine = m_lineColor->GetColor();
    StoreNumber(m_width, &table.m_nBorderWidth);
    StoreNumber(m_spacing, &table.m_nCellSpacing);
    StoreNumber(m_padding, &table.m_nCellPadding);
}

// ReadValue decides whether anything is stored. When it returns false, the field keeps its earlier
// number and the 0 set here goes nowhere.
void COptionLayoutTablePage::StoreNumber(CSpinEdit* spin, int* field)
{
    int value = 0;
    if (spin->ReadValue(value))
        *field = value;
}

// The picked colour goes into the record at once. StoreToRecord later asks the same button through
// GetColor, so both must report the same colour.
void COptionLayoutTablePage::OnBorderColor()
{
    m_pProperty->m_table.m_clrBorder = m_borderColor->PickColor();
}

// Record and button both get COLOR_NONE. If only the record were reset, the next StoreToRecord
// would write the button's old colour back.
void COptionLayoutTablePage::OnResetBorderColor()
{
    m_pProperty->m_table.m_clrBorder = COLOR_NONE;
    m_borderColor->SetColor(COLOR_NONE);
    m_borderColor->Redraw();
}

void COptionLayoutTablePage::OnLineColor()
{
    m_pProperty->m_table.m_clrLine = m_lineColor->PickColor();
}

// Works like OnResetBorderColor, on the colour of the cell lines.
void COptionLayoutTablePage::OnResetLineColor()
{
    m_pProperty->m_table.m_clrLine = COLOR_NONE;
    m_lineColor->SetColor(COLOR_NONE);
    m_lineColor->Redraw();
}
