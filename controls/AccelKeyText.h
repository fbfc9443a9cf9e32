// The shortcut text of one accelerator-table entry, as a menu item shows it after its tab
// ("Ctrl+Shift+N"), and the key combination a shortcut for that entry listens to. Holds a
// pointer to an entry its caller owns; usable on the GUI thread (key names come from Qt).
#pragma once

#include <cstdint>

#include <QKeyCombination>
#include <QString>

// One entry of an accelerator table: flags, key (a virtual-key code when FVIRTKEY is set,
// else a character) and the command it runs.
struct ACCEL {
    std::uint8_t fVirt = 0;
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
};

constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;

// Virtual-key codes of the keys that are not letters or digits (those are their upper-case
// character codes).
constexpr std::uint16_t VK_BACK = 0x08;
constexpr std::uint16_t VK_TAB = 0x09;
constexpr std::uint16_t VK_RETURN = 0x0D;
constexpr std::uint16_t VK_PAUSE = 0x13;
constexpr std::uint16_t VK_ESCAPE = 0x1B;
constexpr std::uint16_t VK_SPACE = 0x20;
constexpr std::uint16_t VK_PRIOR = 0x21;
constexpr std::uint16_t VK_NEXT = 0x22;
constexpr std::uint16_t VK_END = 0x23;
constexpr std::uint16_t VK_HOME = 0x24;
constexpr std::uint16_t VK_LEFT = 0x25;
constexpr std::uint16_t VK_UP = 0x26;
constexpr std::uint16_t VK_RIGHT = 0x27;
constexpr std::uint16_t VK_DOWN = 0x28;
constexpr std::uint16_t VK_INSERT = 0x2D;
constexpr std::uint16_t VK_DELETE = 0x2E;
constexpr std::uint16_t VK_NUMPAD0 = 0x60;
constexpr std::uint16_t VK_NUMPAD9 = 0x69;
constexpr std::uint16_t VK_MULTIPLY = 0x6A;
constexpr std::uint16_t VK_ADD = 0x6B;
constexpr std::uint16_t VK_SUBTRACT = 0x6D;
constexpr std::uint16_t VK_DECIMAL = 0x6E;
constexpr std::uint16_t VK_DIVIDE = 0x6F;
constexpr std::uint16_t VK_F1 = 0x70;
constexpr std::uint16_t VK_F5 = 0x74;
constexpr std::uint16_t VK_F6 = 0x75;
constexpr std::uint16_t VK_F24 = 0x87;

class CAccelKeyText {
public:
    explicit CAccelKeyText(const ACCEL* entry = nullptr) : m_pAccel(entry) {}

    // Empty without an entry; else "Ctrl+", "Shift+", "Alt+" for the flags that are set, in
    // this order, then the key's name (virtual key) or the character itself (the Esc
    // character adds nothing).
    QString GetText() const;

    // The combination a shortcut for the entry listens to (the one GetText names); none (0)
    // for no entry or a key without a name.
    QKeyCombination GetKeyCombination() const;

private:
    const ACCEL* m_pAccel;
};
