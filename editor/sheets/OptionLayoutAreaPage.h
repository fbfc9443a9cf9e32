// A page of the layout sheet for one styled area (header bar, navigator bars, history, index,
// footer, picture, picture navigator), chosen by its area index. Owned by the sheet; GUI thread.
#pragma once

#include "editor/sheets/LayoutAreaPageBase.h"

class COptionLayoutAreaPage : public CLayoutAreaPageBase {
    Q_OBJECT

public:
    // area: a LayoutArea index; titleId: the string of the tab text.
    COptionLayoutAreaPage(int area, unsigned titleId, QWidget* parent = nullptr);

    void OnInitDialog() override;
    int AreaIndex() const { return m_nArea; }

protected:
    CAreaProperty* Area() const override { return m_pArea; }
    FixedText<10>& AlignField() const override;

private:
    int m_nArea;
    CAreaProperty* m_pArea = nullptr;
};
