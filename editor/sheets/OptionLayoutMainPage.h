// The Main Canvas page of the layout sheet: the area controls over the main canvas, its grid
// alignment, and the rows and columns of the grid (1..100). Owned by the sheet; GUI thread.
#pragma once

#include "editor/sheets/LayoutAreaPageBase.h"

class CSpinEdit;

class COptionLayoutMainPage : public CLayoutAreaPageBase {
    Q_OBJECT

public:
    explicit COptionLayoutMainPage(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void StoreToRecord() override;

    CSpinEdit* RowsSpin() const { return m_rows; }
    CSpinEdit* ColsSpin() const { return m_cols; }

protected:
    CAreaProperty* Area() const override;
    FixedText<10>& AlignField() const override;

private:
    void StoreRows();
    void StoreCols();

    CSpinEdit* m_rows;
    CSpinEdit* m_cols;
};
