/*
 * Shows a file record's name and path in two read-only fields laid out over a fixed base geometry.
 * SetFile replaces the held copy first and then fills the fields from that copy, never from the
 * caller's pointer.
 */
#include "editor/propform/FilePropDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/ColorLabel.h"
#include "editor/explorer/FileRecord.h"
#include "resources/ResourceIds.h"

CFilePropDlg::CFilePropDlg(CPropertyFormView* pane, QWidget* parent)
    : CPropertyChildDlg(pane, nullptr, parent, 280, 95)
{
    m_labelName = AddLabel(IDS_WORD_NAME, 9, 10, 36, 10);
    m_name = new QLineEdit(this);
    m_name->setReadOnly(true);
    Place(m_name, 54, 7, 219, 12);
    m_labelPath = AddLabel(IDS_PATH_LABEL, 9, 22, 36, 10);
    m_path = new QPlainTextEdit(this);
    m_path->setReadOnly(true);
    m_path->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Place(m_path, 54, 20, 220, 68);
}

void CFilePropDlg::SetFile(const CFileRecord* record)
{
    std::optional<CFileRecord> copy;
    if (record)
        copy = *record;
    m_file = std::move(copy); // record may have pointed at the copy held before
    // A null record clears only the copy: File() then returns null, while the fields keep their
    // last texts.
    if (!m_file)
        return;
    m_name->setText(QString::fromLocal8Bit(m_file->m_strName));
    m_path->setPlainText(QString::fromLocal8Bit(m_file->m_strPath));
}

void CFilePropDlg::resizeEvent(QResizeEvent* event)
{
    CPropertyChildDlg::resizeEvent(event);
    for (QWidget* edit : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_path)}) {
        const QRect base = BaseGeometry(edit);
        // Only the width follows the dialog, ending 7 pixels before its right edge: width 400 and
        // base x 100 give 293.
        edit->setGeometry(base.x(), base.y(), width() - 7 - base.x(), base.height());
    }
}
