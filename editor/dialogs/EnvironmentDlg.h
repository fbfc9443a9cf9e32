// The Environment dialog: the export and thumbnail size limits and the default link text of
// imported pictures. It edits a copy of the environment record and writes it back on OK only.
// Modal; GUI thread only.
#pragma once

#include <QDialog>

#include "model/EnvSetting.h"

class QCheckBox;
class CImageButton;
class CSpinEdit;

class CEnvironmentDlg : public QDialog {
    Q_OBJECT

public:
    CEnvironmentDlg(CEnvSetting* setting, QWidget* parent = nullptr);

    // Data exchange: the members into the controls, and back (false, with the integer message,
    // when a field holds no integer or a thumbnail maximum is below 1).
    void DataToControls();
    bool DataFromControls();

    void OnLimitExportSize();
    void EnableExportSize(bool enable);
    // The OK button: the record gets the values and the dialog closes; false when it stays open.
    bool OnOK();

    CSpinEdit* ThumbMaxXEdit() const { return m_thumbX; }
    CSpinEdit* ThumbMaxYEdit() const { return m_thumbY; }
    CSpinEdit* ExportMaxXEdit() const { return m_exportX; }
    CSpinEdit* ExportMaxYEdit() const { return m_exportY; }
    QCheckBox* LimitExportSizeBox() const { return m_limitBox; }
    QCheckBox* FileNameAsLinkTextBox() const { return m_fileNameBox; }
    CImageButton* OkButton() const { return m_ok; }
    CImageButton* CancelButton() const { return m_cancel; }

    int m_nThumbMaxX = 0;
    int m_nThumbMaxY = 0;
    int m_nExportMaxX = 0;
    int m_nExportMaxY = 0;
    bool m_bLimitExportSize = false;
    bool m_bFileNameAsLinkText = false;
    CEnvSetting* m_pSetting;

public slots:
    void accept() override;

private:
    CSpinEdit* m_thumbX;
    CSpinEdit* m_thumbY;
    CSpinEdit* m_exportX;
    CSpinEdit* m_exportY;
    QCheckBox* m_limitBox;
    QCheckBox* m_fileNameBox;
    CImageButton* m_ok;
    CImageButton* m_cancel;
};
