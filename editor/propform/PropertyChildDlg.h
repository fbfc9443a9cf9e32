// Common ground of the property pane's child dialogs: a captionless child widget on the
// window colour, laid out in dialog units of its template, with a hold-off flag that keeps
// the change handlers quiet while the dialog fills its controls from an object. Owned by the
// property pane; user-interface thread only.
#pragma once

#include <string>

#include <QRect>
#include <QWidget>

class Album;
class CColorLabel;
class CImageButton;
class CPropertyFormView;
class QComboBox;
class QLineEdit;

// Dialog units of the templates (System 10) in pixels.
int DluToPixelsX(int x);
int DluToPixelsY(int y);
QRect DluRect(int x, int y, int width, int height);

class CPropertyChildDlg : public QWidget {
    Q_OBJECT

public:
    // pane may be null (a dialog on its own, as in tests); album may be null for the dialogs
    // that edit nothing.
    CPropertyChildDlg(CPropertyFormView* pane, Album* album, QWidget* parent, int widthDlu, int heightDlu);

    // Enter and Esc do nothing here.
    void OnOK() {}
    void OnCancel() {}

    // Template size in pixels.
    QSize TemplateSize() const { return m_templateSize; }

protected:
    // A label with the string textId.
    CColorLabel* AddLabel(unsigned textId, int x, int y, int width, int height);
    // A small captionless button beside a field: first icon while hovered or pressed.
    CImageButton* AddSmallButton(int firstIcon, int secondIcon, bool transparent, int x, int y);
    // Puts a widget at its template place and remembers it for the resize rules.
    void Place(QWidget* widget, int x, int y, int width, int height);
    QRect BaseGeometry(const QWidget* widget) const;
    // Moves and widens a widget from its template place.
    void Shift(QWidget* widget, int moveBy, int widenBy);

    // Fills a drop-down list with numbered texts and selects nothing.
    static void FillList(QComboBox* list, unsigned firstText, int count);
    // Selects the value's item, or none when it is out of range.
    static void SelectListItem(QComboBox* list, int value);
    // The integer a field holds; false, and value untouched, when it holds something else
    // (as while the user erased it to type a new number).
    static bool ReadInt(const QString& text, int& value);

    // Asks for a file with the filter (Windows filter form). A chosen file goes into the
    // dialog's field, the record's field and the edit box, without acting on the box's change
    // event; the result is the chosen path, empty on Cancel.
    std::string BrowseInto(const char* filter, std::string& dialogField, std::string& recordField, QLineEdit* edit);

    // A text field's change: the text goes into the dialog's member and the record's field
    // (null without a record). False, and nothing stored, while the controls are being filled.
    bool TakeText(const QString& text, std::string& dialogField, std::string* recordField);
    // A drop-down list's change, as TakeText; no item selected stores nothing either.
    bool TakeListIndex(const QComboBox* list, int* recordField);

    void MarkModified();
    // The album list's row and the tree label follow the changed caption or target.
    void RefreshSelectedRow();

    void keyPressEvent(QKeyEvent* event) override;

    CPropertyFormView* m_pPane;
    Album* m_pAlbum;
    // Set while controls are filled from the object: their change events are not acted on.
    bool m_bFilling = false;

private:
    QSize m_templateSize;
};

// Sets the flag for its lifetime.
class FillGuard {
public:
    explicit FillGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FillGuard() { m_flag = m_old; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
