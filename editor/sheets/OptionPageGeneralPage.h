// The General page of the website sheet: export folder, page title, background sound and its
// loop count, and how linked files are copied. Writes every change into the record at once.
// Owned by the sheet; GUI thread only.
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class CBrowseButton;
class CSpinEdit;
class CWebsiteProperty;

class COptionPageGeneralPage : public QWidget {
    Q_OBJECT

public:
    explicit COptionPageGeneralPage(QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    // Fills the controls from the record.
    void OnInitDialog();
    // Every control's value into the record, as the handlers store them one by one.
    void StoreToRecord();

    void OnForever();
    void OnAutomatic();
    void OnManual();
    void OnConvertImages();

    QLineEdit* LocationEdit() const { return m_location; }
    CBrowseButton* LocationBrowse() const { return m_locationBrowse; }
    QLineEdit* TitleEdit() const { return m_title; }
    QLineEdit* SoundEdit() const { return m_sound; }
    CBrowseButton* SoundBrowse() const { return m_soundBrowse; }
    CSpinEdit* LoopSpin() const { return m_loop; }
    QCheckBox* ForeverBox() const { return m_forever; }
    QRadioButton* AutomaticRadio() const { return m_automatic; }
    QRadioButton* ManualRadio() const { return m_manual; }
    QCheckBox* ConvertBox() const { return m_convert; }

private:
    void StoreLoop();

    CWebsiteProperty* m_pProperty = nullptr;
    QLineEdit* m_location;
    CBrowseButton* m_locationBrowse;
    QLineEdit* m_title;
    QLineEdit* m_sound;
    CBrowseButton* m_soundBrowse;
    CSpinEdit* m_loop;
    QCheckBox* m_forever;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QCheckBox* m_convert;
};
