/*
 * Moves the size limits and the link text choice from a settings record through members and
 * controls, and back on OK. The constructor copies the record into the members and DataToControls
 * shows them; OnOK calls DataFromControls to check and collect the input, then writes the record.
 * An export maximum of 0 in the record stands for no limit, and the check box is derived from
 * that. The record pointer must not be null and must stay valid while the dialog is in use.
 */
#include "editor/dialogs/EnvironmentDlg.h"

#include <algorithm>
#include <climits>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/frame/EditorSettings.h"
#include "editor/dialogs/SpinEdit.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// Range of the arrows only. A typed thumbnail size may lie outside it, as DataFromControls checks
// just the lower limit kThumbSizeMin.
constexpr int kThumbSpinMin = 10;
constexpr int kThumbSpinMax = 512;

// One group with a width and a height field.
QGroupBox* SizeGroup(const QString& title, CSpinEdit* width, CSpinEdit* height, QCheckBox* box, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    // With a check box the box takes row 0 and the fields rows 1 and 2; without one the fields
    // take rows 0 and 1. Adding the widgets to the grid also makes them children of the group.
    int row = 0;
    if (box)
        grid->addWidget(box, row++, 0, 1, 3);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_WIDTH), group), row, 0);
    grid->addWidget(width, row, 1);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), group), row++, 2);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_HEIGHT), group), row, 0);
    grid->addWidget(height, row, 1);
    grid->addWidget(new QLabel(LoadResQString(IDS_WORD_PIXELS), group), row, 2);
    return group;
}

}  // namespace

CEnvironmentDlg::CEnvironmentDlg(CEnvSetting* setting, QWidget* parent)
    : QDialog(parent),
      m_nThumbMaxX(setting->m_nThumbMaxX),
      m_nThumbMaxY(setting->m_nThumbMaxY),
      m_nExportMaxX(setting->m_nExportMaxX),
      m_nExportMaxY(setting->m_nExportMaxY),
      m_bFileNameAsLinkText(setting->m_bFileNameAsLinkText != 0),
      m_pSetting(setting),
      m_thumbX(new CSpinEdit(kThumbSpinMin, kThumbSpinMax, false, this)),
      m_thumbY(new CSpinEdit(kThumbSpinMin, kThumbSpinMax, false, this)),
      m_exportX(new CSpinEdit(kExportSizeMin, kExportSizeMax, false, this)),
      m_exportY(new CSpinEdit(kExportSizeMin, kExportSizeMax, false, this)),
      m_limitBox(new QCheckBox(LoadResQString(IDS_LIMIT_EXPORT_SIZE), this)),
      m_fileNameBox(new QCheckBox(LoadResQString(IDS_FILE_NAME_AS_LINK_TEXT), this)),
      m_ok(new CImageButton(this)),
      m_cancel(new CImageButton(this))
{
    setWindowTitle(LoadResQString(IDS_ENVIRONMENT));
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    SetupOkCancel(this, m_ok, m_cancel);
    // clicked comes from the user's action and not from setChecked, so filling the controls does
    // not run the handler.
    connect(m_limitBox, &QCheckBox::clicked, this, &CEnvironmentDlg::OnLimitExportSize);

    auto* caption = new QGroupBox(LoadResQString(IDS_DEFAULT_CAPTION), this);
    (new QVBoxLayout(caption))->addWidget(m_fileNameBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SizeGroup(LoadResQString(IDS_EXPORT_SIZE_GROUP), m_exportX, m_exportY, m_limitBox, this));
    layout->addWidget(SizeGroup(LoadResQString(IDS_THUMB_SIZE_GROUP), m_thumbX, m_thumbY, nullptr, this));
    layout->addWidget(caption);
    layout->addLayout(buttons);

    // The limit is on only when both maxima are set.
    m_bLimitExportSize = m_nExportMaxX != 0 && m_nExportMaxY != 0;
    // DataToControls reads m_bLimitExportSize, so the flag is derived first. Setting the check box
    // does not enable or disable the fields, hence the separate call after it.
    DataToControls();
    EnableExportSize(m_bLimitExportSize);
}

void CEnvironmentDlg::DataToControls()
{
    m_thumbX->SetPos(m_nThumbMaxX);
    m_thumbY->SetPos(m_nThumbMaxY);
    m_exportX->SetPos(m_nExportMaxX);
    m_exportY->SetPos(m_nExportMaxY);
    m_limitBox->setChecked(m_bLimitExportSize);
    m_fileNameBox->setChecked(m_bFileNameAsLinkText);
}

bool CEnvironmentDlg::DataFromControls()
{
    // The numbers are collected here first and reach the members after all four have passed, so a
    // bad field leaves the members unchanged.
    int values[4] = {};
    CSpinEdit* const fields[4] = {m_thumbX, m_thumbY, m_exportX, m_exportY};
    // A thumbnail needs at least one pixel each way; the export maxima are brought into range
    // at OK.
    constexpr int least[4] = {kThumbSizeMin, kThumbSizeMin, INT_MIN, INT_MIN};
    for (int i = 0; i < 4; ++i) {
        // Disabled export fields are read too, so they must hold an integer even when the limit is
        // off.
        const bool integer = fields[i]->ReadValue(values[i]);
        if (!integer || values[i] < least[i]) {
            // "abc" in a field gives the integer message, while 0 as a thumbnail size gives the
            // at-least-one message. The loop stops at the first bad field and selects its text for
            // retyping.
            AppMessageBox(LoadResString(integer ? IDS_ENTER_AT_LEAST_ONE : IDS_ENTER_INTEGER),
                          MB_OK | MB_ICONEXCLAMATION);
            fields[i]->Edit()->setFocus();
            fields[i]->Edit()->selectAll();
            return false;
        }
    }
    m_nThumbMaxX = values[0];
    m_nThumbMaxY = values[1];
    m_nExportMaxX = values[2];
    m_nExportMaxY = values[3];
    m_bLimitExportSize = m_limitBox->isChecked();
    m_bFileNameAsLinkText = m_fileNameBox->isChecked();
    return true;
}

void CEnvironmentDlg::OnLimitExportSize()
{
    // Only the check box matters here; a field being typed must not stop it.
    m_bLimitExportSize = m_limitBox->isChecked();
    EnableExportSize(m_bLimitExportSize);
}

void CEnvironmentDlg::EnableExportSize(bool enable)
{
    m_exportX->setEnabled(enable);
    m_exportY->setEnabled(enable);
}

bool CEnvironmentDlg::OnOK()
{
    if (!DataFromControls())
        return false;
    if (m_bLimitExportSize) {
        // A typed size outside the range is stored as the nearest bound, without a message.
        m_pSetting->m_nExportMaxX = std::clamp(m_nExportMaxX, kExportSizeMin, kExportSizeMax);
        m_pSetting->m_nExportMaxY = std::clamp(m_nExportMaxY, kExportSizeMin, kExportSizeMax);
    } else {
        // Both zeros make the next opening of the dialog show the limit as off; typed export sizes
        // are dropped.
        m_pSetting->m_nExportMaxX = 0;
        m_pSetting->m_nExportMaxY = 0;
    }
    m_pSetting->m_nThumbMaxX = m_nThumbMaxX;
    m_pSetting->m_nThumbMaxY = m_nThumbMaxY;
    m_pSetting->m_bFileNameAsLinkText = m_bFileNameAsLinkText ? 1 : 0;
    QDialog::accept();
    return true;
}

void CEnvironmentDlg::accept()
{
    // The OK button and Return arrive here through the virtual accept, so the checks in OnOK
    // cannot be skipped. OnOK closes with the qualified QDialog::accept, which does not come back
    // here.
    OnOK();
}
