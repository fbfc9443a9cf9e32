/*
 * Checks the lookup of image formats by file extension, in the editor's numbering and the
 * viewer's, the conversion between the two, and the detection by content. Both lookups report
 * success by their return value and the code through a pointer, and the tests pin down when that
 * pointer is written.
 */
#include <string>

#include <gtest/gtest.h>

#include "imagekit/ImageFormat.h"

namespace {

struct ExtensionCase {
    const char* path;
    bool known;
    int editor;
    int viewer;
};

TEST(ImageFormatTest, ExtensionsMapInBothNumberings)
{
    // Case is ignored and only the last extension counts, as in photo.2003.jpeg.
    const ExtensionCase cases[] = {
        {"a.JPG", true, 3, 2},          {"b.tiff", true, 6, 5},     {"x.Dib", true, 1, 0},
        {"y.bmp", true, 1, 0},          {"z.gif", true, 2, 1},      {"p.png", true, 4, 3},
        {"i.ICO", true, 5, 4},          {"t.tif", true, 6, 5},      {"t.tga", true, 7, 6},
        {"p.pcx", true, 8, 7},          {"m.wmf", true, 10, 9},     {"e.EMF", true, 99, 99},
        {"photo.2003.jpeg", true, 3, 2}, {"c.psd", false, -1, -1},  {"d.jp2", false, -1, -1},
    };
    for (const ExtensionCase& c : cases) {
        // The start value matches no code, so an unknown extension is seen to write -1 rather than
        // leave the variable alone.
        int editor = 1234, viewer = 1234;
        EXPECT_EQ(ImageFormatFromExtension(c.path, &editor), c.known) << c.path;
        EXPECT_EQ(editor, c.editor) << c.path;
        EXPECT_EQ(ViewerImageFormatFromExtension(c.path, &viewer), c.known) << c.path;
        EXPECT_EQ(viewer, c.viewer) << c.path;
    }
}

// A trailing dot with nothing after it counts as no extension.
TEST(ImageFormatTest, NoExtensionLeavesTheFormatAlone)
{
    for (const char* path : {"README", "folder/file.", ""}) {
        int format = 42;
        EXPECT_FALSE(ImageFormatFromExtension(path, &format)) << path;
        EXPECT_EQ(format, 42) << path;
        EXPECT_FALSE(ViewerImageFormatFromExtension(path, &format)) << path;
        EXPECT_EQ(format, 42) << path;
    }
}

TEST(ImageFormatTest, NumberingsConvertBothWays)
{
    // 8 is left out because it has no editor counterpart and converts to -1, so it could not come
    // back.
    for (int viewer : {0, 1, 2, 3, 4, 5, 6, 7, 9, 99})
        EXPECT_EQ(ViewerFormatFromEditorFormat(EditorFormatFromViewerFormat(viewer)), viewer);
    EXPECT_EQ(EditorFormatFromViewerFormat(9), IMGFMT_WMF);
    EXPECT_EQ(EditorFormatFromViewerFormat(8), -1);
    EXPECT_EQ(ViewerFormatFromEditorFormat(IMGFMT_JP2), -1);
}

TEST(ImageFormatTest, DetectionIgnoresGarbage)
{
    // Plain text matches no signature, and a null pointer with length zero must be accepted too.
    const uint8_t garbage[] = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_EQ(DetectImageFormat(garbage, sizeof garbage), IMGFMT_UNKNOWN);
    EXPECT_EQ(DetectImageFormat(nullptr, 0), IMGFMT_UNKNOWN);
}

} // namespace
