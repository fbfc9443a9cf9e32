// The Header and Footer pages of the website sheet: one multi-line text each, stored whole into
// the record (with CR LF line ends) when the text field loses the focus after a change. Owned
// by the sheet; GUI thread only.
#pragma once

#include <string>

#include <QPlainTextEdit>
#include <QWidget>

class CWebsiteProperty;

// A multi-line text field that reports when it loses the focus.
class CPageTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class COptionPageTextPage : public QWidget {
    Q_OBJECT

public:
    // field: the record's header or footer text.
    COptionPageTextPage(const QString& title, std::string CWebsiteProperty::*field, QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    void StoreToRecord();

    CPageTextEdit* TextEdit() const { return m_edit; }

private:
    CWebsiteProperty* m_pProperty = nullptr;
    std::string CWebsiteProperty::*m_field;
    CPageTextEdit* m_edit;
};

class COptionPageHeaderPage : public COptionPageTextPage {
    Q_OBJECT

public:
    explicit COptionPageHeaderPage(QWidget* parent = nullptr);
};

class COptionPageFooterPage : public COptionPageTextPage {
    Q_OBJECT

public:
    explicit COptionPageFooterPage(QWidget* parent = nullptr);
};
