// The property pane's link dialog: shows the fields of one album link, writes every change
// straight back into it and marks the album modified; four buttons step through the links of
// the album list. The link belongs to its folder. Created once by the property pane;
// user-interface thread only.
#pragma once

#include <string>

#include "editor/propform/PropertyChildDlg.h"

class CShadedButton;
class CSiteLink;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CLinkPropDlg : public CPropertyChildDlg {
    Q_OBJECT

public:
    CLinkPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent);

    // Remembers the link and, when it is not null, shows its fields.
    void SetLink(CSiteLink* link);
    CSiteLink* Link() const { return m_pLink; }

    // Handlers of the controls; each acts only while a link is shown and reads and stores
    // only its own control.
    void OnChangeCaption();
    void OnChangeDesc();
    void OnChangeUrl();
    void OnChangeLinkImage();
    void OnSelchangePosStyle();
    void OnSelchangeLinkStyle();
    void OnEditCaption();
    void OnEditDesc();
    void OnBrowseLinkImage();
    void OnBrowseUrl();
    void OnNavigate(int which);

    // Controls (tests type into them).
    QComboBox* m_posStyle;
    QComboBox* m_linkStyle;
    CColorLabel* m_labelPosStyle;
    CColorLabel* m_labelLinkStyle;
    CColorLabel* m_labelLinkImage;
    CImageButton* m_browseLinkImage;
    CShadedButton* m_previous;
    CShadedButton* m_next;
    CShadedButton* m_last;
    CShadedButton* m_first;
    CImageButton* m_browseUrl;
    CImageButton* m_editDesc;
    CImageButton* m_editCaption;
    CColorLabel* m_labelUrl;
    CColorLabel* m_labelDesc;
    CColorLabel* m_labelCaption;
    QLineEdit* m_caption;
    QPlainTextEdit* m_desc;
    QLineEdit* m_url;
    QLineEdit* m_linkImage;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The link-image field and its browse button by the kind of the link's target.
    void ShowLinkImageFor(bool picture);
    void ShowStyles();

    std::string m_strCaption;
    std::string m_strDesc;
    std::string m_strUrl;
    std::string m_strLinkImage;
    CSiteLink* m_pLink = nullptr;
};
