// The state of the Caps Lock, Num Lock and Scroll Lock keys for the status bar's indicators.
// The desktop's source reads the keyboard's indicators through XKB on X11; elsewhere (offscreen,
// Wayland) the state cannot be read and nothing is reported. Tests install a source of their own.
// The current source is process-wide and not owned here; use it on the UI thread.
#pragma once

#include <optional>

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

class LockKeySource {
public:
    virtual ~LockKeySource() = default;
    // The state now, or nothing when the platform does not give it.
    virtual std::optional<LockKeys> read() = 0;
};

// The current source; the desktop's when none was set.
LockKeySource& lockKeySource();
// Replaces the current source (not owned; nullptr restores the desktop's).
void setLockKeySource(LockKeySource* source);

// Installs a source for its lifetime.
class ScopedLockKeySource {
public:
    explicit ScopedLockKeySource(LockKeySource& source) { setLockKeySource(&source); }
    ~ScopedLockKeySource() { setLockKeySource(nullptr); }
    ScopedLockKeySource(const ScopedLockKeySource&) = delete;
    ScopedLockKeySource& operator=(const ScopedLockKeySource&) = delete;
};
