// The Language page of the website sheet: the character set of the saved pages, chosen from the
// shown rows of the character-set table. Writes the choice into the record at once. Owned by
// the sheet; GUI thread only.
#pragma once

#include <span>

#include <QWidget>

class QComboBox;
class CWebsiteProperty;

// One row of the character-set table.
struct CharsetRow {
    const char* charset;
    const char* displayName; // the English name; a shown row's text comes from the string table
    int shown;
};
// The whole table, 46 rows, in its order.
std::span<const CharsetRow> CharsetTable();

class COptionPageLanguagePage : public QWidget {
    Q_OBJECT

public:
    explicit COptionPageLanguagePage(QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    void StoreToRecord();

    void OnSelchangeEncoding();

    QComboBox* EncodingCombo() const { return m_combo; }

private:
    CWebsiteProperty* m_pProperty = nullptr;
    QComboBox* m_combo;
};
