// The message box as the programs show it: texts that hold a long path or name stay inside the
// box and the box on the screen.
#include <string>

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include "platform/QtUiServices.h"
#include "platform/WinConstants.h"

TEST(MessageBox, LongPathsAndNamesWrapInsideTheBox)
{
    std::string folders = "/home/user";
    for (int i = 0; i < 8; ++i)
        folders += "/holiday_pictures_of_the_year";
    const std::string cases[] = {
        "Not every file of the export could be written (2 failed). The first was " + folders + "/" +
            std::string(251, 'b') + "_bmp.jpg: File name too long.",
        "Cannot open " + std::string(400, 'x') + ".",
        "Cannot open " + std::string(41, 'x') + [] {
            std::string faces;
            for (int i = 0; i < 60; ++i)
                faces += "\xF0\x9F\x98\x80"; // outside the 16-bit plane: two UTF-16 units each
            return faces;
        }(),
        "Save changes?",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const auto box = BuildMessageBox(text, "Title", MB_OK | MB_ICONEXCLAMATION);
        box->show();
        const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        const int width = label->contentsRect().width();
        const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                                      label->text());
        EXPECT_LE(needed.width(), width);
        EXPECT_LE(label->geometry().right(), box->rect().right());
        // Only break points were added, and never inside a character.
        QString shown = label->text();
        EXPECT_TRUE(QStringView(shown).isValidUtf16());
        shown.remove(QChar(0x200B));
        EXPECT_EQ(shown.toStdString(), text);
    }
}
