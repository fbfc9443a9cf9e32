// The Table Properties page of the layout sheet: border colour and width, cell-line colour,
// cell spacing and padding of the page table. Owned by the sheet; GUI thread only.
#pragma once

#include <QWidget>

class CColorButton;
class CImageButton;
class CLayoutProperty;
class CSpinEdit;

class COptionLayoutTablePage : public QWidget {
    Q_OBJECT

public:
    explicit COptionLayoutTablePage(QWidget* parent = nullptr);

    void SetProperty(CLayoutProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    void StoreToRecord();

    void OnBorderColor();
    void OnResetBorderColor();
    void OnLineColor();
    void OnResetLineColor();

    CColorButton* BorderColorButton() const { return m_borderColor; }
    CImageButton* BorderColorReset() const { return m_borderReset; }
    CColorButton* LineColorButton() const { return m_lineColor; }
    CImageButton* LineColorReset() const { return m_lineReset; }
    CSpinEdit* BorderWidthSpin() const { return m_width; }
    CSpinEdit* CellSpacingSpin() const { return m_spacing; }
    CSpinEdit* CellPaddingSpin() const { return m_padding; }

private:
    // Typed numbers are stored as they are, also beyond the arrows' range.
    void StoreNumber(CSpinEdit* spin, int* field);

    CLayoutProperty* m_pProperty = nullptr;
    CImageButton* m_lineReset;
    CImageButton* m_borderReset;
    CSpinEdit* m_padding;
    CSpinEdit* m_spacing;
    CColorButton* m_lineColor;
    CColorButton* m_borderColor;
    CSpinEdit* m_width;
};
