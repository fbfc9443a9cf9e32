/*
 * Offers the character sets for a website's saved pages and keeps the choice in the record's
 * m_language.m_szCharset. One constant table holds both the rows a user may pick and hidden rows
 * that stay out of the list. OnInitDialog fills the combo box from the shown rows and selects the
 * record's own; a user's choice runs OnSelchangeEncoding, which writes that row's charset back.
 * StoreToRecord goes through the same handler.
 */
#include "editor/sheets/OptionPageLanguagePage.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {


// Rows 1-17 and 39-40 are shown; the hidden rows keep their character-set name as display name.
constexpr CharsetRow kCharsets[] = {
    {"", "<None>", 1},
    {"windows-1257", "Baltic", 1},
    {"windows-1250", "Central European", 1},
    {"iso-8859-2", "Central European (ISO)", 1},
    {"windows-1251", "Cyrillic", 1},
    {"koi8-r", "Cyrillic (KOI8-R)", 1},
    {"windows-1253", "Greek", 1},
    {"x-euc", "Japanese (EUC)", 1},
    {"iso-2022-jp", "Japanese (JIS)", 1},
    {"shift-jis", "Japanese (Shift-JIS)", 1},
    {"ks_c_5601-1987", "Korean (Wansung)", 1},
    {"UTF-8", "Universal (UTF-8)", 1},
    {"gb2312", "Simplified Chinese (GB2312)", 1},
    {"big5", "Traditional Chinese (Big5)", 1},
    {"windows-874", "Thai", 1},
    {"windows-1254", "Turkish", 1},
    {"iso-8859-1", "US/Western European", 1},
    {"DIN_66003", "DIN_66003", 0},
    {"NS_4551-1", "NS_4551-1", 0},
    {"SEN_850200_B", "SEN_850200_B", 0},
    {"_autodetect", "_autodetect", 0},
    {"_autodetect_kr", "_autodetect_kr", 0},
    {"csISO2022JP", "csISO2022JP", 0},
    {"euc-kr", "euc-kr", 0},
    {"hz-gb-2312", "hz-gb-2312", 0},
    {"ibm852", "ibm852", 0},
    {"ibm866", "ibm866", 0},
    {"irv", "irv", 0},
    {"iso-2022-jp", "iso-2022-jp", 0},
    {"iso-2022-kr", "iso-2022-kr", 0},
    {"iso-8859-1", "iso-8859-1", 0},
    {"iso-8859-3", "iso-8859-3", 0},
    {"iso-8859-4", "iso-8859-4", 0},
    {"iso-8859-5", "iso-8859-5", 0},
    {"iso-8859-6", "iso-8859-6", 0},
    {"iso-8859-7", "iso-8859-7", 0},
    {"iso-8859-8", "iso-8859-8", 0},
    {"ks_c_5601", "ks_c_5601", 0},
    {"unicode", "Universal Alphabet", 1},
    {"unicodeFEFF", "Universal Alphabet (Big-Endian)", 1},
    {"utf-7", "utf-7", 0},
    {"windows-1252", "windows-1252", 0},
    {"windows-1255", "windows-1255", 0},
    {"windows-1256", "windows-1256", 0},
    {"windows-1258", "windows-1258", 0},
    {"x-user-defined", "x-user-defined", 0},
};
// Adding or removing a row stops the build here until this count is changed with it.
static_assert(std::size(kCharsets) == 46);
// The shown rows' names, in the table's order, are the strings from IDS_FIRST_CHARSET_NAME on.
static_assert(int(IDS_CHARSET_UNICODE_BIG_ENDIAN - IDS_FIRST_CHARSET_NAME) + 1 ==
              std::count_if(std::begin(kCharsets), std::end(kCharsets),
                            [](const CharsetRow& row) { return row.shown != 0; }));

}  // namespace

std::span<const CharsetRow> CharsetTable()
{
    // The span points into the constant table itself, so it stays valid for the whole run; hidden
    // rows are included.
    return kCharsets;
}

COptionPageLanguagePage::COptionPageLanguagePage(QWidget* parent) : QWidget(parent), m_combo(new QComboBox(this))
{
    setWindowTitle(LoadResQString(IDS_LANGUAGE_PAGE));
    // activated comes only from a user's choice, not from setCurrentIndex, so filling the list
    // writes nothing to the record.
    connect(m_combo, &QComboBox::activated, this, &COptionPageLanguagePage::OnSelchangeEncoding);
    auto* note = new QLabel(LoadResQString(IDS_ENCODING_NOTE), this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LoadResQString(IDS_ENCODING_LABEL), this));
    layout->addWidget(m_combo);
    layout->addWidget(note);
    layout->addStretch(1);
}

void COptionPageLanguagePage::OnInitDialog()
{
    m_combo->clear();
    const QString current = QString::fromLatin1(m_pProperty->m_language.m_szCharset.c_str());
    int selected = -1;
    unsigned name = IDS_FIRST_CHARSET_NAME;
    for (const CharsetRow& row : kCharsets) {
        if (!row.shown)
            continue;
        const QString charset = QString::fromLatin1(row.charset);
        // name moves on only for a shown row, as hidden rows have no string of their own:
        // windows-1257, the second shown row, gets IDS_FIRST_CHARSET_NAME + 1. The charset travels
        // as item data, independent of the text shown.
        m_combo->addItem(LoadResQString(name++), charset);
        // Letter case is ignored and the first match wins: a record with utf-8 selects the UTF-8
        // row, index 11, and a later store writes it as UTF-8. A charset found only in hidden
        // rows, such as windows-1252, leaves selected at -1 and the box without a choice.
        if (selected < 0 && charset.compare(current, Qt::CaseInsensitive) == 0)
            selected = m_combo->count() - 1;
    }
    m_combo->setCurrentIndex(selected);
}

void COptionPageLanguagePage::StoreToRecord()
{
    // Nothing chosen keeps the record's value (one that the list does not show stays).
    if (m_combo->currentIndex() >= 0)
        OnSelchangeEncoding();
}

void COptionPageLanguagePage::OnSelchangeEncoding()
{
    if (m_combo->currentIndex() < 0)
        return;
    m_pProperty->m_language.m_szCharset = m_combo->currentData().toString().toLatin1().toStdString();
}
