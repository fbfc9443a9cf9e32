/*
 * Runs seven pages as tabs over one shared website record. SetProperty copies the record, hands it
 * to the pages and lets them fill their controls; from then on the pages write to it directly.
 * done() settles the outcome: the edits stay after OK, and any other result copies the old state
 * back.
 */
#include "editor/sheets/OptionPageSheet.h"

#include <QTabWidget>

#include "controls/ImageButton.h"
#include "editor/sheets/OptionPageBKGDPage.h"
#include "editor/sheets/OptionPageCustomPage.h"
#include "editor/sheets/OptionPageGeneralPage.h"
#include "editor/sheets/OptionPageLanguagePage.h"
#include "editor/sheets/OptionPageMarginsPage.h"
#include "editor/sheets/OptionPageTextPage.h"
#include "editor/sheets/PropertySheetFrame.h"

COptionPageSheet::COptionPageSheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent),
      m_general(new COptionPageGeneralPage),
      m_background(new COptionPageBKGDPage),
      m_custom(new COptionPageCustomPage),
      m_margins(new COptionPageMarginsPage),
      m_language(new COptionPageLanguagePage),
      m_header(new COptionPageHeaderPage),
      m_footer(new COptionPageFooterPage),
      m_tabs(new QTabWidget(this)),
      m_ok(new CImageButton(this)),
      m_cancel(new CImageButton(this))
{
    setWindowTitle(caption);
    // The tab order is set here and differs from the member order: firstPage 2 opens Margins, 3
    // Custom. The pages are made without a parent, and addTab passes them to the tab widget, which
    // then owns them.
    for (QWidget* page : {static_cast<QWidget*>(m_general), static_cast<QWidget*>(m_background),
                          static_cast<QWidget*>(m_margins), static_cast<QWidget*>(m_custom),
                          static_cast<QWidget*>(m_language), static_cast<QWidget*>(m_header),
                          static_cast<QWidget*>(m_footer)})
        m_tabs->addTab(page, page->windowTitle());
    m_tabs->setCurrentIndex(firstPage);
    LayOutPropertySheet(this, m_tabs, m_ok, m_cancel);
}

void COptionPageSheet::SetProperty(CWebsiteProperty* property)
{
    m_pProperty = property;
    // Copied before the pages get this record, so it holds the state from before their first edit;
    // a later call with another record replaces it.
    if (property)
        m_snapshot.CopyFrom(*property);
    m_general->SetProperty(property);
    m_background->SetProperty(property);
    m_custom->SetProperty(property);
    m_margins->SetProperty(property);
    m_language->SetProperty(property);
    m_header->SetProperty(property);
    m_footer->SetProperty(property);
    m_general->OnInitDialog();
    m_background->OnInitDialog();
    m_custom->OnInitDialog();
    m_margins->OnInitDialog();
    m_language->OnInitDialog();
    m_header->OnInitDialog();
    m_footer->OnInitDialog();
}

void COptionPageSheet::StoreToRecord()
{
    m_general->StoreToRecord();
    m_background->StoreToRecord();
    m_custom->StoreToRecord();
    m_margins->StoreToRecord();
    m_language->StoreToRecord();
    m_header->StoreToRecord();
    m_footer->StoreToRecord();
}

// The pages write every edit at once, so Cancel puts the copy back; otherwise the cancelled
// edits would be saved or exported later without the user knowing.
void COptionPageSheet::done(int result)
{
    // Has to come before the restore: the focus loss makes the field write its text to the record,
    // and on Cancel CopyFrom then undoes that write too.
    CommitFocusedField(this);
    QDialog::done(result);
    if (result != QDialog::Accepted && m_pProperty)
        m_pProperty->CopyFrom(m_snapshot);
}
