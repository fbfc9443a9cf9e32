// The property pane's file dialog: the name and path of a file-list entry, read-only. The
// record belongs to the file list. Created once by the property pane; user-interface thread.
#pragma once

#include "editor/propform/PropertyChildDlg.h"

class CFileRecord;
class QLineEdit;
class QPlainTextEdit;

class CFilePropDlg : public CPropertyChildDlg {
    Q_OBJECT

public:
    CFilePropDlg(CPropertyFormView* pane, QWidget* parent);

    // When not null, the fields take the record's name and path.
    void SetFile(const CFileRecord* record);
    const CFileRecord* File() const { return m_pFile; }

    CColorLabel* m_labelPath;
    CColorLabel* m_labelName;
    QLineEdit* m_name;
    QPlainTextEdit* m_path;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const CFileRecord* m_pFile = nullptr;
};
