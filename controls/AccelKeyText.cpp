/*
 * Turns one accelerator entry into menu text or into a Qt key combination, leaving the entry
 * unchanged. Both results split on FVIRTKEY: a virtual-key code goes through VirtualKey, while a
 * plain character is appended as it stands for the text and goes through CharacterKey for the
 * combination. The flag bits are handled apart from the key, as prefixes in the text and as Qt
 * modifiers in the combination. Nothing is cached, so the entry must still exist whenever either
 * one is asked for.
 */
#include "controls/AccelKeyText.h"

#include <QKeySequence>

namespace {
constexpr char16_t kEscapeCharacter = 27;

// The Qt key of a virtual-key code; Key_unknown for codes this program has no key for.
QKeyCombination VirtualKey(std::uint16_t vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return QKeyCombination(Qt::Key(vk));  // Qt's codes of these keys are their characters
    // The keypad modifier keeps these apart from the main digit row: 0x63 is VK_NUMPAD0 + 3 and
    // becomes Key_3 with KeypadModifier.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return QKeyCombination(Qt::KeypadModifier, Qt::Key(Qt::Key_0 + (vk - VK_NUMPAD0)));
    // Relies on Qt numbering the function keys in sequence: 0x74 - 0x70 = 4 gives Key_F5.
    if (vk >= VK_F1 && vk <= VK_F24)
        return QKeyCombination(Qt::Key(Qt::Key_F1 + (vk - VK_F1)));
    switch (vk) {
    case VK_BACK: return QKeyCombination(Qt::Key_Backspace);
    case VK_TAB: return QKeyCombination(Qt::Key_Tab);
    case VK_RETURN: return QKeyCombination(Qt::Key_Return);
    case VK_PAUSE: return QKeyCombination(Qt::Key_Pause);
    case VK_ESCAPE: return QKeyCombination(Qt::Key_Escape);
    case VK_SPACE: return QKeyCombination(Qt::Key_Space);
    case VK_PRIOR: return QKeyCombination(Qt::Key_PageUp);
    case VK_NEXT: return QKeyCombination(Qt::Key_PageDown);
    case VK_END: return QKeyCombination(Qt::Key_End);
    case VK_HOME: return QKeyCombination(Qt::Key_Home);
    case VK_LEFT: return QKeyCombination(Qt::Key_Left);
    case VK_UP: return QKeyCombination(Qt::Key_Up);
    case VK_RIGHT: return QKeyCombination(Qt::Key_Right);
    case VK_DOWN: return QKeyCombination(Qt::Key_Down);
    case VK_INSERT: return QKeyCombination(Qt::Key_Insert);
    case VK_DELETE: return QKeyCombination(Qt::Key_Delete);
    case VK_MULTIPLY: return QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk);
    case VK_ADD: return QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus);
    case VK_SUBTRACT: return QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus);
    case VK_DECIMAL: return QKeyCombination(Qt::KeypadModifier, Qt::Key_Period);
    case VK_DIVIDE: return QKeyCombination(Qt::KeypadModifier, Qt::Key_Slash);
    default: return QKeyCombination(Qt::Key_unknown);
    }
}

// The key of a character entry: the character's key, upper case as Qt numbers letters.
QKeyCombination CharacterKey(std::uint16_t character)
{
    // Has to come before the range test below, because 27 is less than 0x20 and would be rejected
    // as a control character.
    if (character == kEscapeCharacter)
        return QKeyCombination(Qt::Key_Escape);
    if (character < 0x20)
        return QKeyCombination(Qt::Key_unknown);
    // For example 'n' (0x6E) becomes 'N' (0x4E), which is Qt::Key_N.
    return QKeyCombination(Qt::Key(QChar(char16_t(character)).toUpper().unicode()));
}
}  // namespace

QString CAccelKeyText::GetText() const
{
    if (!m_pAccel)
        return {};
    QString text;
    if (m_pAccel->fVirt & FCONTROL)
        text += QStringLiteral("Ctrl+");
    if (m_pAccel->fVirt & FSHIFT)
        text += QStringLiteral("Shift+");
    if (m_pAccel->fVirt & FALT)
        text += QStringLiteral("Alt+");
    if (m_pAccel->fVirt & FVIRTKEY) {
        // The key's name as the desktop's keyboard names it ("Down" for the arrow, not the
        // number-pad name that a scan code without its extended flag would give).
        const QKeyCombination key = VirtualKey(m_pAccel->key);
        // The key goes in without the entry's flags, whose prefixes are already in the text and
        // would otherwise appear twice.
        if (key.key() != Qt::Key_unknown)
            text += QKeySequence(key).toString(QKeySequence::NativeText);
    } else if (m_pAccel->key != kEscapeCharacter) {
        text += QChar(char16_t(m_pAccel->key));
    }
    return text;
}

QKeyCombination CAccelKeyText::GetKeyCombination() const
{
    if (!m_pAccel)
        return QKeyCombination::fromCombined(0);
    const QKeyCombination key =
        (m_pAccel->fVirt & FVIRTKEY) ? VirtualKey(m_pAccel->key) : CharacterKey(m_pAccel->key);
    // Tested before the flags are added, so a key without a mapping gives 0 and not a combination
    // of modifiers alone.
    if (key.key() == Qt::Key_unknown)
        return QKeyCombination::fromCombined(0);
    // Starting from the key's own modifiers preserves KeypadModifier: FCONTROL with VK_ADD ends as
    // Control and Keypad with Key_Plus.
    Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (m_pAccel->fVirt & FCONTROL)
        modifiers |= Qt::ControlModifier;
    if (m_pAccel->fVirt & FSHIFT)
        modifiers |= Qt::ShiftModifier;
    if (m_pAccel->fVirt & FALT)
        modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, key.key());
}
