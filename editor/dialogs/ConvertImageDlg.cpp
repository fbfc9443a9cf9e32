/*
 * Lets the user pick a target format and a folder, and keeps both choices in members that the
 * caller reads after exec. The widgets' signals write the choices into m_nFormat, m_strExtension
 * and m_strFolder as they change, so OnOK works on the members and not on the widgets. OK and a
 * double click on a format both end in OnOK, which may keep the dialog open.
 */
#include "editor/dialogs/ConvertImageDlg.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/ShellHelpers.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {
// The descriptions of ConvertFormats, in its order.
static_assert(IDS_FORMAT_TIFF == IDS_FIRST_FORMAT + std::size(ConvertFormats) - 1);
// Item data slot that holds the item's index in ConvertFormats.
constexpr int kRowRole = Qt::UserRole;
}  // namespace

CConvertImageDlg::CConvertImageDlg(const std::string& folder, QWidget* parent)
    : QDialog(parent),
      m_nFormat(ConvertFormats[0].format),
      m_list(new QListWidget(this)),
      m_edit(new QLineEdit(this)),
      m_browse(new QPushButton(LoadResQString(IDS_WORD_BROWSE), this)),
      m_cancel(new CImageButton(this)),
      m_ok(new CImageButton(this)),
      m_strSourceFolder(folder),
      m_strFolder(folder),
      m_strExtension(ConvertFormats[0].extension)
{
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    setWindowTitle(LoadResQString(IDS_CONVERT_TITLE));
    SetupOkCancel(this, m_ok, m_cancel);
    m_browse->setFixedWidth(28);
    // Push buttons in a QDialog are auto-default, so Return with the focus on Browse would open
    // the folder picker; without it Return goes to the default button, OK.
    m_browse->setAutoDefault(false);
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(300, 110);

    m_edit->setText(ToQ(m_strFolder));
    for (int row = 0; row < int(std::size(ConvertFormats)); ++row) {
        auto* item = new QListWidgetItem(LoadResQString(IDS_FIRST_FORMAT + unsigned(row)));
        // The list sorts by its text, so a list row does not tell the table row. The item carries
        // the table index itself.
        item->setData(kRowRole, row);
        m_list->addItem(item);
    }
    m_list->setCurrentRow(0);

    // Connected after the first fill, so filling the widgets calls no handler; the members already
    // have their start values from the initializer list.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CConvertImageDlg::OnSelchangeFormatList);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CConvertImageDlg::OnDblclkFormatList);
    connect(m_browse, &QPushButton::clicked, this, &CConvertImageDlg::OnBrowse);
    connect(m_edit, &QLineEdit::textChanged, this, &CConvertImageDlg::OnChangeFolder);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_edit, 1);
    folderRow->addWidget(m_browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);
}

void CConvertImageDlg::OnSelchangeFormatList()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // A cleared selection keeps the last chosen format.
    if (selected.isEmpty())
        return;
    const ConvertFormat& row = ConvertFormats[selected.front()->data(kRowRole).toInt()];
    m_nFormat = row.format;
    m_strExtension = row.extension;
}

void CConvertImageDlg::OnDblclkFormatList()
{
    OnSelchangeFormatList();
    OnOK();
}

void CConvertImageDlg::OnBrowse()
{
    const std::string folder = BrowseForFolder(LoadResString(IDS_SELECT_CONVERT_FOLDER));
    if (folder.empty())
        return;
    m_strFolder = folder.back() == '/' ? folder : folder + "/";
    // When this changes the text, textChanged runs OnChangeFolder, which sets m_strFolder again
    // from the field.
    m_edit->setText(ToQ(m_strFolder));
}

void CConvertImageDlg::OnChangeFolder()
{
    m_strFolder = FromQ(m_edit->text());
}

void CConvertImageDlg::OnOK()
{
    // No folder would put the results wherever the program happens to run.
    if (m_strFolder.empty()) {
        AppMessageBox(LoadResString(IDS_SELECT_CONVERT_FOLDER), MB_OK);
        m_edit->setFocus();
        return;
    }
    // A relative folder is meant below the pictures' folder, not the program's current one.
    if (QDir::isRelativePath(ToQ(m_strFolder)) && !m_strSourceFolder.empty())
        m_strFolder = FromQ(QDir(ToQ(m_strSourceFolder)).filePath(ToQ(m_strFolder)));
    if (!FolderExists(m_strFolder)) {
        // One level only; a folder that cannot be made shows as failed conversions.
        std::error_code ec;
        // The error_code overload reports failure in ec instead of throwing out of a Qt slot.
        std::filesystem::create_directory(std::filesystem::path(m_strFolder), ec);
    }
    // Qualified on purpose: a plain accept() would call the override below, which calls OnOK again
    // without end.
    QDialog::accept();
}

void CConvertImageDlg::accept()
{
    OnOK();
}
