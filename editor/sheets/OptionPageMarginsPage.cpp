/*
 * Edits the top and left page margins, in pixels, and whether each is in use. OnInitDialog shows
 * the record; after that a click on a check box, a step of a spin field or the end of typing
 * writes its own value. The switch and the number are stored apart, so turning a margin off keeps
 * its number in the record. SetProperty has to supply the record first.
 */
#include "editor/sheets/OptionPageMarginsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/dialogs/SpinEdit.h"
#include "editor/dialogs/DialogHelpers.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {
constexpr int kMarginMax = 1024;
}

COptionPageMarginsPage::COptionPageMarginsPage(QWidget* parent)
    : QWidget(parent),
      m_useTop(new QCheckBox(LoadResQString(IDS_TOP_MARGIN), this)),
      m_top(new CSpinEdit(0, kMarginMax, true, this)),
      m_useLeft(new QCheckBox(LoadResQString(IDS_LEFT_MARGIN), this)),
      m_left(new CSpinEdit(0, kMarginMax, true, this))
{
    setWindowTitle(LoadResQString(IDS_MARGINS_PAGE));
    // clicked, unlike toggled, is not sent by setChecked, so OnInitDialog can set the boxes
    // without running these handlers.
    connect(m_useTop, &QCheckBox::clicked, this, &COptionPageMarginsPage::OnUseTopMargin);
    connect(m_useLeft, &QCheckBox::clicked, this, &COptionPageMarginsPage::OnUseLeftMargin);
    // Stepping and typing reach the record by separate ways: stepped hands over the new value,
    // editingFinished reads the field through StoreTop or StoreLeft.
    connect(m_top, &CSpinEdit::stepped, this, [this](int value) { m_pProperty->m_margins.m_nTopMargin = value; });
    connect(m_left, &CSpinEdit::stepped, this, [this](int value) { m_pProperty->m_margins.m_nLeftMargin = value; });
    connect(m_top, &CSpinEdit::editingFinished, this, &COptionPageMarginsPage::StoreTop);
    connect(m_left, &CSpinEdit::editingFinished, this, &COptionPageMarginsPage::StoreLeft);

    auto* grid = new QGridLayout;
    grid->addWidget(m_useTop, 0, 0);
    grid->addWidget(m_top, 0, 1);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), this), 0, 2);
    grid->addWidget(m_useLeft, 1, 0);
    grid->addWidget(m_left, 1, 1);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), this), 1, 2);
    grid->setColumnStretch(3, 1);
    m_top->setFixedWidth(90);
    m_left->setFixedWidth(90);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void COptionPageMarginsPage::OnInitDialog()
{
    const CMarginProperty& margins = m_pProperty->m_margins;
    m_useTop->setChecked(margins.m_bUseTopMargin == 1);
    m_useLeft->setChecked(margins.m_bUseLeftMargin == 1);
    // A margin not in use shows 0 whatever number the record holds.
    if (margins.m_bUseTopMargin == 1)
        m_top->SetPos(margins.m_nTopMargin);
    else
        m_top->SetPos(0);
    if (margins.m_bUseLeftMargin == 1)
        m_left->SetPos(margins.m_nLeftMargin);
    else
        m_left->SetPos(0);
    m_top->setEnabled(margins.m_bUseTopMargin != 0);
    m_left->setEnabled(margins.m_bUseLeftMargin != 0);
}

void COptionPageMarginsPage::StoreToRecord()
{
    m_pProperty->m_margins.m_bUseTopMargin = m_useTop->isChecked() ? 1 : 0;
    m_pProperty->m_margins.m_bUseLeftMargin = m_useLeft->isChecked() ? 1 : 0;
    // A field that is off may show 0 in place of the record's number, so it is not read: with the
    // box unchecked and a stored margin of 40, the 40 stays.
    if (m_useTop->isChecked())
        StoreTop();
    if (m_useLeft->isChecked())
        StoreLeft();
}

void COptionPageMarginsPage::StoreTop()
{
    int value = 0;
    // The record changes only when ReadValue returns true; otherwise the earlier margin stays.
    if (m_top->ReadValue(value))
        m_pProperty->m_margins.m_nTopMargin = value;
}

void COptionPageMarginsPage::StoreLeft()
{
    int value = 0;
    if (m_left->ReadValue(value))
        m_pProperty->m_margins.m_nLeftMargin = value;
}

void COptionPageMarginsPage::OnUseTopMargin()
{
    m_pProperty->m_margins.m_bUseTopMargin = m_useTop->isChecked() ? 1 : 0;
    m_top->setEnabled(m_useTop->isChecked());
}

void COptionPageMarginsPage::OnUseLeftMargin()
{
    m_pProperty->m_margins.m_bUseLeftMargin = m_useLeft->isChecked() ? 1 : 0;
    m_left->setEnabled(m_useLeft->isChecked());
}
