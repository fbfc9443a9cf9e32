/*
 * Edits the general part of a website record: location, title, background sound and the way files
 * are copied. OnInitDialog fills the controls, after which the handlers store changes as they
 * happen, and StoreToRecord gathers all controls once more. The loop count shares one field with
 * the forever switch, where a negative number means endless, so the spin control and the check box
 * have to be kept in step. SetProperty must have supplied a record before loading, storing or any
 * handler.
 */
#include "editor/sheets/OptionPageGeneralPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/BrowseButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/sheets/PageControls.h"
#include "editor/dialogs/SpinEdit.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {
// Upper limit of the arrows for the loop count.
constexpr int kLoopMax = 9999;
}

COptionPageGeneralPage::COptionPageGeneralPage(QWidget* parent)
    : QWidget(parent),
      m_location(new QLineEdit(this)),
      m_locationBrowse(new CBrowseButton(this)),
      m_title(new QLineEdit(this)),
      m_sound(new QLineEdit(this)),
      m_soundBrowse(new CBrowseButton(this)),
      m_loop(new CSpinEdit(0, kLoopMax, true, this)),
      m_forever(new QCheckBox(LoadResQString(IDS_FOREVER), this)),
      m_automatic(new QRadioButton(LoadResQString(IDS_WORD_AUTOMATIC), this)),
      m_manual(new QRadioButton(LoadResQString(IDS_MANUAL), this)),
      m_convert(new QCheckBox(LoadResQString(IDS_CONVERT_TO_JPEG), this))
{
    setWindowTitle(LoadResQString(IDS_GENERAL_PAGE));
    m_locationBrowse->m_nMode = BROWSE_FOLDER;
    m_soundBrowse->m_nMode = BROWSE_SOUND;
    for (CBrowseButton* browse : {m_locationBrowse, m_soundBrowse}) {
        browse->setText(LoadResQString(IDS_WORD_BROWSE));
        browse->setFixedWidth(28);
        browse->setAutoDefault(false);
    }
    m_loop->setFixedWidth(90);

    // Typing and browsing store into the same field through separate callbacks. They look up
    // m_pProperty when they run, so they can be connected before a record exists.
    StoreOnFocusLoss(m_location, [this](const std::string& text) { m_pProperty->m_general.m_szLocation = text; });
    BrowseIntoEdit(m_locationBrowse, m_location,
                   [this](const std::string& text) { m_pProperty->m_general.m_szLocation = text; });
    StoreOnFocusLoss(m_title, [this](const std::string& text) { m_pProperty->m_general.m_szTitle = text; });
    StoreOnFocusLoss(m_sound, [this](const std::string& text) { m_pProperty->m_general.m_szBgSoundPath = text; });
    BrowseIntoEdit(m_soundBrowse, m_sound,
                   [this](const std::string& text) { m_pProperty->m_general.m_szBgSoundPath = text; });
    // An arrow step supplies its value directly, while typed text has to be read and checked by
    // StoreLoop.
    connect(m_loop, &CSpinEdit::stepped, this, [this](int value) { m_pProperty->m_general.m_nBgSoundLoop = value; });
    connect(m_loop, &CSpinEdit::editingFinished, this, &COptionPageGeneralPage::StoreLoop);
    connect(m_forever, &QCheckBox::clicked, this, &COptionPageGeneralPage::OnForever);
    connect(m_automatic, &QRadioButton::clicked, this, &COptionPageGeneralPage::OnAutomatic);
    connect(m_manual, &QRadioButton::clicked, this, &COptionPageGeneralPage::OnManual);
    connect(m_convert, &QCheckBox::clicked, this, &COptionPageGeneralPage::OnConvertImages);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(LoadResQString(IDS_WORD_LOCATION), this), 0, 0);
    top->addWidget(m_location, 0, 1);
    top->addWidget(m_locationBrowse, 0, 2);
    top->addWidget(new QLabel(LoadResQString(IDS_TITLE_LABEL), this), 1, 0);
    top->addWidget(m_title, 1, 1, 1, 2);

    auto* sound = new QGroupBox(LoadResQString(IDS_SOUND_GROUP), this);
    auto* soundGrid = new QGridLayout(sound);
    soundGrid->addWidget(new QLabel(LoadResQString(IDS_WORD_LOCATION), sound), 0, 0);
    soundGrid->addWidget(m_sound, 0, 1, 1, 3);
    soundGrid->addWidget(m_soundBrowse, 0, 4);
    soundGrid->addWidget(new QLabel(LoadResQString(IDS_LOOP_LABEL), sound), 1, 0);
    soundGrid->addWidget(m_loop, 1, 1);
    soundGrid->addWidget(m_forever, 1, 2);
    soundGrid->setColumnStretch(3, 1);

    auto* copy = new QGroupBox(LoadResQString(IDS_COPY_GROUP), this);
    auto* copyGrid = new QGridLayout(copy);
    // Both radio buttons get the group box as parent through its layout, which makes them exclude
    // each other.
    copyGrid->addWidget(m_automatic, 0, 0);
    copyGrid->addWidget(m_manual, 0, 1);
    copyGrid->addWidget(m_convert, 1, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sound);
    layout->addWidget(copy);
    layout->addStretch(1);
}

void COptionPageGeneralPage::OnInitDialog()
{
    const CGeneralProperty& general = m_pProperty->m_general;
    m_location->setText(ToQ(general.m_szLocation));
    m_title->setText(ToQ(general.m_szTitle));
    m_sound->setText(ToQ(general.m_szBgSoundPath));
    // A count of -1 ticks the box and shows a disabled 0; a count of 3 shows 3 with the box
    // unticked.
    const bool loopsForever = general.m_nBgSoundLoop < 0;
    m_loop->SetPos(loopsForever ? 0 : general.m_nBgSoundLoop);
    m_forever->setChecked(loopsForever);
    m_loop->setEnabled(!loopsForever);
    // Exactly 1 means automatic, and any other value selects manual.
    const bool automatic = general.m_bCopyFilesAuto == 1;
    m_automatic->setChecked(automatic);
    m_manual->setChecked(!automatic);
    // The mark is shown even in manual mode, where the box is disabled, so StoreToRecord can write
    // it back unchanged.
    m_convert->setChecked(general.m_bConvertImages != 0);
    m_convert->setEnabled(automatic);
}

void COptionPageGeneralPage::StoreToRecord()
{
    CGeneralProperty& general = m_pProperty->m_general;
    general.m_szLocation = FromQ(m_location->text());
    general.m_szTitle = FromQ(m_title->text());
    general.m_szBgSoundPath = FromQ(m_sound->text());
    // The check box must be asked first. While it is ticked the spin control shows 0, and storing
    // that would replace endless looping. Any negative count, such as -5, comes out as -1.
    if (m_forever->isChecked())
        general.m_nBgSoundLoop = -1;
    else
        StoreLoop();
    general.m_bCopyFilesAuto = m_automatic->isChecked() ? 1 : 0;
    general.m_bConvertImages = m_convert->isChecked() ? 1 : 0;
}

// Serves both the end of typing and StoreToRecord. If the text cannot be read, the earlier count
// stays in the record.
void COptionPageGeneralPage::StoreLoop()
{
    // Typed numbers are stored as they are, also beyond the arrows' range.
    int value = 0;
    if (m_loop->ReadValue(value))
        m_pProperty->m_general.m_nBgSoundLoop = value;
}

// Unticking starts again from 0 instead of the earlier count: 5 becomes -1 on ticking and 0 on
// unticking. The spin control shows 0 in both cases, which matches the record once the box is
// unticked.
void COptionPageGeneralPage::OnForever()
{
    const bool loopsForever = m_forever->isChecked();
    m_pProperty->m_general.m_nBgSoundLoop = loopsForever ? -1 : 0;
    m_loop->setEnabled(!loopsForever);
    m_loop->SetPos(0);
}

// Conversion can be chosen only with automatic copying, so this handler enables its box and
// OnManual disables it.
void COptionPageGeneralPage::OnAutomatic()
{
    m_pProperty->m_general.m_bCopyFilesAuto = m_automatic->isChecked() ? 1 : 0;
    m_convert->setEnabled(true);
}

// Only the copy mode is written. The conversion switch keeps its value and mark, and they apply
// again after a return to automatic.
void COptionPageGeneralPage::OnManual()
{
    if (m_manual->isChecked())
        m_pProperty->m_general.m_bCopyFilesAuto = 0;
    m_convert->setEnabled(false);
}

void COptionPageGeneralPage::OnConvertImages()
{
    m_pProperty->m_general.m_bConvertImages = m_convert->isChecked() ? 1 : 0;
}
