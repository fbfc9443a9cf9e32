/*
 * Edits a borrowed string in a plain text box: EditText loads it and hides the calling dialog,
 * OnDone writes it back and brings the caller back, and Drop abandons it. The target pointer also
 * marks whether an edit is open, so typing and the done button have no effect while it is null.
 */
#include "editor/propform/TextPropDlg.h"

#include <QPlainTextEdit>

#include "controls/ImageButton.h"
#include "editor/propform/PropertyFormView.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

CTextPropDlg::CTextPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent)
    : CPropertyChildDlg(pane, album, parent, 280, 95)
{
    m_text = new QPlainTextEdit(this);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setTabChangesFocus(true);
    Place(m_text, 5, 5, 256, 82);
    m_done = AddSmallButton(IDI_OK_HOVER, IDI_OK, false, 262, 5);
    // The shared OK pictures are drawn large; this button takes them at small-icon size.
    m_done->SetIconHandles(QIcon(LoadResIcon(IDI_OK_HOVER).pixmap(16, 16)),
                           QIcon(LoadResIcon(IDI_OK).pixmap(16, 16)));
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { OnChangeText(); });
    connect(m_done, &QPushButton::clicked, this, [this] { OnDone(); });
}

void CTextPropDlg::EditText(QWidget* caller, std::string* target)
{
    m_pCaller = caller;
    m_pTarget = target;
    m_strText = target ? *target : std::string();
    {
        // Setting the text emits textChanged; while the guard is in place OnChangeText ignores it,
        // so opening the editor does not count as an edit.
        FillGuard guard(m_bFilling);
        m_text->setPlainText(QString::fromLocal8Bit(m_strText));
    }
    show();
    raise();
    if (caller)
        caller->hide();
    m_text->setFocus();
}

void CTextPropDlg::Drop()
{
    m_pCaller = nullptr;
    m_pTarget = nullptr;
    hide();
}

void CTextPropDlg::OnChangeText()
{
    if (m_bFilling || !m_pTarget)
        return;
    MarkModified();
}

void CTextPropDlg::OnDone()
{
    if (!m_pTarget)
        return;
    m_strText = m_text->toPlainText().toLocal8Bit().toStdString();
    *m_pTarget = m_strText;
    // The edit is closed before the caller and the pane are told, so anything they trigger finds
    // no target here.
    QWidget* caller = m_pCaller;
    m_pCaller = nullptr;
    m_pTarget = nullptr;
    if (caller)
        caller->show();
    hide();
    if (m_pPane)
        m_pPane->OnLongTextDone();
}

void CTextPropDlg::resizeEvent(QResizeEvent* event)
{
    CPropertyChildDlg::resizeEvent(event);
    // QRect::right() is one less than the true edge, hence the final -1: width 300 and a base
    // right of 285 give dx 7.
    const int dx = (width() - 7) - BaseGeometry(m_done).right() - 1;
    Shift(m_done, dx, 0);
    Shift(m_text, 0, dx);
}
