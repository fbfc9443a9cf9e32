/*
 * Fetches an icon, a bitmap and a cursor by number from a test language module, then asks for a
 * number it lacks. The loaded module is shared by all these calls, so it is loaded first and freed
 * last.
 */
#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include "platform/Resources.h"

// Pictures come from the current module by number; a loaded module has no fall-back.
TEST(ResourcePictures, LoadByNumberFromTheModule)
{
    ASSERT_TRUE(LoadLanguageModule(std::string(TEST_LAN_FOLDER) + "/lang/0c04.lan"));
    QIcon icon = LoadResIcon(119);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    QPixmap bitmap = LoadResBitmap(182);
    EXPECT_EQ(bitmap.size(), QSize(8, 4));
    QCursor cursor = LoadResCursor(148);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));

    // A missing icon or bitmap comes back null, but a missing cursor comes back as the plain
    // arrow, so a null test cannot detect it.
    EXPECT_TRUE(LoadResIcon(9999).isNull());
    EXPECT_TRUE(LoadResBitmap(9999).isNull());
    EXPECT_EQ(LoadResCursor(9999).shape(), Qt::ArrowCursor);
    FreeLanguageModule();
}
