// The Margins page of the website sheet: top and left page margins, each with its switch.
// Writes every change into the record at once. Owned by the sheet; GUI thread only.
#pragma once

#include <QWidget>

class QCheckBox;
class CSpinEdit;
class CWebsiteProperty;

class COptionPageMarginsPage : public QWidget {
    Q_OBJECT

public:
    explicit COptionPageMarginsPage(QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    void StoreToRecord();

    void OnUseTopMargin();
    void OnUseLeftMargin();

    QCheckBox* TopBox() const { return m_useTop; }
    CSpinEdit* TopSpin() const { return m_top; }
    QCheckBox* LeftBox() const { return m_useLeft; }
    CSpinEdit* LeftSpin() const { return m_left; }

private:
    void StoreTop();
    void StoreLeft();

    CWebsiteProperty* m_pProperty = nullptr;
    QCheckBox* m_useTop;
    CSpinEdit* m_top;
    QCheckBox* m_useLeft;
    CSpinEdit* m_left;
};
