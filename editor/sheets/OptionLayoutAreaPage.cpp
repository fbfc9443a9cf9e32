#include "editor/sheets/OptionLayoutAreaPage.h"

#include "model/LayoutProperty.h"
#include "platform/Resources.h"

COptionLayoutAreaPage::COptionLayoutAreaPage(int area, unsigned titleId, QWidget* parent)
    : CLayoutAreaPageBase(parent), m_nArea(area)
{
    setWindowTitle(LoadResQString(titleId));
}

void COptionLayoutAreaPage::OnInitDialog()
{
    // The area is looked up each time the page is filled.
    m_pArea = m_pProperty->AreaByIndex(m_nArea);
    CLayoutAreaPageBase::OnInitDialog();
}

FixedText<10>& COptionLayoutAreaPage::AlignField() const
{
    return m_pArea->m_szAlign;
}
