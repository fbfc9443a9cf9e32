// The property pane's folder dialog: shows the fields of one album folder and writes every
// change straight back into it, marking the album modified. Holds no record of its own: the
// folder belongs to the album tree. Created once by the property pane; user-interface thread.
#pragma once

#include <string>

#include "editor/propform/PropertyChildDlg.h"

class CSiteFolder;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CFolderPropDlg : public CPropertyChildDlg {
    Q_OBJECT

public:
    CFolderPropDlg(CPropertyFormView* pane, Album* album, QWidget* parent);

    // Remembers the folder and, when it is not null, shows its fields.
    void SetFolder(CSiteFolder* folder);
    CSiteFolder* Folder() const { return m_pFolder; }

    // -1 stays; below 1 becomes 1, above 100 becomes 100. True when changed.
    static bool ClampGridSize(int& value);

    // Handlers of the controls; each acts only while a folder is shown and reads and stores
    // only its own control, so one field in the middle of an edit never holds up another.
    void OnChangeCaption();
    void OnChangeDesc();
    void OnChangeUrl();
    void OnChangeLinkImage();
    void OnSelchangePosStyle();
    void OnSelchangeLinkStyle();
    void OnChangeRows();
    void OnChangeCols();
    // Leaving Rows or Columns while it holds no integer shows the folder's value again.
    void OnKillFocusRows();
    void OnKillFocusCols();
    void OnGlobal();
    void OnEditCaption();
    void OnEditDesc();
    void OnBrowseLinkImage();
    void OnBrowseUrl();

    // Controls (tests type into them).
    QCheckBox* m_global;
    CColorLabel* m_labelUrl;
    CColorLabel* m_labelRows;
    CColorLabel* m_labelCols;
    CColorLabel* m_labelDesc;
    CColorLabel* m_labelCaption;
    CImageButton* m_browseUrl;
    CImageButton* m_editDesc;
    CImageButton* m_editCaption;
    QLineEdit* m_caption;
    QPlainTextEdit* m_desc;
    QLineEdit* m_url;
    QLineEdit* m_cols;
    QLineEdit* m_rows;
    QComboBox* m_posStyle;
    QComboBox* m_linkStyle;
    CColorLabel* m_labelPosStyle;
    CColorLabel* m_labelLinkStyle;
    CColorLabel* m_labelLinkImage;
    CImageButton* m_browseLinkImage;
    QLineEdit* m_linkImage;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowGrid();
    // A typed grid size: stored (corrected into 1..100 when needed) when it is an integer.
    void OnChangeGridSize(QLineEdit* field, int& member, int CSiteFolder::*stored);
    void RestoreGridSize(QLineEdit* field, int CSiteFolder::*stored);

    std::string m_strCaption;
    std::string m_strDesc;
    std::string m_strUrl;
    int m_nCols = 0;
    int m_nRows = 0;
    int m_nPosStyle = -1;
    int m_nLinkStyle = -1;
    std::string m_strLinkImage;
    CSiteFolder* m_pFolder = nullptr;
};
