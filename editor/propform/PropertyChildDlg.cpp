/*
 * Converts dialog units to pixels and gives the child dialogs their shared layout and storing
 * steps. Place records each widget's template rectangle, and Shift later computes from that record
 * whatever the widget's present position. TakeText, TakeListIndex and BrowseInto move a value from
 * a control or a file choice into the record; the caller then reports the change through
 * MarkModified or RefreshSelectedRow. The flag m_bFilling ties these together: while it is up,
 * changes in the controls are not stored.
 */
#include "editor/propform/PropertyChildDlg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "controls/ColorLabel.h"
#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/propform/PropertyFormView.h"
#include "model/Album.h"
#include "platform/Resources.h"
#include "platform/SystemColors.h"
#include "platform/UiServices.h"

namespace {
// Name of the dynamic property in which Place keeps a widget's template rectangle for
// BaseGeometry.
const char* const kBaseGeometry = "tvBaseGeometry";
}

namespace {

// Base units of the dialog font, measured as the system measures them: the average width of
// the 52 letters, rounded, and the line height.
QSize DialogBaseUnits()
{
    // Measured once, at the first call, so the application object and its font must be set up
    // before then; a later font change has no effect here.
    static const QSize units = [] {
        const QFontMetrics metrics(QApplication::font());
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // Rounds letters / 52 to the nearest integer: 365 pixels give 14, then 15 / 2 = 7; 390
        // give 15, then 16 / 2 = 8.
        return QSize((letters / 26 + 1) / 2, metrics.height());
    }();
    return units;
}

}  // namespace

int DluToPixelsX(int x)
{
    // Four units make one base width, and adding 2 rounds to the nearest pixel: with a base width
    // of 7, x = 54 gives 380 / 4 = 95.
    return (x * DialogBaseUnits().width() + 2) / 4;
}

int DluToPixelsY(int y)
{
    return (y * DialogBaseUnits().height() + 4) / 8;
}

QRect DluRect(int x, int y, int width, int height)
{
    // Both edges are converted and then subtracted, so equal unit edges land on equal pixels. At
    // base width 7, x = 54 and width 206 run from 95 to 455, 360 pixels; converting 206 alone
    // would give 361.
    const int left = DluToPixelsX(x), top = DluToPixelsY(y);
    return QRect(left, top, DluToPixelsX(x + width) - left, DluToPixelsY(y + height) - top);
}

CPropertyChildDlg::CPropertyChildDlg(CPropertyFormView* pane, Album* album, QWidget* parent, int widthDlu,
                                     int heightDlu)
    : QWidget(parent), m_pPane(pane), m_pAlbum(album), m_templateSize(DluToPixelsX(widthDlu), DluToPixelsY(heightDlu))
{
    // The window colour, so the dialog looks like part of the white pane.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromColorRef(GetSysColor(COLOR_WINDOW)));
    setPalette(palette);
    // Without this a child widget does not paint its own background, and the colour above would
    // not show.
    setAutoFillBackground(true);
    resize(m_templateSize);
    // An explicit hide keeps the dialog from appearing together with its parent; the pane's
    // ShowChild decides when it is seen.
    hide();
}

CColorLabel* CPropertyChildDlg::AddLabel(unsigned textId, int x, int y, int width, int height)
{
    auto* label = new CColorLabel(LoadResQString(textId), this);
    label->SetBkColor(GetSysColor(COLOR_WINDOW));
    Place(label, x, y, width, height);
    return label;
}

CImageButton* CPropertyChildDlg::AddSmallButton(int firstIcon, int secondIcon, bool transparent, int x, int y)
{
    auto* button = new CImageButton(this);
    button->SetIcons(firstIcon, secondIcon);
    button->SetHoverBorder(false, true);
    if (transparent)
        button->SetTransparent(true);
    // Reached by Tab but not by a click, so clicking leaves the focus in the field being edited.
    button->setFocusPolicy(Qt::TabFocus);
    Place(button, x, y, 12, 12);
    return button;
}

void CPropertyChildDlg::Place(QWidget* widget, int x, int y, int width, int height)
{
    const QRect rect = DluRect(x, y, width, height);
    widget->setGeometry(rect);
    widget->setProperty(kBaseGeometry, rect);
}

QRect CPropertyChildDlg::BaseGeometry(const QWidget* widget) const
{
    // A widget that never went through Place yields an empty rectangle, and Shift would then
    // collapse it; place first, shift later.
    return widget->property(kBaseGeometry).toRect();
}

void CPropertyChildDlg::Shift(QWidget* widget, int moveBy, int widenBy)
{
    const QRect base = BaseGeometry(widget);
    widget->setGeometry(base.x() + moveBy, base.y(), base.width() + widenBy, base.height());
}

void CPropertyChildDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc end nothing in a child dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepting the event stops it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPropertyChildDlg::FillList(QComboBox* list, unsigned firstText, int count)
{
    for (int i = 0; i < count; ++i)
        list->addItem(QString::fromLocal8Bit(LoadResString(firstText + unsigned(i))));
    // Adding to an empty list selects its first item, so the selection is cleared afterwards.
    list->setCurrentIndex(-1);
}

void CPropertyChildDlg::SelectListItem(QComboBox* list, int value)
{
    // A number outside the list shows as no selection, and TakeListIndex stores nothing for that,
    // so the record's odd value survives being displayed.
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

bool CPropertyChildDlg::ReadInt(const QString& text, int& value)
{
    // Leading blanks and a sign are read, nothing may follow the digits.
    const std::string bytes = text.toLocal8Bit().toStdString();
    const char* begin = bytes.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // The range is tested besides errno because long may be wider than int. "12" and " -5" pass;
    // an empty text, "12a" and "99999999999" fail.
    const bool ok = end != begin && *end == '\0' && errno == 0 && parsed >= INT_MIN && parsed <= INT_MAX
                    && bytes.find_first_not_of(" \t") != std::string::npos;
    if (!ok)
        return false;
    value = int(parsed);
    return true;
}

std::string CPropertyChildDlg::BrowseInto(const char* filter, std::string& dialogField, std::string& recordField,
                                          QLineEdit* edit)
{
    const std::vector<std::string> chosen = uiServices().openFileNames(std::string(), std::string(), filter, false);
    if (chosen.empty() || chosen.front().empty())
        return std::string();
    const std::string& path = chosen.front();
    dialogField = path;
    recordField = path;
    // The box's handler stays quiet, so the caller must mark the album modified and refresh what
    // depends on the path.
    FillGuard guard(m_bFilling);
    edit->setText(QString::fromLocal8Bit(path.c_str()));
    return path;
}

bool CPropertyChildDlg::TakeText(const QString& text, std::string& dialogField, std::string* recordField)
{
    if (m_bFilling || !recordField)
        return false;
    dialogField = FromQ(text);
    *recordField = dialogField;
    return true;
}

bool CPropertyChildDlg::TakeListIndex(const QComboBox* list, int* recordField)
{
    if (m_bFilling || !recordField || list->currentIndex() < 0)
        return false;
    *recordField = list->currentIndex();
    return true;
}

void CPropertyChildDlg::MarkModified()
{
    if (m_pAlbum)
        m_pAlbum->SetModified(true);
}

void CPropertyChildDlg::RefreshSelectedRow()
{
    // The pane's version also marks its album modified; without a pane that part is done here.
    if (m_pPane)
        m_pPane->RefreshSelectedRow();
    else
        MarkModified();
}
