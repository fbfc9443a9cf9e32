/*
 * Checks that system colours follow the application palette and that conversion to and from the
 * 0x00BBGGRR form loses nothing. The palette belongs to the whole application, so the test swaps
 * in a changed copy and puts the old one back.
 */
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "platform/SystemColors.h"

TEST(SystemColors, ComeFromTheApplicationPalette)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0xAA, 0xBB, 0xCC));
    // Has to be taken before the changed palette is set.
    QPalette saved = QGuiApplication::palette();
    QGuiApplication::setPalette(palette);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x332211u);  // 0x00BBGGRR
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0xCCBBAAu);
    // An unknown index gives 0, which is also the value of black.
    EXPECT_EQ(GetSysColor(12345), 0u);
    QGuiApplication::setPalette(saved);

    EXPECT_EQ(ColorRefFromColor(ColorFromColorRef(0x00B44619)), 0x00B44619u);
    EXPECT_EQ(ColorFromColorRef(RGB(1, 2, 3)), QColor(1, 2, 3));
}
