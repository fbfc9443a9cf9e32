/*
 * Lets the user edit copies of a name and a value. The constructor puts them into the fields, and
 * OnOK copies the fields back only once the name passes its check, so after a cancel GetName and
 * GetValue still return what was passed in.
 */
#include "editor/sheets/MetaVariableDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

CMetaVariableDlg::CMetaVariableDlg(const QString& caption, const std::string& name, const std::string& value,
                                   QWidget* parent)
    : QDialog(parent),
      m_ok(new CImageButton(this)),
      m_cancel(new CImageButton(this)),
      m_nameEdit(new QLineEdit(this)),
      m_valueEdit(new QLineEdit(this)),
      m_strName(name),
      m_strValue(value),
      m_strCaption(caption)
{
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    SetupOkCancel(this, m_ok, m_cancel);
    setWindowTitle(m_strCaption);
    m_nameEdit->setText(ToQ(m_strName));
    m_valueEdit->setText(ToQ(m_strValue));

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(LoadResQString(IDS_NAME_FIELD), group), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new QLabel(LoadResQString(IDS_VALUE_FIELD), group), 1, 0);
    grid->addWidget(m_valueEdit, 1, 1);
    m_nameEdit->setMinimumWidth(260);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

bool CMetaVariableDlg::OnOK()
{
    // The check comes before either string is assigned, so a refusal changes nothing and puts the
    // focus where the text is needed. The value may be empty.
    if (m_nameEdit->text().isEmpty()) {
        AppMessageBox(LoadResString(IDS_INPUT_NAME), MB_OK);
        m_nameEdit->setFocus();
        return false;
    }
    m_strName = FromQ(m_nameEdit->text());
    m_strValue = FromQ(m_valueEdit->text());
    // The base class is named explicitly: a plain accept() would reach the override below, which
    // calls OnOK again without end.
    QDialog::accept();
    return true;
}

void CMetaVariableDlg::accept()
{
    // Sends Qt's own accept route through the name check. The result can be dropped, since a
    // refused dialog simply stays open.
    OnOK();
}
