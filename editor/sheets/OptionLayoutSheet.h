// The Layout Properties sheet: the table page, the main canvas page and eight area pages over
// one layout record, each writing its changes into the record at once. Cancel gives the
// record back as it was when the sheet got it; the frame marks the album modified after OK.
// Modal; GUI thread only.
#pragma once

#include <array>

#include <QDialog>

#include "model/LayoutProperty.h"

class QTabWidget;
class CImageButton;
class COptionLayoutAreaPage;
class COptionLayoutMainPage;
class COptionLayoutTablePage;

class COptionLayoutSheet : public QDialog {
    Q_OBJECT

public:
    COptionLayoutSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);
    ~COptionLayoutSheet() override;

    // Hands the record to every page and fills them, and keeps a copy for Cancel. Call before
    // the sheet runs.
    void SetProperty(CLayoutProperty* property);
    // Every page's controls into the record.
    void StoreToRecord();

    QTabWidget* Tabs() const { return m_tabs; }
    // The page of a LayoutArea index.
    COptionLayoutAreaPage* AreaPage(int area) const { return m_areaPages[std::size_t(area)]; }
    COptionLayoutMainPage* MainPage() const { return m_main; }
    COptionLayoutTablePage* TablePage() const { return m_table; }
    CImageButton* OkButton() const { return m_ok; }
    CImageButton* CancelButton() const { return m_cancel; }

public slots:
    void done(int result) override;

private:
    std::array<COptionLayoutAreaPage*, 8> m_areaPages{};
    COptionLayoutMainPage* m_main;
    COptionLayoutTablePage* m_table;
    CLayoutProperty* m_pProperty = nullptr;
    CLayoutProperty m_snapshot;
    QTabWidget* m_tabs;
    CImageButton* m_ok;
    CImageButton* m_cancel;
};
