// The photo-album export: numbering in pre-order with gaps, the folder layout, the size rule,
// and the refusals.
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "OrientedJpeg.h"
#include "OversizedPictures.h"
#include "PhotoAlbumSandbox.h"
#include "model/ExportFiles.h"
#include "model/ExportPictureWork.h"
#include "model/ImageHelpers.h"

namespace {

class PhotoAlbumExportTest : public PhotoAlbumSandbox {
protected:
    // One picture of the photo album, copied or shrunk on the export's picture work.
    static void ShrinkForAlbum(const std::string& source, const std::string& destination)
    {
        ExportPictureWork work;
        work.ShrinkForAlbum(source, destination);
        ExportWriteLog log;
        work.Finish(&log);
        EXPECT_EQ(log.Message(), "");
    }
};

TEST_F(PhotoAlbumExportTest, NumbersTitlesAndPicturesInPreOrderWithTheViewerBeside)
{
    const std::string a = MakePicture("a.JPG", 40, 30);
    const std::string b = MakePicture("b.png", 20, 10);
    AddLink(Root(), "A", a);
    AddLink(Root(), "Doc", MakeFile("notes.txt"));
    AddLink(Root(), "B", b);
    AddLink(Root(), "Web", "http://example.com/y.jpg");
    const TreeItemHandle child = AddFolder(Root(), "Child");
    const std::string c = MakePicture("c.bmp", 8, 8);
    AddLink(child, "C", c);
    AddFolder(child, "Empty");
    const TreeItemHandle second = AddFolder(Root(), "Second");
    AddLink(second, "Again", a);

    // Typed without a trailing separator.
    const std::string out = root + "/Album";
    std::string chosen;
    ASSERT_TRUE(ExportAlbumTo(out, &chosen));
    EXPECT_EQ(chosen, out + "/");
    EXPECT_EQ(album->m_strExportFolder, out);
    EXPECT_FALSE(album->m_bAlbumOutdated);
    EXPECT_EQ(theWebsiteProperty.m_general.m_szLocation.str(), out);

    // The document takes no number; the web address takes one and leaves a gap.
    const std::set<std::string> expected = {
        std::string(kViewerProgramName), "autorun.inf", "lang/lumeno.sch", "lang/lumeno.tch",
        "image/00000000.jpg", "image/00000001.JPG", "image/00000002.png", "image/00000004.jpg",
        "image/00000005.bmp", "image/00000006.jpg", "image/00000007.jpg", "image/00000008.JPG"};
    EXPECT_EQ(FilesBelow(out), expected);
    EXPECT_EQ(ReadFile(out + "/image/00000001.JPG"), ReadFile(a));
    EXPECT_EQ(ReadFile(out + "/image/00000002.png"), ReadFile(b));
    EXPECT_EQ(ReadFile(out + "/image/00000005.bmp"), ReadFile(c));
    EXPECT_EQ(ReadFile(out + "/lang/lumeno.tch"), ReadFile(program + "/lang/lumeno.tch"));
    EXPECT_EQ(ReadFile(out + "/autorun.inf"), "[autorun]\r\nopen=lumeno\r\nicon=lumeno,0\r\n");

    const std::string viewer = out + "/" + kViewerProgramName;
    EXPECT_EQ(ReadFile(viewer), ReadFile(program + "/" + kViewerProgramName));
    EXPECT_NE(fs::status(viewer).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(ui.waitCursorDepth(), 0);
}

TEST_F(PhotoAlbumExportTest, PicturesLargerThanTheLimitAreShrunkOthersCopied)
{
    struct Case {
        int limitX, limitY;
        int w, h;
        const char* name;
        int expectW, expectH; // 0: a byte copy
    };
    const Case cases[] = {
        {0, 0, 1600, 900, "nolimit.jpg", 0, 0},
        {800, 0, 1600, 900, "onebound.png", 0, 0},     // one bound alone is no limit
        {-800, -600, 1600, 900, "negative.png", 0, 0}, // a negative bound counts as unset
        {800, 600, 1600, 900, "wide.jpg", 800, 450},
        {800, 600, 700, 500, "smaller.png", 0, 0},
        {800, 600, 800, 600, "equal.bmp", 0, 0},
        {800, 600, 600, 1200, "tall.png", 300, 600},
        {800, 600, 4000, 2, "thin.png", 800, 1}, // never shrunk to nothing
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theEnvSetting.m_nExportMaxX = c.limitX;
        theEnvSetting.m_nExportMaxY = c.limitY;
        const std::string src = MakePicture(c.name, c.w, c.h);
        const std::string ext = fs::path(src).extension().string().substr(1);
        const std::string dest = root + "/out" + std::to_string(n++) + "." + ext;
        ShrinkForAlbum(src, dest);
        ASSERT_TRUE(fs::is_regular_file(dest));
        if (c.expectW == 0) {
            EXPECT_EQ(ReadFile(dest), ReadFile(src));
        } else {
            EXPECT_EQ(SizeOf(dest), std::make_pair(c.expectW, c.expectH));
            int format = 0;
            ImageFormatFromExtension(src, &format);
            KitImage back;
            EXPECT_TRUE(back.Load(dest, format)) << "saved in the source's format";
        }
    }
}

// A phone photo stored sideways is measured upright against the limit: shrunk, it comes out
// turned upright with no tag left to turn it again; when it fits, it is copied with its tag.
TEST_F(PhotoAlbumExportTest, TurnedPhotosAreShrunkUprightOrCopiedWithTheirTag)
{
    theEnvSetting.m_nExportMaxX = 320;
    theEnvSetting.m_nExportMaxY = 240;
    // 300 x 200 upright fits; stored 200 x 300 it would not.
    const QByteArray fits = OrientedJpeg(UprightBlocks(300, 200), 6);
    const QByteArray large = OrientedJpeg(UprightBlocks(640, 480), 8);
    const std::string a = MakeFile("fits.jpg", fits.toStdString());
    const std::string b = MakeFile("large.jpg", large.toStdString());
    ShrinkForAlbum(a, root + "/a.jpg");
    ShrinkForAlbum(b, root + "/b.jpg");
    EXPECT_EQ(ReadFile(root + "/a.jpg"), ReadFile(a));
    const std::string shrunk = ReadFile(root + "/b.jpg");
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(QByteArray::fromStdString(shrunk)));
    EXPECT_EQ(picture.size(), QSize(320, 240));
    EXPECT_EQ(WrongBlocks(picture, QSize(640, 480), QPoint(), 0.5), "");
    EXPECT_EQ(shrunk.find("Exif"), std::string::npos);
}

// A picture over the kit's limits is neither shrunk nor copied: its copy is a failed write.
TEST_F(PhotoAlbumExportTest, PictureOverTheLimitsIsNotWritten)
{
    theEnvSetting.m_nExportMaxX = 320;
    theEnvSetting.m_nExportMaxY = 240;
    const std::string huge = MakeFile("huge.jpg", JpegClaiming(20000, 13000).toStdString());
    const OutputResult written = ShrinkAlbumPicture(huge, root + "/huge.jpg", 320, 240);
    EXPECT_TRUE(written.writeFailed());
    EXPECT_EQ(written.error, EFBIG);
    EXPECT_FALSE(fs::exists(root + "/huge.jpg"));
}

TEST_F(PhotoAlbumExportTest, UnreadablePictureIsCopiedAndTitlesTakeTheLimit)
{
    theEnvSetting.m_nExportMaxX = 320;
    theEnvSetting.m_nExportMaxY = 200;
    const std::string broken = MakeFile("broken.jpg", "not a jpeg at all");
    AddLink(Root(), "Broken", broken);
    AddLink(Root(), "Gone", source + "/missing.png");
    AddLink(Root(), "Big", MakePicture("big.png", 640, 200));
    fs::create_symlink("/proc/self/environ", source + "/environ.jpg");
    AddLink(Root(), "System", source + "/environ.jpg");
    FolderOf(Root()).m_strDesc = "A description";
    const std::string out = root + "/Out";
    ASSERT_TRUE(ExportAlbumTo(out));
    EXPECT_EQ(ReadFile(out + "/image/00000001.jpg"), ReadFile(broken));
    EXPECT_FALSE(fs::exists(out + "/image/00000002.png")); // a missing file leaves a gap
    EXPECT_EQ(SizeOf(out + "/image/00000003.png"), std::make_pair(320, 100));
    EXPECT_EQ(SizeOf(out + "/image/00000000.jpg"), std::make_pair(320, 200));
    EXPECT_FALSE(fs::exists(out + "/image/00000004.jpg")); // a file of the system is never read
    // The missing picture and the system file are told at the end; the broken one went over.
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not every file that the album links could be found or read (2 left out). The first "
                             "was " + source + "/missing.png: " + DescribeOutputError(ENOENT) + ".");
    EXPECT_FALSE(album->m_bAlbumOutdated);
}

// A received photo album exported again into its own folder, its pictures linked in another
// order: no number takes the name of a linked picture, so none is written over before it is read.
TEST_F(PhotoAlbumExportTest, PicturesLinkedFromTheImageFolderAreNeverWrittenOver)
{
    const std::string out = root + "/E";
    fs::create_directories(out + "/image");
    const std::string red = MakePicture("red.jpg", 40, 30, QColor(255, 0, 0));
    const std::string blue = MakePicture("blue.jpg", 40, 30, QColor(0, 0, 255));
    fs::rename(red, out + "/image/00000001.jpg");
    fs::rename(blue, out + "/image/00000002.jpg");
    const std::string redBytes = ReadFile(out + "/image/00000001.jpg");
    const std::string blueBytes = ReadFile(out + "/image/00000002.jpg");
    WriteFile(out + "/image/00000003.jpg", "left from an earlier export, not linked");
    AddLink(Root(), "Blue", out + "/image/00000002.jpg");
    AddLink(Root(), "Red", out + "/image/00000001.jpg");
    ui.answerMessageBox(IDOK); // the folder holds files

    ASSERT_TRUE(ExportAlbumTo(out));
    EXPECT_EQ(ReadFile(out + "/image/00000001.jpg"), redBytes);
    EXPECT_EQ(ReadFile(out + "/image/00000002.jpg"), blueBytes);
    EXPECT_EQ(ReadFile(out + "/image/00000003.jpg"), blueBytes);
    EXPECT_EQ(ReadFile(out + "/image/00000004.jpg"), redBytes);
    const std::set<std::string> images = {"image/00000000.jpg", "image/00000001.jpg", "image/00000002.jpg",
                                          "image/00000003.jpg", "image/00000004.jpg"};
    std::set<std::string> found;
    for (const std::string& file : FilesBelow(out))
        if (file.starts_with("image/"))
            found.insert(file);
    EXPECT_EQ(found, images);

    // A title takes no linked name either.
    FolderOf(Root()).m_links.clear();
    AddLink(Root(), "Old title", out + "/image/00000000.jpg");
    const std::string title = ReadFile(out + "/image/00000000.jpg");
    ui.answerMessageBox(IDOK);
    ASSERT_TRUE(ExportAlbumTo(out));
    EXPECT_EQ(ReadFile(out + "/image/00000000.jpg"), title);
    EXPECT_EQ(ReadFile(out + "/image/00000002.jpg"), title); // copied after the new title, number 1
}

// The album links files standing where the photo album writes its viewer, language and autorun
// files (a photo album made from an earlier one's folder). Nothing is written: the export names
// the file and asks for the folder again, and ends when that is declined.
TEST_F(PhotoAlbumExportTest, LinkedFileWhereTheAlbumWritesItsOwnRefusesTheFolder)
{
    for (const std::string& name : {std::string(kViewerProgramName), std::string("lang/lumeno.tch"),
                                    std::string("Lang/Lumeno.SCH"), std::string("autorun.inf")}) {
        SCOPED_TRACE(name);
        const std::string out = root + "/E" + std::to_string(name.size()) + name.substr(0, 1);
        fs::create_directories(fs::path(out + "/" + name).parent_path());
        WriteFile(out + "/" + name, "a document the album links");
        FolderOf(Root()).m_links.clear();
        AddLink(Root(), "Document", out + "/" + name);
        AddLink(Root(), "Picture", MakePicture("p.jpg", 40, 30));
        const std::set<std::string> before = FilesBelow(out);
        ui.clear();

        EXPECT_FALSE(ExportAlbumTo(out));
        EXPECT_EQ(ReadFile(out + "/" + name), "a document the album links");
        EXPECT_EQ(FilesBelow(out), before);
        EXPECT_FALSE(fs::exists(out + "/image"));
        const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The album links " + out + "/" + name +
                                     ", where the export writes a file of its own. Choose another folder.");
        EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ExportFolder).size(), 2u);
    }
}

// A picture of "image" that is a symbolic link to a picture elsewhere is a file at its place: no
// number takes its name, so it stays a link. One worker or eight, the export writes the same.
TEST_F(PhotoAlbumExportTest, LinkedSymbolicLinkInTheImageFolderStaysALink)
{
    const std::string blue = MakePicture("blue.jpg", 40, 30, QColor(0, 0, 255));
    const std::string red = MakePicture("red.jpg", 40, 30, QColor(255, 0, 0));
    std::map<std::string, std::string> first;
    for (const char* threads : {"1", "8"}) {
        SCOPED_TRACE(threads);
        const std::string out = root + "/E" + threads;
        const std::string link = out + "/image/00000001.jpg";
        fs::create_directories(out + "/image");
        fs::create_symlink(blue, link);
        FolderOf(Root()).m_links.clear();
        AddLink(Root(), "Red", red);
        AddLink(Root(), "Blue", link);
        ui.answerMessageBox(IDOK); // the folder holds files

        setenv("TESSAVO_THREADS", threads, 1);
        const bool exported = ExportAlbumTo(out);
        unsetenv("TESSAVO_THREADS");
        ASSERT_TRUE(exported);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), blue);
        EXPECT_EQ(ReadFile(out + "/image/00000002.jpg"), ReadFile(red));
        EXPECT_EQ(ReadFile(out + "/image/00000003.jpg"), ReadFile(blue));
        const std::map<std::string, std::string> files = FileContentsBelow(out);
        if (first.empty())
            first = files;
        else
            EXPECT_EQ(files, first);
    }
}

TEST_F(PhotoAlbumExportTest, RefusedFolderEndsTheExportAndKeepsTheFlag)
{
    AddLink(Root(), "A", MakePicture("a.jpg", 10, 10));

    ui.declineExportFolder();
    std::string folder;
    EXPECT_FALSE(album->ExportPhotoAlbum(folder));

    const std::string full = root + "/Full";
    fs::create_directories(full);
    WriteFile(full + "/keep.txt", "mine");
    ui.answerExportFolder(full);
    ui.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(album->ExportPhotoAlbum(folder));
    EXPECT_EQ(FilesBelow(full), std::set<std::string>{"keep.txt"});

    ui.answerExportFolder(root + "/no/such/folder");
    EXPECT_FALSE(album->ExportPhotoAlbum(folder));
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Cannot create directory: " + root + "/no/such/folder");

    EXPECT_TRUE(album->m_bAlbumOutdated);
    EXPECT_TRUE(album->m_strExportFolder.empty());
}

TEST_F(PhotoAlbumExportTest, MissingViewerStillExportsThePictures)
{
    fs::remove(program + "/" + kViewerProgramName);
    fs::remove_all(program + "/lang");
    AddLink(Root(), "A", MakePicture("a.jpg", 10, 10));
    const std::string out = root + "/Out";
    ASSERT_TRUE(ExportAlbumTo(out));
    EXPECT_EQ(FilesBelow(out), (std::set<std::string>{"autorun.inf", "image/00000000.jpg", "image/00000001.jpg"}));
    EXPECT_TRUE(fs::is_directory(out + "/lang"));
    EXPECT_FALSE(album->m_bAlbumOutdated);
}

} // namespace
