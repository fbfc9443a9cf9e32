/*
 * Adds row and column counts to the shared area controls and binds the page to the main canvas
 * record. Steps of a spin edit are stored at once, typed numbers when editing finishes, and
 * StoreToRecord takes both counts again after the base class has stored its part. Each access goes
 * through m_pProperty, so SetProperty must come before the page is filled.
 */
#include "editor/sheets/OptionLayoutMainPage.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>

#include "editor/dialogs/SpinEdit.h"
#include "model/LayoutProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {
// These bounds serve both the spin edits and the clamping of typed numbers.
constexpr int kGridMin = 1;
constexpr int kGridMax = 100;
}

COptionLayoutMainPage::COptionLayoutMainPage(QWidget* parent)
    : CLayoutAreaPageBase(parent),
      m_rows(new CSpinEdit(kGridMin, kGridMax, true, this)),
      m_cols(new CSpinEdit(kGridMin, kGridMax, true, this))
{
    setWindowTitle(LoadResQString(IDS_MAIN_CANVAS));
    m_rows->setFixedWidth(90);
    m_cols->setFixedWidth(90);
    ExtraGrid()->addWidget(new QLabel(LoadResQString(IDS_ROWS_FIELD), this), 0, 0);
    ExtraGrid()->addWidget(m_rows, 0, 1);
    ExtraGrid()->addWidget(new QLabel(LoadResQString(IDS_COLUMNS_FIELD), this), 1, 0);
    ExtraGrid()->addWidget(m_cols, 1, 1);
    ExtraGrid()->setColumnStretch(2, 1);
    connect(m_rows, &CSpinEdit::stepped, this, [this](int value) { m_pProperty->m_main.m_nRows = value; });
    connect(m_cols, &CSpinEdit::stepped, this, [this](int value) { m_pProperty->m_main.m_nCols = value; });
    connect(m_rows, &CSpinEdit::editingFinished, this, &COptionLayoutMainPage::StoreRows);
    connect(m_cols, &CSpinEdit::editingFinished, this, &COptionLayoutMainPage::StoreCols);
}

CAreaProperty* COptionLayoutMainPage::Area() const
{
    return &m_pProperty->m_main;
}

FixedText<10>& COptionLayoutMainPage::AlignField() const
{
    // The combo edits the canvas alignment field of the main record.
    return m_pProperty->m_main.m_szCanvasAlign;
}

void COptionLayoutMainPage::OnInitDialog()
{
    CLayoutAreaPageBase::OnInitDialog();
    m_rows->SetPos(m_pProperty->m_main.m_nRows);
    m_cols->SetPos(m_pProperty->m_main.m_nCols);
}

void COptionLayoutMainPage::StoreToRecord()
{
    CLayoutAreaPageBase::StoreToRecord();
    StoreRows();
    StoreCols();
}

void COptionLayoutMainPage::StoreRows()
{
    int value = 0;
    // When no number can be read, the record keeps its previous count. A number outside the range
    // is pulled to the nearest bound: 0 becomes 1 and 250 becomes 100.
    if (m_rows->ReadValue(value))
        m_pProperty->m_main.m_nRows = std::clamp(value, kGridMin, kGridMax);
}

void COptionLayoutMainPage::StoreCols()
{
    int value = 0;
    // Same rule as for the rows: unreadable text leaves the stored count alone.
    if (m_cols->ReadValue(value))
        m_pProperty->m_main.m_nCols = std::clamp(value, kGridMin, kGridMax);
}
