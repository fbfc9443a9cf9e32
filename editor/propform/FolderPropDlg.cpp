/*
 * Edits one site folder in place: a change in a field goes straight into the folder that SetFolder
 * was given, with no apply step. The dialog also keeps its own copies of the values, which the
 * handlers update along with the folder. Because filling a field fires the same signals as typing
 * does, code that writes to the fields holds a FillGuard on m_bFilling. Rows and columns share one
 * pair of handlers, and -1 in either of them stands for the global grid size. The folder is not
 * owned and must outlive its stay here.
 */
#include "editor/propform/FolderPropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/ColorLabel.h"
#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/propform/PropertyFormView.h"
#include "model/LayoutProperty.h"
#include "model/SiteFolder.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "resources/ResourceIds.h"

namespace {

// The lists' texts: four position styles, three link styles.
static_assert(IDS_POS_STYLE_BOTTOM_IMAGE == IDS_POS_STYLE_FIRST + 3);
static_assert(IDS_LINK_STYLE_BOTH == IDS_LINK_STYLE_FIRST + 2);

// Each entry is a label and a pattern separated by a bar, and a double bar ends the list.
const char* const kPictureFilter =
    "JPG Files (*.jpg)|*.jpg|JPEG Files (*.jpeg)|*.jpeg|Gif Files (*.gif)|*.gif|All Files (*.*)|*.*||";
const char* const kPageFilter = "Html Files (*.htm)|*.htm|Html Files (*.html)|*.html|All Files (*.*)|*.*||";

}  // namespace

CFolderPropDlg::CFolderPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent)
    : CPropertyChildDlg(pane, album, parent, 280, 109)
{
    m_labelCaption = AddLabel(IDS_LINK_TEXT_LABEL, 7, 8, 45, 8);
    m_caption = new QLineEdit(this);
    Place(m_caption, 54, 7, 206, 12);
    m_editCaption = AddSmallButton(IDI_LONGTEXT_HOVER, IDI_LONGTEXT, false, 261, 7);

    m_labelLinkImage = AddLabel(IDS_LINK_IMAGE_LABEL, 7, 20, 45, 8);
    m_linkImage = new QLineEdit(this);
    Place(m_linkImage, 54, 20, 206, 12);
    m_browseLinkImage = AddSmallButton(IDI_BROWSE_HOVER, IDI_BROWSE, true, 261, 20);

    m_labelPosStyle = AddLabel(IDS_POSITION_STYLE_LABEL, 7, 34, 45, 8);
    m_posStyle = new QComboBox(this);
    Place(m_posStyle, 54, 33, 75, 12);
    m_labelLinkStyle = AddLabel(IDS_LINK_STYLE_LABEL, 146, 35, 38, 8);
    m_linkStyle = new QComboBox(this);
    Place(m_linkStyle, 185, 33, 75, 12);

    m_labelUrl = AddLabel(IDS_LINK_TO_LABEL, 7, 46, 45, 8);
    m_url = new QLineEdit(this);
    Place(m_url, 54, 46, 206, 12);
    m_browseUrl = AddSmallButton(IDI_BROWSE_HOVER, IDI_BROWSE, true, 261, 46);

    m_labelDesc = AddLabel(IDS_DESCRIPTION_LABEL, 7, 58, 45, 8);
    m_desc = new QPlainTextEdit(this);
    m_desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_desc->setTabChangesFocus(true);
    Place(m_desc, 54, 59, 206, 30);
    m_editDesc = AddSmallButton(IDI_LONGTEXT_HOVER, IDI_LONGTEXT, false, 261, 59);

    m_labelRows = AddLabel(IDS_ROWS_LABEL, 8, 93, 40, 8);
    m_rows = new QLineEdit(this);
    Place(m_rows, 54, 90, 50, 12);
    m_labelCols = AddLabel(IDS_COLUMNS_LABEL, 120, 93, 40, 8);
    m_cols = new QLineEdit(this);
    Place(m_cols, 165, 90, 50, 12);
    m_global = new QCheckBox(LoadResQString(IDS_GLOBAL_BOX), this);
    Place(m_global, 230, 93, 34, 8);
    m_global->setGeometry(m_global->geometry().adjusted(0, -3, 0, 3)); // room for the box
    // The enlarged rectangle is recorded as the base geometry, so that later resizing starts from
    // the taller box and not from the height given to Place.
    m_global->setProperty("tvBaseGeometry", m_global->geometry());

    // Only the first string id and a count are passed, so the ids must be consecutive; the
    // assertions above tie the counts 4 and 3 to them. The lists are filled before the signals are
    // connected, so adding the items reaches no handler.
    FillList(m_posStyle, IDS_POS_STYLE_FIRST, 4);
    FillList(m_linkStyle, IDS_LINK_STYLE_FIRST, 3);

    connect(m_caption, &QLineEdit::textChanged, this, [this] { OnChangeCaption(); });
    connect(m_desc, &QPlainTextEdit::textChanged, this, [this] { OnChangeDesc(); });
    connect(m_url, &QLineEdit::textChanged, this, [this] { OnChangeUrl(); });
    connect(m_linkImage, &QLineEdit::textChanged, this, [this] { OnChangeLinkImage(); });
    connect(m_posStyle, &QComboBox::currentIndexChanged, this, [this] { OnSelchangePosStyle(); });
    connect(m_linkStyle, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLinkStyle(); });
    connect(m_rows, &QLineEdit::textChanged, this, [this] { OnChangeRows(); });
    connect(m_cols, &QLineEdit::textChanged, this, [this] { OnChangeCols(); });
    connect(m_rows, &QLineEdit::editingFinished, this, [this] { OnKillFocusRows(); });
    connect(m_cols, &QLineEdit::editingFinished, this, [this] { OnKillFocusCols(); });
    connect(m_global, &QCheckBox::clicked, this, [this] { OnGlobal(); });
    connect(m_editCaption, &QPushButton::clicked, this, [this] { OnEditCaption(); });
    connect(m_editDesc, &QPushButton::clicked, this, [this] { OnEditDesc(); });
    connect(m_browseLinkImage, &QPushButton::clicked, this, [this] { OnBrowseLinkImage(); });
    connect(m_browseUrl, &QPushButton::clicked, this, [this] { OnBrowseUrl(); });
}

// Limits a grid size to 1..100 but lets -1 through, as it marks the global size. The result is
// true only when the value was changed, which tells the caller to rewrite the field: 0 becomes 1
// and 250 becomes 100, both true, while 40 and -1 give false.
bool CFolderPropDlg::ClampGridSize(int& value)
{
    if (value == -1)
        return false;
    const int old = value;
    if (value < 1)
        value = 1;
    else if (value > 100)
        value = 100;
    return value != old;
}

// Null detaches the dialog: the fields keep their texts, and the handlers have no folder to write
// to.
void CFolderPropDlg::SetFolder(CSiteFolder* folder)
{
    m_pFolder = folder;
    if (!folder)
        return;
    // m_pFolder already points at the new folder here, so the guard must be up before the first
    // setText: the change signals would otherwise be handled as edits of that folder.
    FillGuard guard(m_bFilling);
    m_strCaption = folder->m_strCaption;
    m_strDesc = folder->m_strDesc;
    m_strUrl = folder->m_strUrl;
    m_nCols = folder->m_nCols;
    m_nRows = folder->m_nRows;
    m_strLinkImage = folder->m_strLinkImage;
    m_nPosStyle = folder->m_nPosStyle;
    m_nLinkStyle = folder->m_nLinkStyle;
    m_caption->setText(ToQ(m_strCaption));
    m_desc->setPlainText(ToQ(m_strDesc));
    m_url->setText(ToQ(m_strUrl));
    m_linkImage->setText(ToQ(m_strLinkImage));
    SelectListItem(m_posStyle, m_nPosStyle);
    SelectListItem(m_linkStyle, m_nLinkStyle);
    ShowGrid();
}

void CFolderPropDlg::ShowGrid()
{
    FillGuard guard(m_bFilling);
    m_rows->setText(QString::number(m_nRows));
    m_cols->setText(QString::number(m_nCols));
    // One -1 is enough to count as global: rows 3 with columns -1 disables both fields and ticks
    // the box. setChecked does not emit clicked, so OnGlobal does not run from here.
    const bool own = m_nRows != -1 && m_nCols != -1;
    m_rows->setEnabled(own);
    m_cols->setEnabled(own);
    m_global->setChecked(!own);
}

void CFolderPropDlg::OnChangeCaption()
{
    // TakeText gets a null target when there is no folder. Unlike the other texts, a changed
    // caption refreshes the selected row.
    if (TakeText(m_caption->text(), m_strCaption, m_pFolder ? &m_pFolder->m_strCaption : nullptr))
        RefreshSelectedRow();
}

void CFolderPropDlg::OnChangeDesc()
{
    if (TakeText(m_desc->toPlainText(), m_strDesc, m_pFolder ? &m_pFolder->m_strDesc : nullptr))
        MarkModified();
}

void CFolderPropDlg::OnChangeUrl()
{
    if (TakeText(m_url->text(), m_strUrl, m_pFolder ? &m_pFolder->m_strUrl : nullptr))
        MarkModified();
}

void CFolderPropDlg::OnChangeLinkImage()
{
    if (TakeText(m_linkImage->text(), m_strLinkImage, m_pFolder ? &m_pFolder->m_strLinkImage : nullptr))
        MarkModified();
}

void CFolderPropDlg::OnSelchangePosStyle()
{
    // A true result must imply that a folder is set, since the next step uses m_pFolder without a
    // check.
    if (!TakeListIndex(m_posStyle, m_pFolder ? &m_pFolder->m_nPosStyle : nullptr))
        return;
    m_nPosStyle = m_pFolder->m_nPosStyle;
    MarkModified();
}

void CFolderPropDlg::OnSelchangeLinkStyle()
{
    if (!TakeListIndex(m_linkStyle, m_pFolder ? &m_pFolder->m_nLinkStyle : nullptr))
        return;
    m_nLinkStyle = m_pFolder->m_nLinkStyle;
    MarkModified();
}

// Runs on every change of the text. The pointer to member selects the folder's field, so rows and
// columns follow the same path.
void CFolderPropDlg::OnChangeGridSize(QLineEdit* field, int& member, int CSiteFolder::*stored)
{
    if (m_bFilling || !m_pFolder)
        return;
    // Half-typed text ("", "-") is left alone: no message on every key, nothing stored.
    int value = 0;
    if (!ReadInt(field->text(), value))
        return;
    if (ClampGridSize(value)) {
        // The guard keeps this setText from entering the handler again. Typing 250 leaves 100 in
        // the field, in the dialog's copy and in the folder.
        FillGuard guard(m_bFilling);
        field->setText(QString::number(value));
    }
    member = value;
    m_pFolder->*stored = value;
    MarkModified();
}

// Completes OnChangeGridSize when editing ends: text that is still no number gives way to the
// stored size. If the field was emptied while the folder holds 4, it shows 4 again; a readable
// number has been handled already and stays.
void CFolderPropDlg::RestoreGridSize(QLineEdit* field, int CSiteFolder::*stored)
{
    int value = 0;
    if (!m_pFolder || ReadInt(field->text(), value))
        return;
    FillGuard guard(m_bFilling);
    field->setText(QString::number(m_pFolder->*stored));
}

void CFolderPropDlg::OnChangeRows() { OnChangeGridSize(m_rows, m_nRows, &CSiteFolder::m_nRows); }
void CFolderPropDlg::OnChangeCols() { OnChangeGridSize(m_cols, m_nCols, &CSiteFolder::m_nCols); }
void CFolderPropDlg::OnKillFocusRows() { RestoreGridSize(m_rows, &CSiteFolder::m_nRows); }
void CFolderPropDlg::OnKillFocusCols() { RestoreGridSize(m_cols, &CSiteFolder::m_nCols); }

void CFolderPropDlg::OnGlobal()
{
    if (!m_pFolder)
        return;
    if (m_global->isChecked()) {
        m_nCols = -1;
        m_nRows = -1;
    } else {
        // Unticking the box starts the folder from the layout's present main sizes. They are
        // copied, so later changes to the layout do not reach this folder.
        m_nCols = theLayoutProperty.m_main.m_nCols;
        m_nRows = theLayoutProperty.m_main.m_nRows;
    }
    m_pFolder->m_nCols = m_nCols;
    m_pFolder->m_nRows = m_nRows;
    // The folder has its new sizes by now; the guard stops the two setText calls from storing them
    // again through OnChangeGridSize.
    FillGuard guard(m_bFilling);
    m_rows->setText(QString::number(m_nRows));
    m_cols->setText(QString::number(m_nCols));
    m_rows->setEnabled(!m_global->isChecked());
    m_cols->setEnabled(!m_global->isChecked());
    MarkModified();
}

void CFolderPropDlg::OnEditCaption()
{
    // The pane gets the address of the folder's own string, not of the dialog's copy, so the
    // folder must stay alive while that pointer is in use.
    if (m_pFolder && m_pPane)
        m_pPane->EditLongText(this, &m_pFolder->m_strCaption);
}

void CFolderPropDlg::OnEditDesc()
{
    if (m_pFolder && m_pPane)
        m_pPane->EditLongText(this, &m_pFolder->m_strDesc);
}

void CFolderPropDlg::OnBrowseLinkImage()
{
    if (!m_pFolder)
        return;
    // BrowseInto is handed the dialog's copy, the folder's string and the field together. An empty
    // result means that no file was taken, so the album is not marked.
    if (BrowseInto(kPictureFilter, m_strLinkImage, m_pFolder->m_strLinkImage, m_linkImage).empty())
        return;
    MarkModified();
}

void CFolderPropDlg::OnBrowseUrl()
{
    if (!m_pFolder)
        return;
    const std::string path = BrowseInto(kPageFilter, m_strUrl, m_pFolder->m_strUrl, m_url);
    if (path.empty())
        return;
    // A chosen target is a change like a typed one: without the mark it could be lost on close.
    MarkModified();
}

void CFolderPropDlg::resizeEvent(QResizeEvent* event)
{
    CPropertyChildDlg::resizeEvent(event);
    // QRect::right() is x + width - 1, hence the extra 1. With width 500 and a button at base x
    // 400, 20 wide, dx is 493 - 419 - 1 = 73, which puts the button's edge at 493.
    const int dx = (width() - 7) - BaseGeometry(m_editCaption).right() - 1;
    for (QWidget* button : {static_cast<QWidget*>(m_editCaption), static_cast<QWidget*>(m_editDesc),
                            static_cast<QWidget*>(m_browseUrl), static_cast<QWidget*>(m_browseLinkImage)})
        Shift(button, dx, 0);
    for (QWidget* edit : {static_cast<QWidget*>(m_caption), static_cast<QWidget*>(m_desc),
                          static_cast<QWidget*>(m_url), static_cast<QWidget*>(m_linkImage)})
        Shift(edit, 0, dx);
    // Shift takes the move first and the widening second. The controls of a row share dx so that
    // they do not overlap: at dx = 60 the position list widens by 30, and the link list moves and
    // widens by 30.
    Shift(m_posStyle, 0, dx / 2);
    Shift(m_linkStyle, dx / 2, dx / 2);
    Shift(m_labelLinkStyle, dx / 2, 0);
    // This row is split in three: at dx = 60 rows widens by 20, columns moves and widens by 20,
    // and the box moves by 40 and widens by 20.
    Shift(m_rows, 0, dx / 3);
    Shift(m_labelCols, dx / 3, 0);
    Shift(m_cols, dx / 3, dx / 3);
    Shift(m_global, 2 * dx / 3, dx / 3);
}
