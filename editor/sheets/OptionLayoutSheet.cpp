/*
 * Builds ten pages into one tab widget and runs them over a single layout record. SetProperty
 * copies the record, hands its pointer to the pages and then lets them load their controls. The
 * pages edit that record directly while the dialog is open, and StoreToRecord pushes the controls
 * of all pages into it in one go. Closing passes through done, which leaves the edits in place or
 * copies the snapshot back.
 */
#include "editor/sheets/OptionLayoutSheet.h"

#include <QTabWidget>

#include "controls/ImageButton.h"
#include "editor/sheets/OptionLayoutAreaPage.h"
#include "editor/sheets/OptionLayoutMainPage.h"
#include "editor/sheets/OptionLayoutTablePage.h"
#include "editor/sheets/PropertySheetFrame.h"
#include "model/LayoutProperty.h"
#include "resources/ResourceIds.h"

namespace {
// Area index and the string of its tab text.
constexpr std::pair<int, unsigned> kAreaPages[8] = {
    {AREA_HEAD, IDS_AREA_HEAD},       {AREA_TOP, IDS_AREA_TOP},     {AREA_NEXT, IDS_AREA_NEXT},
    {AREA_HISTORY, IDS_AREA_HISTORY}, {AREA_INDEX, IDS_AREA_INDEX}, {AREA_FOOTER, IDS_AREA_FOOTER},
    {AREA_IMAGE, IDS_AREA_IMAGE},     {AREA_IMAGE_NAVI, IDS_AREA_IMAGE_NAVI},
};
}  // namespace

COptionLayoutSheet::COptionLayoutSheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent),
      m_main(new COptionLayoutMainPage),
      m_table(new COptionLayoutTablePage),
      m_tabs(new QTabWidget(this)),
      m_ok(new CImageButton(this)),
      m_cancel(new CImageButton(this))
{
    setWindowTitle(caption);
    // The area index is the array slot, so AreaPage works only after this loop, and the tab list
    // below relies on it.
    for (const auto& [area, titleId] : kAreaPages)
        m_areaPages[std::size_t(area)] = new COptionLayoutAreaPage(area, titleId);
    // The tabs own the pages from here on.
    QWidget* const pages[] = {m_table,
                              AreaPage(AREA_HEAD),
                              AreaPage(AREA_TOP),
                              AreaPage(AREA_HISTORY),
                              AreaPage(AREA_NEXT),
                              m_main,
                              AreaPage(AREA_INDEX),
                              AreaPage(AREA_FOOTER),
                              AreaPage(AREA_IMAGE),
                              AreaPage(AREA_IMAGE_NAVI)};
    for (QWidget* page : pages)
        m_tabs->addTab(page, page->windowTitle());
    m_tabs->setUsesScrollButtons(true);
    // firstPage counts tabs, not areas: 0 is the table page and 5 the main canvas.
    m_tabs->setCurrentIndex(firstPage);
    LayOutPropertySheet(this, m_tabs, m_ok, m_cancel);
}

COptionLayoutSheet::~COptionLayoutSheet() = default;

void COptionLayoutSheet::SetProperty(CLayoutProperty* property)
{
    m_pProperty = property;
    if (property)
        m_snapshot = *property;
    m_table->SetProperty(property);
    m_main->SetProperty(property);
    for (COptionLayoutAreaPage* page : m_areaPages)
        page->SetProperty(property);
    // The pages load through the pointer set above, so filling comes as a second step.
    m_table->OnInitDialog();
    m_main->OnInitDialog();
    for (COptionLayoutAreaPage* page : m_areaPages)
        page->OnInitDialog();
}

void COptionLayoutSheet::StoreToRecord()
{
    m_table->StoreToRecord();
    m_main->StoreToRecord();
    for (COptionLayoutAreaPage* page : m_areaPages)
        page->StoreToRecord();
}

// The pages write every edit at once, so Cancel puts the copy back.
void COptionLayoutSheet::done(int result)
{
    // Must come before the restore: an edit committed after it would change the record that Cancel
    // has just put back.
    CommitFocusedField(this);
    QDialog::done(result);
    if (result != QDialog::Accepted && m_pProperty)
        *m_pProperty = m_snapshot;
}
