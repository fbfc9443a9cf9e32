// System colours by their COLOR_* index, taken from the application palette, as COLORREF;
// and conversions between COLORREF and QColor. Without a GUI application the classic
// default colours serve. UI thread.
#pragma once

#include <QColor>

#include "platform/WinConstants.h"

COLORREF GetSysColor(int index);

inline QColor ColorFromColorRef(COLORREF c)
{
    return QColor(int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c)));
}

inline COLORREF ColorRefFromColor(const QColor& c)
{
    return RGB(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}
