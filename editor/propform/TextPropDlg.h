// The property pane's long-text dialog: a large box in place of the folder or link dialog for
// a long caption or description. The text goes into its target only with the done button.
// The target string belongs to the shown folder or link. Created once by the property pane;
// user-interface thread only.
#pragma once

#include <string>

#include "editor/propform/PropertyChildDlg.h"

class QPlainTextEdit;

class CTextPropDlg : public CPropertyChildDlg {
    Q_OBJECT

public:
    CTextPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent);

    // Puts the target's text into the box, shows this dialog and hides the calling one.
    void EditText(QWidget* caller, std::string* target);
    // Forgets the target without writing (another object is being shown).
    void Drop();
    std::string* Target() const { return m_pTarget; }

    void OnChangeText();
    // Done: the text into the target, the calling dialog back.
    void OnDone();

    CImageButton* m_done;
    QPlainTextEdit* m_text;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string m_strText;
    QWidget* m_pCaller = nullptr;
    std::string* m_pTarget = nullptr;
};
