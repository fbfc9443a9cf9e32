// The "..." button of a font setting: runs the font chooser over a font record (face, size in
// tenths of a point, bold, italic, underline, strike-out, colour) and writes the choice back
// on OK. Owned by its parent; GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QFont>
#include <QPushButton>

#include "platform/WinConstants.h"

// The fields of a font record that the chooser edits.
struct FontChoice {
    std::string face;
    int size = 0;  // tenths of a point
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = COLOR_NONE;
};

class CFontButton : public QPushButton {
    Q_OBJECT

public:
    explicit CFontButton(QWidget* parent = nullptr);

    // Edits any font record with the fields of the album's font property; the face goes into
    // the record's fixed field, which keeps within its width.
    template <typename FontRecord>
    bool ChooseFont(FontRecord& record)
    {
        FontChoice choice{std::string(std::string_view(record.m_szFaceName)), SizeWithinRange(record.m_nSize),
                          record.m_bBold != 0, record.m_bItalic != 0, record.m_bUnderline != 0,
                          record.m_bStrikeOut != 0, COLORREF(record.m_clrColor)};
        if (!RunFontDialog(choice))
            return false;
        record.m_szFaceName = choice.face;
        record.m_nSize = choice.size;
        record.m_bBold = choice.bold;
        record.m_bItalic = choice.italic;
        record.m_bUnderline = choice.underline;
        record.m_bStrikeOut = choice.strikeOut;
        record.m_clrColor = choice.color;
        return true;
    }
    // True when the user confirmed a face; the choice is unchanged otherwise.
    bool RunFontDialog(FontChoice& choice);

    // A record's size (tenths of a point, as an album file may hold any) brought into the range
    // the font dialog takes.
    static int SizeWithinRange(int size);
    // Pixel height of a size in tenths of a point at a resolution.
    static int FontPixelHeight(int dpi, int size);
    static QFont MakeFont(const FontChoice& choice, int dpi);
    // Takes the chosen font and colour into the choice; false (choice unchanged) for an empty
    // face name. A font of the pixel height MakeFont offered keeps the choice's size.
    static bool TakeChosenFont(const QFont& font, COLORREF colour, int dpi, FontChoice& choice);

    // The font chooser: true with the font and colour on OK. size is the record's size in tenths
    // of a point, which the font's pixel height cannot tell exactly. Replaceable for tests;
    // nullptr restores the real dialog.
    using Chooser = std::function<bool(QWidget* parent, QFont& font, int size, COLORREF& colour)>;
    static void SetChooser(Chooser chooser);
};
