// The controls that the layout sheet's area pages and its main canvas page share: background
// picture and colour, font with its colour, and alignment, each written into the page's area
// record at once. Owned by the sheet; GUI thread only.
#pragma once

#include <string>

#include <QWidget>

#include "platform/FixedText.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class CAreaProperty;
class CBrowseButton;
class CColorButton;
class CFontButton;
class CFontProperty;
class CImageButton;
class CLayoutProperty;

// "Arial B I": the face or "(Default)" (string 1185), then " B", " I", " U", " S" for the styles set.
std::string FontLabel(const CFontProperty& font);
// The item of an alignment combo that the stored word selects (case-insensitive prefix of an
// item's word, item 0 "Default" for the empty word); -1 when none does.
int AlignmentItem(const QComboBox* combo, const std::string& word);
// The word an alignment item stores: the empty text for "Default" (item 0), else its English
// word ("Left", "Center", "Right") whatever the language of its text.
std::string AlignmentWord(const QComboBox* combo, int item);

class CLayoutAreaPageBase : public QWidget {
    Q_OBJECT

public:
    void SetProperty(CLayoutProperty* property) { m_pProperty = property; }
    // Fills the controls from the page's area record.
    virtual void OnInitDialog();
    // Every control's value into the area record, as the handlers store them one by one.
    virtual void StoreToRecord();

    void OnBgColor();
    void OnResetBgColor();
    void OnFont();
    void OnResetFontColor();
    void OnSelchangeAlign();

    QLineEdit* BgImageEdit() const { return m_bgImage; }
    CBrowseButton* BgImageBrowse() const { return m_browse; }
    CColorButton* BgColorButton() const { return m_bgColor; }
    CImageButton* BgColorReset() const { return m_bgReset; }
    QLabel* FontLabelStatic() const { return m_fontLabel; }
    CFontButton* FontButton() const { return m_fontButton; }
    CColorButton* FontColorButton() const { return m_fontColor; }
    CImageButton* FontColorReset() const { return m_fontReset; }
    QComboBox* AlignCombo() const { return m_align; }

protected:
    explicit CLayoutAreaPageBase(QWidget* parent);
    // The area record of the page and the alignment field its combo edits.
    virtual CAreaProperty* Area() const = 0;
    virtual FixedText<10>& AlignField() const = 0;
    // Room below the three groups for the page's own controls.
    QGridLayout* ExtraGrid() const { return m_extra; }

    CLayoutProperty* m_pProperty = nullptr;

private:
    void ShowFont();

    CImageButton* m_fontReset;
    CImageButton* m_bgReset;
    QComboBox* m_align;
    CBrowseButton* m_browse;
    CFontButton* m_fontButton;
    CColorButton* m_bgColor;
    CColorButton* m_fontColor;
    QLabel* m_fontLabel;
    QLineEdit* m_bgImage;
    QGridLayout* m_extra;
};
