#include "editor/sheets/OptionPageTextPage.h"

#include <QVBoxLayout>

#include "editor/dialogs/DialogHelpers.h"
#include "model/WebsiteProperty.h"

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
    m_edit->setPlainText(ToQ(m_pProperty->*m_field));
}

void COptionPageTextPage::StoreToRecord()
{
    if (m_pProperty)
        m_pProperty->*m_field = FromQ(m_edit->toPlainText());
}

COptionPageHeaderPage::COptionPageHeaderPage(QWidget* parent)
    : COptionPageTextPage(QStringLiteral("Header"), &CWebsiteProperty::m_strHeader, parent)
{
}

COptionPageFooterPage::COptionPageFooterPage(QWidget* parent)
    : COptionPageTextPage(QStringLiteral("Footer"), &CWebsiteProperty::m_strFooter, parent)
{
}
