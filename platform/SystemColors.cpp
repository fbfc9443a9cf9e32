/*
 * Answers a system colour index with a colour from the application's palette. A constant table
 * ties each index to a palette group and role and to a fixed default; the lookup finds the row,
 * then picks the palette or the default depending on whether a GUI application exists. Nothing is
 * cached, so each call sees the palette as it is at that moment.
 */
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SysColorRole {
    int index;
    // Selects the state the colour is taken for: inactive captions use Inactive, and grey text is
    // the Text role in its Disabled form.
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // Written as 0x00BBGGRR, so 0xA56E3A is red 3A, green 6E, blue A5.
    COLORREF fallback;  // the classic default, used without a GUI application
};

// Rows are found by their index field, not by position, so their order is free. Aliases such as
// COLOR_3DFACE have the same number as their base constant and need no row of their own.
constexpr SysColorRole kRoles[] = {
    {COLOR_SCROLLBAR, QPalette::Active, QPalette::Mid, 0xC8D0D4},
    {COLOR_BACKGROUND, QPalette::Active, QPalette::Dark, 0xA56E3A},
    {COLOR_ACTIVECAPTION, QPalette::Active, QPalette::Highlight, 0x6A240A},
    {COLOR_INACTIVECAPTION, QPalette::Inactive, QPalette::Mid, 0x808080},
    {COLOR_MENU, QPalette::Active, QPalette::Window, 0xC8D0D4},
    {COLOR_WINDOW, QPalette::Active, QPalette::Base, 0xFFFFFF},
    {COLOR_WINDOWFRAME, QPalette::Active, QPalette::Shadow, 0x000000},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText, 0x000000},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text, 0x000000},
    {COLOR_CAPTIONTEXT, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},
    {COLOR_ACTIVEBORDER, QPalette::Active, QPalette::Button, 0xC8D0D4},
    {COLOR_INACTIVEBORDER, QPalette::Inactive, QPalette::Button, 0xC8D0D4},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Dark, 0x808080},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight, 0x6A240A},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button, 0xC8D0D4},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark, 0x808080},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text, 0x808080},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText, 0x000000},
    {COLOR_INACTIVECAPTIONTEXT, QPalette::Inactive, QPalette::WindowText, 0xC8D0D4},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light, 0xFFFFFF},
    {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow, 0x404040},
    {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight, 0xC8D0D4},
    {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText, 0x000000},
    {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase, 0xE1FFFF},
    {COLOR_HOTLIGHT, QPalette::Active, QPalette::Link, 0x800000},
    {COLOR_GRADIENTACTIVECAPTION, QPalette::Active, QPalette::Highlight, 0xF0CAA6},
    {COLOR_GRADIENTINACTIVECAPTION, QPalette::Inactive, QPalette::Midlight, 0xC0C0C0},
};

}  // namespace

COLORREF GetSysColor(int index)
{
    for (const SysColorRole& r : kRoles) {
        if (r.index != index)
            continue;
        // The cast also fails when there is no application object or only a QCoreApplication, and
        // then the palette is not touched.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return r.fallback;
        return ColorRefFromColor(QGuiApplication::palette().color(r.group, r.role));
    }
    // An index without a row, such as 25, gives 0, which is also the value of black.
    return 0;
}
