/*
 * Asks the user to confirm or change an export folder and passes the answer back through a string.
 * askExportFolder runs the dialog and reads m_strFolder after OK. Browsing and accept both write
 * that field, while typing reaches it just at accept. Text crosses between QString and the local
 * 8-bit encoding at each of these steps.
 */
#include "controls/ExportFolderDlg.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/BrowseButton.h"
#include "controls/ImageButton.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// The proposal comes from the album file: show it cleaned, so a ".." cannot hide where the
// files will go.
QString ShownFolder(const std::string& folder)
{
    // For example "/photos/../etc" is shown as "/etc".
    const QString text = QString::fromLocal8Bit(folder);
    return text.isEmpty() ? text : QDir::cleanPath(text);
}

}  // namespace

CExportFolderDlg::CExportFolderDlg(const std::string& folder, QWidget* parent)
    : QDialog(parent),
      m_strFolder(folder),
      m_edit(new QLineEdit(this)),
      m_browse(new CBrowseButton(this)),
      m_ok(new CImageButton(this)),
      m_cancel(new CImageButton(this))
{
    setWindowTitle(LoadResQString(IDS_EXPORT_FOLDER));
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));

    m_browse->m_nMode = BROWSE_FOLDER;
    m_browse->setText(LoadResQString(IDS_WORD_BROWSE));
    m_browse->setFixedWidth(32);
    connect(m_browse, &QPushButton::clicked, this, &CExportFolderDlg::OnBrowse);

    m_ok->SetIcons(IDI_OK_HOVER, IDI_OK);
    m_ok->setText(LoadResQString(IDS_OK));
    // Enter typed in the edit presses this button.
    m_ok->setDefault(true);
    m_cancel->SetIcons(IDI_CANCEL_HOVER, IDI_CANCEL);
    m_cancel->setText(LoadResQString(IDS_CANCEL));
    // At least the usual size; wider for a longer translation.
    for (CImageButton* button : {m_ok, m_cancel})
        button->setMinimumSize(110, 40);
    connect(m_ok, &QPushButton::clicked, this, &CExportFolderDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CExportFolderDlg::reject);

    // The field takes the cleaned text as well, so it agrees with the edit from the start.
    m_strFolder = ShownFolder(folder).toLocal8Bit().toStdString();
    m_edit->setText(QString::fromLocal8Bit(m_strFolder));
    m_edit->setMinimumWidth(320);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_edit, 1);
    folderRow->addWidget(m_browse);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_ok);
    buttonRow->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LoadResQString(IDS_EXPORTED_TO), this));
    layout->addLayout(folderRow);
    layout->addLayout(buttonRow);
}

void CExportFolderDlg::OnBrowse()
{
    std::string path;
    m_browse->Browse(path);
    // An empty path leaves the field and the edit as they were.
    if (!path.empty()) {
        m_strFolder = path;
        m_edit->setText(QString::fromLocal8Bit(m_strFolder));
    }
}

void CExportFolderDlg::accept()
{
    // Taken as typed; the export checks it.
    m_strFolder = m_edit->text().toLocal8Bit().toStdString();
    // The field is set before the base closes the dialog, because askExportFolder reads it once
    // exec returns.
    QDialog::accept();
}

// The string is both proposal and answer; on anything but OK it keeps the caller's value.
bool CExportFolderUiServices::askExportFolder(std::string& folder)
{
    CExportFolderDlg dialog(folder, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    folder = dialog.m_strFolder;
    return true;
}

void InstallExportFolderDialog()
{
    // Static, because the object must outlive this call: its address is what gets installed.
    static CExportFolderUiServices services;
    setUiServices(&services);
}
