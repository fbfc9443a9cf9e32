/*
 * Combines a line edit with two arrow buttons into one number field. The text in the edit is the
 * only store of the number: ReadValue parses it as typed, GetPos limits it to the range, and Step
 * goes through GetPos and SetPos before it emits stepped. The lower bound must not exceed the
 * upper one, as std::clamp needs that.
 */
#include "editor/dialogs/SpinEdit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

CSpinEdit::CSpinEdit(int lower, int upper, bool digitsOnly, QWidget* parent)
    : QWidget(parent),
      m_lower(lower),
      m_upper(upper),
      m_edit(new QLineEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this))
{
    if (digitsOnly)
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFixedSize(16, 11);
        // A held arrow keeps emitting clicked and so keeps stepping.
        arrow->setAutoRepeat(true);
        // Pressing an arrow leaves the focus in the edit, so it does not set off editingFinished.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, &CSpinEdit::StepUp);
    connect(m_down, &QToolButton::clicked, this, &CSpinEdit::StepDown);
    connect(m_edit, &QLineEdit::editingFinished, this, &CSpinEdit::editingFinished);

    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addLayout(arrows);
    setFocusProxy(m_edit);
}

void CSpinEdit::SetPos(int value)
{
    m_edit->setText(QString::number(value));
}

bool CSpinEdit::ReadValue(int& value) const
{
    bool ok = false;
    // toInt also fails on empty text and on numbers too large for int; value is then left
    // untouched.
    const int number = m_edit->text().trimmed().toInt(&ok);
    if (ok)
        value = number;
    return ok;
}

int CSpinEdit::GetPos() const
{
    int value = m_lower;
    if (!ReadValue(value))
        return m_lower;
    return std::clamp(value, m_lower, m_upper);
}

void CSpinEdit::Step(int delta)
{
    if (!isEnabled())
        return;
    const int pos = GetPos();
    // GetPos has already limited pos. With the range 10 to 512, a typed 600 steps up to 512 and
    // down to 511. stepped is emitted at a bound too.
    const bool atBound = (delta > 0 && pos >= m_upper) || (delta < 0 && pos <= m_lower);
    const int value = atBound ? pos : pos + delta;
    SetPos(value);
    emit stepped(value);
}
