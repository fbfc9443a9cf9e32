// An edit field with up and down arrows beside it, in the role of an edit with its up-down
// control: the arrows step the number within a range (at a bound the number stays), while
// typing may leave the range. Owned by its parent; GUI thread only.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinEdit : public QWidget {
    Q_OBJECT

public:
    // digitsOnly: the field accepts digits only (no sign).
    CSpinEdit(int lower, int upper, bool digitsOnly, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // Shows the number in the field.
    void SetPos(int value);
    // The field's number limited to the range (the lower bound when it is no number).
    int GetPos() const;
    // The field's text as a signed number; false when it is none.
    bool ReadValue(int& value) const;
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }

    // The arrows: the new number is shown and reported through stepped().
    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

signals:
    // An arrow was pressed; value is what the field shows now.
    void stepped(int value);
    // The field lost the keyboard focus (or Return was pressed in it).
    void editingFinished();

private:
    void Step(int delta);

    int m_lower;
    int m_upper;
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
};
