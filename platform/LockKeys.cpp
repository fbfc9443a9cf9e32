#include "platform/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

// Asks the X server for its named keyboard indicators; only on the xcb platform, where Qt
// holds an Xlib display.
class XkbLockKeySource : public LockKeySource {
public:
    std::optional<LockKeys> read() override
    {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
            return std::nullopt;
        auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display)
            return std::nullopt;
        LockKeys keys;
        if (!Indicator(display, "Caps Lock", keys.caps) || !Indicator(display, "Num Lock", keys.num))
            return std::nullopt;
        // Many keyboards have no Scroll Lock light: that key then counts as off.
        Indicator(display, "Scroll Lock", keys.scroll);
        return keys;
    }

private:
    static bool Indicator(Display* display, const char* name, bool& on)
    {
        const Atom atom = XInternAtom(display, name, True);
        Bool state = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
            return false;
        on = state != False;
        return true;
    }
};

XkbLockKeySource g_desktopSource;
LockKeySource* g_source = nullptr;

}  // namespace

LockKeySource& lockKeySource()
{
    return g_source ? *g_source : g_desktopSource;
}

void setLockKeySource(LockKeySource* source)
{
    g_source = source;
}
