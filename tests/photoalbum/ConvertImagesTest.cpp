// The Convert Images command: its enable rule, the names and formats it writes, what it skips,
// and when it asks for a refresh.
#include <cerrno>

#include "OversizedPictures.h"
#include "PhotoAlbumSandbox.h"
#include "model/ConvertImages.h"
#include "model/ExportFiles.h"
#include "resources/ResourceIds.h"

namespace {

using ConvertImagesTest = PhotoAlbumSandbox;

TEST(ConvertImagesEnabled, FollowsFocusAndSelectedRows)
{
    struct Case {
        const char* name;
        bool focus;
        std::vector<ConvertRow> rows;
        bool enabled;
    };
    const Case cases[] = {
        {"focus elsewhere", false, {{"/p/a.jpg", "JPEG Image"}}, false},
        {"nothing selected", true, {}, true},
        {"all pictures", true, {{"/p/a.jpg", "JPEG Image"}, {"/p/b.TIFF", "TIFF"}}, true},
        {"a folder named like a picture", true, {{"/p/a.jpg", "JPEG Image"}, {"/p/x.jpg", "folder"}}, false},
        {"a text file", true, {{"/p/a.jpg", "JPEG Image"}, {"/p/r.txt", "Text"}}, false},
        {"no extension", true, {{"/p/README", "File"}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertImagesEnabled(c.focus, c.rows), c.enabled) << c.name;
}

TEST_F(ConvertImagesTest, WritesEachTargetFormatUnderTheLowerCaseName)
{
    const std::string src = MakePicture("Photo.JPEG", 24, 16);
    const std::string out = root + "/Converted Pics/";
    fs::create_directories(out);
    struct Target {
        int format;
        const char* extension;
    };
    const Target targets[] = {{IMGFMT_BMP, "bmp"}, {IMGFMT_PNG, "png"}, {IMGFMT_TGA, "tga"},
                              {IMGFMT_PCX, "pcx"}, {IMGFMT_TIF, "tif"}};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.extension);
        EXPECT_EQ(ConvertImageFiles({src}, {out, t.extension, t.format}), 1);
        // The folder is used as chosen; only the file name is lower-cased.
        const std::string dest = out + "photo." + t.extension;
        KitImage back;
        ASSERT_TRUE(back.Load(dest, t.format));
        EXPECT_EQ(back.GetWidth(), 24);
        EXPECT_EQ(back.GetHeight(), 16);
    }
    EXPECT_EQ(ConvertedFileName(source + "/a.b.gif", {out, "tif", IMGFMT_TIF}), out + "a.b.tif");
}

TEST_F(ConvertImagesTest, SkipsSameFormatUnreadableAndNonPictureFiles)
{
    const std::string a = MakePicture("a.jpg", 10, 10);
    const std::string b = MakePicture("b.bmp", 10, 10);
    const std::string broken = MakeFile("x.bmp", "BM not really");
    const std::string text = MakeFile("r.txt", "text");
    // Wider than JPEG can hold: not converted, and, unlike in an export, not copied either.
    const std::string wide = MakePicture("wide.png", 65501, 8);
    const std::string out = root + "/Out/";
    fs::create_directories(out);
    const std::string before = ReadFile(a);
    EXPECT_EQ(ConvertImageFiles({a, b, broken, text, source + "/gone.png", wide}, {out, "jpg", IMGFMT_JPG}), 1);
    EXPECT_EQ(FilesBelow(out), std::set<std::string>{"b.jpg"});
    EXPECT_EQ(ReadFile(a), before);

    // Into the pictures' own folder: the JPEG is left alone there too.
    EXPECT_EQ(ConvertImageFiles({a, b}, {source + "/", "jpg", IMGFMT_JPG}), 1);
    EXPECT_EQ(ReadFile(a), before);
    EXPECT_TRUE(fs::is_regular_file(source + "/b.jpg"));
}

// A target that could not be written is noted, the first in list order named (a picture over the
// size limits by its own name); a picture that cannot be found or read is noted apart, with why.
TEST_F(ConvertImagesTest, TargetsNotWrittenAreNotedTheFirstInListOrderNamed)
{
    const std::string broken = MakeFile("broken.png", "not a png");
    const std::string huge = MakeFile("huge.jpg", JpegClaiming(20000, 13000).toStdString());
    const std::string fine = MakePicture("fine.png", 10, 10);
    const std::string blocked = MakePicture("blocked.png", 10, 10);
    const std::string out = root + "/Out/";
    fs::create_directories(out + "blocked.bmp"); // a folder stands where the picture would go
    ExportWriteLog failures;
    EXPECT_EQ(ConvertImageFiles({broken, huge, fine, blocked}, {out, "bmp", IMGFMT_BMP}, &failures), 1);
    EXPECT_EQ(failures.Failures(), 2);
    EXPECT_EQ(failures.Message(IDS_CONVERT_WRITE_FAILED, ""),
              "Not every converted picture could be written (2 failed). The first was " + huge +
                  ": the picture exceeds the size limit.");
    EXPECT_EQ(FilesBelow(out), std::set<std::string>{"fine.bmp"});
    EXPECT_EQ(failures.UnreadMessage(IDS_CONVERT_SOURCES_UNREAD, ""),
              "Not every picture could be read (1 not converted). The first was " + broken +
                  ": not a picture that can be read.");

    ExportWriteLog gone;
    EXPECT_EQ(ConvertImageFiles({source + "/gone.png", broken}, {out, "bmp", IMGFMT_BMP}, &gone), 0);
    EXPECT_EQ(gone.Failures(), 0);
    EXPECT_EQ(gone.UnreadMessage(IDS_CONVERT_SOURCES_UNREAD, ""),
              "Not every picture could be read (2 not converted). The first was " + source +
                  "/gone.png: " + DescribeOutputError(ENOENT) + ".");

    // Wider than JPEG can hold.
    ExportWriteLog wide;
    EXPECT_EQ(ConvertImageFiles({MakePicture("wide.png", 65501, 8)}, {out, "jpg", IMGFMT_JPG}, &wide), 0);
    EXPECT_EQ(wide.Failures(), 1);
    EXPECT_EQ(wide.Message(IDS_CONVERT_WRITE_FAILED, ""), "Not every converted picture could be written (1 failed). "
                                                          "The first was " + out + "wide.jpg: " +
                                                              DescribeOutputError(EFBIG) + ".");
}

// Pictures whose names differ only in case land on one name; the last in the list wins, as when
// they are converted one after the other, however many workers convert the others.
TEST_F(ConvertImagesTest, PicturesOnOneNameAreConvertedInListOrder)
{
    const std::string first = MakePicture("Pic.bmp", 12, 8, QColor(255, 0, 0));
    const std::string second = MakePicture("pic.BMP", 12, 8, QColor(0, 0, 255));
    std::vector<std::string> paths = {first, second};
    for (int i = 0; i < 6; ++i)
        paths.push_back(MakePicture("other" + std::to_string(i) + ".bmp", 12, 8));
    const std::string out = root + "/Out/";
    fs::create_directories(out);
    EXPECT_EQ(ConvertImageFiles(paths, {out, "png", IMGFMT_PNG}), 8);
    KitImage result;
    ASSERT_TRUE(result.Load(out + "pic.png"));
    EXPECT_EQ(QColor(result.GetImage().pixel(0, 0)), QColor(0, 0, 255));
}

TEST_F(ConvertImagesTest, CommandAsksOnceAndRefreshesOnlyForTheSourceFolder)
{
    const std::string a = MakePicture("a.png", 10, 10);
    const std::string b = MakePicture("b.png", 10, 10);
    int asked = 0;
    int refreshed = 0;
    std::string askedFolder;
    auto refresh = [&] { ++refreshed; };
    auto answer = [&](const std::string& folder, bool ok) {
        return [&, folder, ok](const std::string& sourceFolder, ConvertTarget& target) {
            ++asked;
            askedFolder = sourceFolder;
            target = {folder, "bmp", IMGFMT_BMP};
            return ok;
        };
    };

    EXPECT_EQ(RunConvertImages({a, b}, answer(source + "/", false), refresh), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFolder, source + "/");
    EXPECT_FALSE(fs::exists(source + "/a.bmp"));
    EXPECT_EQ(refreshed, 0);

    const std::string other = root + "/Other";
    fs::create_directories(other);
    EXPECT_EQ(RunConvertImages({a, b}, answer(other, true), refresh), 2);
    EXPECT_TRUE(fs::is_regular_file(other + "/b.bmp"));
    EXPECT_EQ(refreshed, 0);

    EXPECT_EQ(RunConvertImages({a, b}, answer(source + "/", true), refresh), 2);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(ui.waitCursorDepth(), 0);
    EXPECT_GE(ui.waitCursorCount(), 3);

    EXPECT_EQ(RunConvertImages({}, answer(other, true), refresh), 0);
    EXPECT_EQ(asked, 3);

    // A picture renamed since it was listed is told at the end.
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).empty());
    EXPECT_EQ(RunConvertImages({source + "/renamed.png", a}, answer(other, true), refresh), 1);
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not every picture could be read (1 not converted). The first was " + source +
                                 "/renamed.png: " + DescribeOutputError(ENOENT) + ".");
}

} // namespace
