// The Website Properties sheet: seven pages over one website record, each writing its changes
// into the record at once. Cancel gives the record back as it was when the sheet got it; the
// frame marks the album modified after OK. Modal; GUI thread only.
#pragma once

#include <QDialog>

#include "model/WebsiteProperty.h"

class QTabWidget;
class CImageButton;
class COptionPageGeneralPage;
class COptionPageBKGDPage;
class COptionPageMarginsPage;
class COptionPageCustomPage;
class COptionPageLanguagePage;
class COptionPageHeaderPage;
class COptionPageFooterPage;

class COptionPageSheet : public QDialog {
    Q_OBJECT

public:
    COptionPageSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Hands the record to every page and fills them, and keeps a copy for Cancel. Call before
    // the sheet runs.
    void SetProperty(CWebsiteProperty* property);
    // Every page's controls into the record.
    void StoreToRecord();

    QTabWidget* Tabs() const { return m_tabs; }
    COptionPageGeneralPage* GeneralPage() const { return m_general; }
    COptionPageBKGDPage* BackgroundPage() const { return m_background; }
    COptionPageMarginsPage* MarginsPage() const { return m_margins; }
    COptionPageCustomPage* CustomPage() const { return m_custom; }
    COptionPageLanguagePage* LanguagePage() const { return m_language; }
    COptionPageHeaderPage* HeaderPage() const { return m_header; }
    COptionPageFooterPage* FooterPage() const { return m_footer; }
    CImageButton* OkButton() const { return m_ok; }
    CImageButton* CancelButton() const { return m_cancel; }

public slots:
    void done(int result) override;

private:
    COptionPageGeneralPage* m_general;
    COptionPageBKGDPage* m_background;
    COptionPageCustomPage* m_custom;
    COptionPageMarginsPage* m_margins;
    COptionPageLanguagePage* m_language;
    COptionPageHeaderPage* m_header;
    COptionPageFooterPage* m_footer;
    CWebsiteProperty* m_pProperty = nullptr;
    CWebsiteProperty m_snapshot;
    QTabWidget* m_tabs;
    CImageButton* m_ok;
    CImageButton* m_cancel;
};
