#include "editor/sheets/OptionPageTextPage.h"

#include <QVBoxLayout>

#include "editor/dialogs/DialogHelpers.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {
// The record keeps CR LF line ends, as the pages and project files carry them; the field
// works with line feeds.
QString ShownText(const std::string& stored)
{
    return ToQ(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string StoredText(QString shown)
{
    return FromQ(shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}
}  // namespace

void CPageTextEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit focusLost();
}

COptionPageTextPage::COptionPageTextPage(const QString& title, std::string CWebsiteProperty::*field, QWidget* parent)
    : QWidget(parent), m_field(field), m_edit(new CPageTextEdit(this))
{
    setWindowTitle(title);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_edit, &CPageTextEdit::focusLost, this, &COptionPageTextPage::StoreToRecord);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
}

void COptionPageTextPage::OnInitDialog()
{
    m_edit->setPlainText(ShownText(m_pProperty->*m_field));
}

// Only a changed text is stored, so a record's own line ends survive a visit to the page.
void COptionPageTextPage::StoreToRecord()
{
    if (!m_pProperty)
        return;
    const QString text = m_edit->toPlainText();
    if (text != ShownText(m_pProperty->*m_field))
        m_pProperty->*m_field = StoredText(text);
}

COptionPageHeaderPage::COptionPageHeaderPage(QWidget* parent)
    : COptionPageTextPage(LoadResQString(IDS_HEADER_PAGE), &CWebsiteProperty::m_strHeader, parent)
{
}

COptionPageFooterPage::COptionPageFooterPage(QWidget* parent)
    : COptionPageTextPage(LoadResQString(IDS_FOOTER_PAGE), &CWebsiteProperty::m_strFooter, parent)
{
}
