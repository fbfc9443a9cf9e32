/*
 * Builds the controls that edit one album link and keeps the two in step. SetLink fills the
 * controls from the link with m_bFilling raised; after that, each control's change signal runs a
 * handler that copies the control's value into the link and marks the album modified, directly or
 * through the pane. A change of target also renews the pane's preview and decides whether the link
 * image can be edited. With a null link the change handlers have no record to write to and store
 * nothing.
 */
#include "editor/propform/LinkPropDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/ColorLabel.h"
#include "controls/ImageButton.h"
#include "controls/ShadedButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/propform/PropertyFormView.h"
#include "model/SiteLink.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "platform/UiServices.h"
#include "resources/ResourceIds.h"

namespace {

// The lists' texts: four position styles, three link styles.
static_assert(IDS_POS_STYLE_BOTTOM_IMAGE == IDS_POS_STYLE_FIRST + 3);
static_assert(IDS_LINK_STYLE_BOTH == IDS_LINK_STYLE_FIRST + 2);

// Pairs of shown text and file pattern separated by single bars; the double bar ends the list.
const char* const kPictureFilter =
    "JPG Files (*.jpg)|*.jpg|JPEG Files (*.jpeg)|*.jpeg|Gif Files (*.gif)|*.gif|All Files (*.*)|*.*||";
const char* const kAnyFilter =
    "JPG Files (*.jpg)|*.jpg|JPEG Files (*.jpeg)|*.jpeg|Gif Files (*.gif)|*.gif|Html Files (*.htm)|*.htm|"
    "Html Files (*.html)|*.html|MP3 Files (*.mp3)|*.mp3|Zip files (*.zip)|*.zip|All Files (*.*)|*.*||";

// Uses the same classification as the pane's ShowPreview, so the link-image field is locked for
// just those targets the pane tries to show as pictures.
bool IsPicture(const std::string& target)
{
    return ClassifyLinkTarget(target) == LTK_IMAGE;
}

}  // namespace

CLinkPropDlg::CLinkPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent)
    : CPropertyChildDlg(pane, album, parent, 280, 95)
{
    m_labelCaption = AddLabel(IDS_LINK_TEXT_LABEL, 7, 8, 45, 8);
    m_caption = new QLineEdit(this);
    Place(m_caption, 54, 7, 206, 12);
    m_editCaption = AddSmallButton(IDI_LONGTEXT_HOVER, IDI_LONGTEXT, true, 261, 7);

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
    m_editDesc = AddSmallButton(IDI_LONGTEXT_HOVER, IDI_LONGTEXT, true, 261, 59);

    // button points at the member to be set, so one loop can create the four buttons and store
    // each in its own field.
    struct Nav {
        CShadedButton** button;
        int x, icon;
        unsigned tip;
    };
    // The order matters: the index in this table is the number OnNavigate hands to the pane, 0 for
    // first, 1 for previous, 2 for next and 3 for last.
    const Nav navs[] = {{&m_first, 5, IDI_FIRST, IDS_FIRST},
                        {&m_previous, 17, IDI_PREVIOUS, IDS_PREVIOUS},
                        {&m_next, 29, IDI_NEXT, IDS_NEXT},
                        {&m_last, 41, IDI_LAST, IDS_LAST}};
    for (int which = 0; which < 4; ++which) {
        const Nav& nav = navs[which];
        auto* button = new CShadedButton(this);
        Place(button, nav.x, 77, 12, 12);
        button->SetShade(SHADE_CUBIC_ROWS, 8, 20, 5, RGB(55, 55, 255));
        button->SetIcons(nav.icon, 0);
        button->SetToolTip(LoadResString(nav.tip), true);
        button->setFocusPolicy(Qt::TabFocus);
        // which is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, which] { OnNavigate(which); });
        *nav.button = button;
    }

    // The item's index is the style number stored in the link, so the texts must stay in the order
    // of those numbers. Filling comes before the connections below because adding the first item
    // moves the selection, which would otherwise call a handler.
    FillList(m_posStyle, IDS_POS_STYLE_FIRST, 4);
    FillList(m_linkStyle, IDS_LINK_STYLE_FIRST, 3);

    connect(m_caption, &QLineEdit::textChanged, this, [this] { OnChangeCaption(); });
    connect(m_desc, &QPlainTextEdit::textChanged, this, [this] { OnChangeDesc(); });
    connect(m_url, &QLineEdit::textChanged, this, [this] { OnChangeUrl(); });
    connect(m_linkImage, &QLineEdit::textChanged, this, [this] { OnChangeLinkImage(); });
    connect(m_posStyle, &QComboBox::currentIndexChanged, this, [this] { OnSelchangePosStyle(); });
    connect(m_linkStyle, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLinkStyle(); });
    connect(m_editCaption, &QPushButton::clicked, this, [this] { OnEditCaption(); });
    connect(m_editDesc, &QPushButton::clicked, this, [this] { OnEditDesc(); });
    connect(m_browseLinkImage, &QPushButton::clicked, this, [this] { OnBrowseLinkImage(); });
    connect(m_browseUrl, &QPushButton::clicked, this, [this] { OnBrowseUrl(); });
}

void CLinkPropDlg::SetLink(CSiteLink* link)
{
    // Stored before the null test: a null link must replace the old pointer, so that the handlers
    // stop writing to it. The controls keep their old texts in that case.
    m_pLink = link;
    if (!link)
        return;
    // setText and setPlainText emit their change signals at once; with the flag up the handlers
    // ignore them, so merely showing a link does not mark the album modified.
    FillGuard guard(m_bFilling);
    m_strCaption = link->m_strCaption;
    m_strDesc = link->m_strDesc;
    m_strUrl = link->m_strUrl;
    m_strLinkImage = link->m_strLinkImage;
    m_caption->setText(ToQ(m_strCaption));
    m_desc->setPlainText(ToQ(m_strDesc));
    m_url->setText(ToQ(m_strUrl));
    ShowStyles();
    ShowLinkImageFor(IsPicture(link->m_strUrl));
}

void CLinkPropDlg::ShowStyles()
{
    // Guards may nest: this one puts back the value it found, so when SetLink is the caller the
    // flag stays up until SetLink itself ends.
    FillGuard guard(m_bFilling);
    SelectListItem(m_posStyle, m_pLink->m_nPosStyle);
    SelectListItem(m_linkStyle, m_pLink->m_nLinkStyle);
}

void CLinkPropDlg::ShowLinkImageFor(bool picture)
{
    // The placeholder is only shown, never stored: the export uses the picture's thumbnail.
    FillGuard guard(m_bFilling);
    m_browseLinkImage->setEnabled(!picture);
    m_linkImage->setEnabled(!picture);
    // For other targets the text comes from the link, so an image name hidden behind the
    // placeholder reappears once the target is no longer a picture.
    m_linkImage->setText(picture ? QString::fromLocal8Bit(LoadResString(IDS_USE_THUMBNAIL)) : ToQ(m_pLink->m_strLinkImage));
}

void CLinkPropDlg::OnChangeCaption()
{
    // Without a link the null field makes TakeText return false. On success the row refresh also
    // marks the album modified, so no separate call is needed.
    if (TakeText(m_caption->text(), m_strCaption, m_pLink ? &m_pLink->m_strCaption : nullptr))
        RefreshSelectedRow();
}

void CLinkPropDlg::OnChangeDesc()
{
    if (TakeText(m_desc->toPlainText(), m_strDesc, m_pLink ? &m_pLink->m_strDesc : nullptr))
        MarkModified();
}

void CLinkPropDlg::OnChangeUrl()
{
    if (!TakeText(m_url->text(), m_strUrl, m_pLink ? &m_pLink->m_strUrl : nullptr))
        return;
    RefreshSelectedRow();
    if (m_pPane)
        m_pPane->ShowPreview(m_strUrl);
    // Shows the link's own values again; the style lists have no influence on the target.
    ShowStyles();
    ShowLinkImageFor(IsPicture(m_strUrl));
}

void CLinkPropDlg::OnChangeLinkImage()
{
    // ShowLinkImageFor writes the placeholder into this box under the guard; without this test
    // that text would be handled like typing.
    if (m_bFilling || !m_pLink)
        return;
    m_strLinkImage = FromQ(m_linkImage->text());
    const QString placeholder = QString::fromLocal8Bit(LoadResString(IDS_USE_THUMBNAIL));
    // Text equal to the placeholder, in upper or lower case, is not taken as a file name: the link
    // keeps its image and the dialog's copy returns to it.
    if (m_linkImage->text().compare(placeholder, Qt::CaseInsensitive) == 0)
        m_strLinkImage = m_pLink->m_strLinkImage;
    else
        m_pLink->m_strLinkImage = m_strLinkImage;
    MarkModified();
}

void CLinkPropDlg::OnSelchangePosStyle()
{
    if (TakeListIndex(m_posStyle, m_pLink ? &m_pLink->m_nPosStyle : nullptr))
        MarkModified();
}

void CLinkPropDlg::OnSelchangeLinkStyle()
{
    if (TakeListIndex(m_linkStyle, m_pLink ? &m_pLink->m_nLinkStyle : nullptr))
        MarkModified();
}

void CLinkPropDlg::OnEditCaption()
{
    // The editor gets the address of the link's own string, not of m_strCaption. The copy and the
    // edit box catch up when SetLink runs again, as it does through the pane's Redisplay after the
    // edit.
    if (m_pLink && m_pPane)
        m_pPane->EditLongText(this, &m_pLink->m_strCaption);
}

void CLinkPropDlg::OnEditDesc()
{
    if (m_pLink && m_pPane)
        m_pPane->EditLongText(this, &m_pLink->m_strDesc);
}

void CLinkPropDlg::OnBrowseLinkImage()
{
    if (!m_pLink)
        return;
    // BrowseInto has already stored the path in the link and the box; an empty result means
    // nothing was chosen and nothing changed.
    if (BrowseInto(kPictureFilter, m_strLinkImage, m_pLink->m_strLinkImage, m_linkImage).empty())
        return;
    MarkModified();
}

void CLinkPropDlg::OnBrowseUrl()
{
    if (!m_pLink)
        return;
    // BrowseInto keeps the box's change event quiet, so OnChangeUrl does not act and its follow-up
    // steps (row, preview, styles, link image) are carried out here.
    const std::string path = BrowseInto(kAnyFilter, m_strUrl, m_pLink->m_strUrl, m_url);
    if (path.empty())
        return;
    RefreshSelectedRow();
    if (m_pPane)
        m_pPane->ShowPreview(path);
    const bool picture = IsPicture(path);
    // Only browsing sets the styles; a picture name typed into the box leaves them as they are,
    // and so does browsing to another kind of file.
    if (picture) {
        // A picture link shows its thumbnail above its text.
        m_pLink->m_nPosStyle = POS_IMAGE_TOP;
        m_pLink->m_nLinkStyle = LNK_IMAGE;
    }
    ShowStyles();
    ShowLinkImageFor(picture);
}

void CLinkPropDlg::OnNavigate(int which)
{
    if (m_pPane)
        m_pPane->SelectSiblingLink(which);
}

void CLinkPropDlg::resizeEvent(QResizeEvent* event)
{
    CPropertyChildDlg::resizeEvent(event);
    // The room gained over the template, with a 7 pixel margin on the right. QRect::right() is the
    // last pixel inside, hence the extra 1: at width 500 with the button's base right() at 480, dx
    // is 493 - 480 - 1 = 12.
    const int dx = (width() - 7) - BaseGeometry(m_browseUrl).right() - 1;
    for (QWidget* button : {static_cast<QWidget*>(m_browseUrl), static_cast<QWidget*>(m_editCaption),
                            static_cast<QWidget*>(m_browseLinkImage), static_cast<QWidget*>(m_editDesc)})
        Shift(button, dx, 0);
    for (QWidget* edit : {static_cast<QWidget*>(m_caption), static_cast<QWidget*>(m_url),
                          static_cast<QWidget*>(m_linkImage), static_cast<QWidget*>(m_desc)})
        Shift(edit, 0, dx);
    // The two lists share the gain. With dx = 12 the first grows by 6, and the second moves by 6
    // and grows by 6, so its right edge follows the edit boxes. An odd dx leaves it one pixel
    // short.
    Shift(m_posStyle, 0, dx / 2);
    Shift(m_linkStyle, dx / 2, dx / 2);
    Shift(m_labelLinkStyle, dx / 2, 0);
}
