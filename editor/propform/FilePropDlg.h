// The property pane's file dialog: the name and path of a file-list entry, read-only. It keeps
// a copy of the record: the file list frees its records at every refill. Created once by the
// property pane; user-interface thread.
#pragma once

#include <optional>

#include "editor/explorer/FileRecord.h"
#include "editor/propform/PropertyChildDlg.h"
class QLineEdit;
class QPlainTextEdit;

class CFilePropDlg : public CPropertyChildDlg {
    Q_OBJECT

public:
    CFilePropDlg(CPropertyFormView* pane, QWidget* parent);

    // When not null, the fields take the record's name and path.
    void SetFile(const CFileRecord* record);
    const CFileRecord* File() const { return m_file ? &*m_file : nullptr; }

    CColorLabel* m_labelPath;
    CColorLabel* m_labelName;
    QLineEdit* m_name;
    QPlainTextEdit* m_path;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<CFileRecord> m_file;
};
