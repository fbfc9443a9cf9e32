#include <QKeySequence>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/AccelKeyText.h"
#include "controls/MenuXP.h"

namespace {

struct TextCase {
    ACCEL entry;
    const char* text;
    const char* keys;  // what the shortcut listens to, in portable text; "" for none
};

const TextCase kTextCases[] = {
    {{FVIRTKEY | FCONTROL | FSHIFT, 'N', 1}, "Ctrl+Shift+N", "Ctrl+Shift+N"},
    // The prefixes keep their order whatever order the flags are set in.
    {{FVIRTKEY | FALT | FSHIFT | FCONTROL, 'X', 1}, "Ctrl+Shift+Alt+X", "Ctrl+Alt+Shift+X"},
    {{FVIRTKEY | FCONTROL, 'C', 1}, "Ctrl+C", "Ctrl+C"},
    {{FVIRTKEY | FCONTROL, '7', 1}, "Ctrl+7", "Ctrl+7"},
    {{FVIRTKEY, VK_F1, 1}, "F1", "F1"},
    {{FVIRTKEY | FSHIFT, VK_F6, 1}, "Shift+F6", "Shift+F6"},
    // The arrow keeps its own name, not the number pad's.
    {{FVIRTKEY | FCONTROL, VK_DOWN, 1}, "Ctrl+Down", "Ctrl+Down"},
    {{FVIRTKEY, VK_DELETE, 1}, "Del", "Del"},
    // A key without a name leaves the prefixes alone and no shortcut.
    {{FVIRTKEY | FCONTROL, 0xFF, 1}, "Ctrl+", ""},
    // A character entry shows the character itself.
    {{FCONTROL, 'a', 1}, "Ctrl+a", "Ctrl+A"},
    {{0, '+', 1}, "+", "+"},
    // The Esc character adds nothing to the text.
    {{0, 27, 1}, "", "Esc"},
    {{FALT, 27, 1}, "Alt+", "Alt+Esc"},
};

TEST(AccelKeyText, TextAndKeyOfEachEntry)
{
    for (const TextCase& row : kTextCases) {
        SCOPED_TRACE(row.text);
        const CAccelKeyText text(&row.entry);
        EXPECT_EQ(text.GetText(), QString::fromLatin1(row.text));
        EXPECT_EQ(QKeySequence(text.GetKeyCombination()).toString(QKeySequence::PortableText),
                  QString::fromLatin1(row.keys));
    }
}

TEST(AccelKeyText, NoEntryGivesNothing)
{
    const CAccelKeyText text;
    EXPECT_TRUE(text.GetText().isEmpty());
    EXPECT_TRUE(QKeySequence(text.GetKeyCombination()).isEmpty());
}

TEST(AccelKeyText, MenuItemGetsTheShortcutAfterATab)
{
    CMenuXP menu;
    const ACCEL open{FVIRTKEY | FCONTROL, 'O', 2};
    const ACCEL esc{0, 27, 3};
    auto* withKey = new CMenuXPTextItemData(2, QStringLiteral("&Open"));
    auto* emptyKey = new CMenuXPTextItemData(3, QStringLiteral("&Close"));
    auto* noKey = new CMenuXPTextItemData(4, QStringLiteral("&Save"));
    menu.AppendItem(CMenuXP::MF_ENABLED, withKey, &open);
    menu.AppendItem(CMenuXP::MF_ENABLED, emptyKey, &esc);
    menu.AppendItem(CMenuXP::MF_ENABLED, noKey);
    EXPECT_EQ(withKey->m_strText, QStringLiteral("&Open\tCtrl+O"));
    EXPECT_EQ(withKey->text(), withKey->m_strText);
    EXPECT_EQ(emptyKey->m_strText, QStringLiteral("&Close"));
    EXPECT_EQ(noKey->m_strText, QStringLiteral("&Save"));
    // The mnemonic still reads the label before the tab.
    EXPECT_EQ(CMenuXP::HandleMenuChar(QChar('o'), menu), (CMenuXP::MNC_EXECUTE << 16) | 0u);
}

}  // namespace
