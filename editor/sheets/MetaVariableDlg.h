// The name and value dialog of the Custom page: a meta variable's name (required) and value.
// Modal; GUI thread only.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;
class CImageButton;

class CMetaVariableDlg : public QDialog {
    Q_OBJECT

public:
    CMetaVariableDlg(const QString& caption, const std::string& name, const std::string& value,
                     QWidget* parent = nullptr);

    std::string GetName() const { return m_strName; }
    std::string GetValue() const { return m_strValue; }

    // OK: an empty name is refused with a message and the dialog stays open (false).
    bool OnOK();

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* ValueEdit() const { return m_valueEdit; }

public slots:
    void accept() override;

private:
    CImageButton* m_ok;
    CImageButton* m_cancel;
    QLineEdit* m_nameEdit;
    QLineEdit* m_valueEdit;
    std::string m_strName;
    std::string m_strValue;
    QString m_strCaption;
};
