// The Background page of the website sheet: whether the pages get their own background and
// colours, the background picture and the five colours. Writes every change into the record at
// once. Owned by the sheet; GUI thread only.
#pragma once

#include <array>

#include <QWidget>

#include "platform/WinConstants.h"

class QCheckBox;
class QLineEdit;
class CBrowseButton;
class CColorButton;
class CWebsiteProperty;

class COptionPageBKGDPage : public QWidget {
    Q_OBJECT

public:
    // The colour buttons in the order background, text, hyperlink, visited, active.
    enum ColorSlot { CLR_BACKGROUND, CLR_TEXT, CLR_LINK, CLR_VISITED, CLR_ACTIVE, CLR_COUNT };

    explicit COptionPageBKGDPage(QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    // Every control's value into the record, as the handlers store them one by one (a box that
    // cannot be clicked in the current state stores nothing).
    void StoreToRecord();

    void OnCustom();
    void OnBgImage();
    void OnWatermark();
    void OnDefaultColors();
    void OnColor(int slot);
    // Enables the controls from the three boxes' check marks.
    void UpdateEnabling();

    QCheckBox* CustomBox() const { return m_custom; }
    QCheckBox* BgImageBox() const { return m_bgImage; }
    QCheckBox* WatermarkBox() const { return m_watermark; }
    QLineEdit* PathEdit() const { return m_path; }
    CBrowseButton* PathBrowse() const { return m_browse; }
    QCheckBox* DefaultColorsBox() const { return m_defaultColors; }
    CColorButton* ColorButton(int slot) const { return m_colors[std::size_t(slot)]; }

private:
    COLORREF* ColorField(int slot) const;

    CWebsiteProperty* m_pProperty = nullptr;
    QCheckBox* m_custom;
    QCheckBox* m_bgImage;
    QCheckBox* m_watermark;
    QLineEdit* m_path;
    CBrowseButton* m_browse;
    QCheckBox* m_defaultColors;
    std::array<CColorButton*, CLR_COUNT> m_colors{};
};
