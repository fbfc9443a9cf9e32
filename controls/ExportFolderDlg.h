// The export-folder confirmation that both exports show before writing: the proposed folder in
// an edit, a "..." folder browser, OK and Cancel. OK hands back the text as typed; the export
// checks and creates the folder. Modal; GUI thread only.
#pragma once

#include <string>

#include <QDialog>

#include "platform/QtUiServices.h"

class QLineEdit;
class CImageButton;
class CBrowseButton;

class CExportFolderDlg : public QDialog {
    Q_OBJECT

public:
    CExportFolderDlg(const std::string& folder, QWidget* parent = nullptr);

    // The folder shown and, after OK, the folder chosen.
    std::string m_strFolder;

    QLineEdit* FolderEdit() const { return m_edit; }
    CImageButton* OkButton() const { return m_ok; }
    CImageButton* CancelButton() const { return m_cancel; }
    CBrowseButton* BrowseButtonCtrl() const { return m_browse; }

public slots:
    void accept() override;

private:
    void OnBrowse();

    QLineEdit* m_edit;
    CBrowseButton* m_browse;
    CImageButton* m_ok;
    CImageButton* m_cancel;
};

// The programs' UI services with the export-folder question answered by CExportFolderDlg.
class CExportFolderUiServices : public QtUiServices {
public:
    bool askExportFolder(std::string& folder) override;
};

// Makes CExportFolderUiServices the current UI services for the rest of the process.
void InstallExportFolderDialog();
