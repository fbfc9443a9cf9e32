// The About box: the program's icon, name and version, and an OK button. Modal; GUI thread.
#pragma once

#include <QDialog>

class CImageButton;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CImageButton* OkButton() const { return m_ok; }

private:
    CImageButton* m_ok;
};
