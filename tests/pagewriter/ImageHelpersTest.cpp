// Thumbnails, conversion, shown sizes and title pictures of the exports.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "OrientedJpeg.h"
#include "imagekit/KitImage.h"
#include "model/ExportFiles.h"
#include "model/EnvSetting.h"
#include "model/ExportPictureWork.h"
#include "model/HtmlPageWriter.h"
#include "model/ImageHelpers.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"

namespace fs = std::filesystem;

namespace {

void WritePicture(const std::string& path, int format, int width, int height)
{
    fs::create_directories(fs::path(path).parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    ASSERT_TRUE(KitImage(image).Save(path, format)) << path;
}

// A minimal enhanced metafile: the header with its frame in 0.01 mm, then the end record.
void WriteEmf(const std::string& path, int frameWidth, int frameHeight)
{
    std::string bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    u32(1);  // header record
    u32(88);
    for (uint32_t v : {0u, 0u, 95u, 47u})
        u32(v);  // bounds
    for (uint32_t v : {0u, 0u, uint32_t(frameWidth), uint32_t(frameHeight)})
        u32(v);  // frame
    u32(0x464D4520);  // " EMF"
    u32(0x10000);
    u32(88 + 20);  // file size
    u32(2);        // records
    u32(1);        // handles, reserved
    u32(0);
    u32(0);
    u32(0);
    for (uint32_t v : {1024u, 768u, 320u, 240u})
        u32(v);
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u})
        u32(v);  // end record
    WriteBytes(path, bytes);
}

// Width and height of a picture file, or 0 by 0.
PictureSize SizeOf(const std::string& path)
{
    KitImage image;
    if (!image.Load(path))
        return {};
    return {image.GetWidth(), image.GetHeight()};
}

void MakeSparseFile(const std::string& path, qint64 size)
{
    fs::create_directories(fs::path(path).parent_path());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

class ImageHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theEnvSetting.Reset();
        g_nThumbnailCounter = 0;
        root = tmp.path().toStdString();
        src = root + "/Pics";
        site = root + "/My Web"; // capitals and a blank: the folder must be kept as it is
        for (const char* sub : {"image", "thumbnail"})
            fs::create_directories(site + "/files/" + sub);
        writer.SetSiteFolder(site);
    }
    void TearDown() override { theEnvSetting.Reset(); }

    // Picture links as the web export takes them: each named and queued in the first walk, its
    // results taken in the second. Failed writes are counted in log.
    std::vector<WebPictureResult> ExportPictures(const std::vector<std::string>& urls)
    {
        ExportPictureWork work(&writer, 2);
        for (const std::string& url : urls) {
            work.BeginPicture(url, site);
            writer.ResolveExportUrl(url);
            work.EndPicture();
        }
        work.StartWritingWalk();
        std::vector<WebPictureResult> results;
        for (std::size_t i = 0; i < urls.size(); ++i)
            results.push_back(work.TakePicture());
        work.Finish(&log);
        return results;
    }
    WebPictureResult ExportPicture(const std::string& url) { return ExportPictures({url}).front(); }

    QTemporaryDir tmp;
    std::string root, src, site;
    CWebsiteProperty props;
    CLayoutProperty layout;
    CHtmlPageWriter writer{props, layout};
    ExportWriteLog log;
};

TEST_F(ImageHelpersTest, Thumbnails)
{
    WritePicture(src + "/Beach.PNG", IMGFMT_PNG, 600, 400);
    WritePicture(src + "/Tall.bmp", IMGFMT_BMP, 400, 600);
    WritePicture(src + "/Dog.GIF", IMGFMT_GIF, 100, 80);
    WritePicture(src + "/Small.BMP", IMGFMT_BMP, 100, 80);
    WritePicture(src + "/photo.2003.jpg", IMGFMT_JPG, 120, 90);
    WritePicture(src + "/Square.tif", IMGFMT_TIF, 300, 300);
    WritePicture(src + "/Wide.png", IMGFMT_PNG, 3000, 10);

    struct Case {
        std::string source;
        std::string link;
        std::string file;    // below files/thumbnail
        PictureSize pixels;  // of the thumbnail file; 0 by 0 for a byte copy
    };
    const Case cases[] = {
        {"Beach.PNG", "./files/thumbnail/thumbnail0.jpg", "thumbnail0.jpg", {150, 100}},
        {"Tall.bmp", "./files/thumbnail/thumbnail1.jpg", "thumbnail1.jpg", {100, 150}},
        // Small GIF and JPEG pictures are copied; the page names them with a capital T and the
        // file carries exactly that name.
        {"Dog.GIF", "./files/thumbnail/Thumbnail2.gif", "Thumbnail2.gif", {0, 0}},
        {"Small.BMP", "./files/thumbnail/thumbnail3.jpg", "thumbnail3.jpg", {100, 80}},
        {"photo.2003.jpg", "./files/thumbnail/Thumbnail4.2003.jpg", "Thumbnail4.2003.jpg", {0, 0}},
        {"Square.tif", "./files/thumbnail/thumbnail5.jpg", "thumbnail5.jpg", {150, 150}},
        {"Wide.png", "./files/thumbnail/thumbnail6.jpg", "thumbnail6.jpg", {150, 1}},
    };
    std::vector<std::string> urls;
    for (const Case& c : cases)
        urls.push_back(src + "/" + c.source);
    const std::vector<WebPictureResult> results = ExportPictures(urls);
    EXPECT_EQ(g_nThumbnailCounter, 7);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_TRUE(results[i].thumbnailMade) << c.source;
        EXPECT_EQ(results[i].thumbnailLink, c.link);
        const std::string file = site + "/files/thumbnail/" + c.file;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        if (c.pixels == PictureSize{0, 0})
            EXPECT_EQ(ReadBytes(file), ReadBytes(urls[i]));
        else
            EXPECT_EQ(SizeOf(file), c.pixels) << c.source;
    }
    EXPECT_EQ(log.Failures(), 0);
    // Only the generated names are lower-cased: nothing landed in a lower-cased export folder.
    EXPECT_FALSE(fs::exists(root + "/my web"));
}

// A phone photo stored sideways gives an upright thumbnail, and the size the page shows it at is
// the upright picture's; a small one is copied as it is, its tag with it for the browser.
TEST_F(ImageHelpersTest, TurnedPhotosGiveUprightThumbnailsAndShownSizes)
{
    theEnvSetting.m_nExportMaxX = 800;
    theEnvSetting.m_nExportMaxY = 600;
    WriteBytes(src + "/phone.jpg", OrientedJpeg(UprightBlocks(300, 200), 6).toStdString());
    WriteBytes(src + "/small.jpg", OrientedJpeg(UprightBlocks(96, 64), 6).toStdString());
    WriteBytes(src + "/tall.jpg", OrientedJpeg(UprightBlocks(1200, 600), 8).toStdString());
    ExportPictureWork work(&writer, 2);
    for (const char* name : {"phone.jpg", "small.jpg", "tall.jpg"}) {
        work.BeginPicture(src + "/" + name, site);
        work.EndPicture();
    }
    work.StartWritingWalk();
    const WebPictureResult phone = work.TakePicture(), small = work.TakePicture(), tall = work.TakePicture();
    work.Finish();

    ASSERT_EQ(phone.thumbnailLink, "./files/thumbnail/thumbnail0.jpg");
    QImage thumbnail;
    ASSERT_TRUE(thumbnail.load(QString::fromStdString(site + "/files/thumbnail/thumbnail0.jpg")));
    EXPECT_EQ(thumbnail.size(), QSize(150, 100));
    EXPECT_EQ(WrongBlocks(thumbnail, QSize(300, 200), QPoint(), 0.5), "");
    EXPECT_EQ(phone.shownSize, (PictureSize{300, 200}));

    EXPECT_EQ(small.thumbnailLink, "./files/thumbnail/Thumbnail1.jpg");
    EXPECT_EQ(ReadBytes(site + "/files/thumbnail/Thumbnail1.jpg"), ReadBytes(src + "/small.jpg"));
    EXPECT_EQ(small.shownSize, (PictureSize{96, 64}));

    EXPECT_EQ(tall.shownSize, (PictureSize{800, 400})); // sideways it would be 300 x 600
}

// A current camera's photo: its file holds more than 10 MB, much of it in APP segments (maker
// notes, previews), which the decoder skips. The file's length bars neither its thumbnail nor
// the size the page shows it at.
TEST_F(ImageHelpersTest, LargeCameraFilesGetThumbnailsAndShownSizes)
{
    theEnvSetting.m_nExportMaxX = 800;
    theEnvSetting.m_nExportMaxY = 600;
    WritePicture(src + "/plain.jpg", IMGFMT_JPG, 1600, 1200);
    const std::string plain = ReadBytes(src + "/plain.jpg");
    std::string camera = plain.substr(0, 2); // SOI
    const std::string app2 = "\xFF\xE2\xFF\xFF" + std::string(0xFFFF - 2, 'x');
    while (camera.size() + plain.size() < 10500000)
        camera += app2;
    camera += plain.substr(2);
    WriteBytes(src + "/Camera.jpg", camera);
    ASSERT_GT(fs::file_size(src + "/Camera.jpg"), 10240000u);

    const WebPictureResult result = ExportPicture(src + "/Camera.jpg");
    EXPECT_TRUE(result.thumbnailMade);
    EXPECT_EQ(result.thumbnailLink, "./files/thumbnail/thumbnail0.jpg");
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail0.jpg"), (PictureSize{150, 112}));
    EXPECT_EQ(result.shownSize, (PictureSize{800, 600}));
    EXPECT_EQ(log.Failures(), 0);
}

TEST_F(ImageHelpersTest, ThumbnailBoundsAsTheyWereAlwaysApplied)
{
    // The width bound decides "small" and scales the width of tall pictures.
    theEnvSetting.m_nThumbMaxX = 200;
    theEnvSetting.m_nThumbMaxY = 100;
    WritePicture(src + "/Tall.png", IMGFMT_PNG, 400, 800);
    WritePicture(src + "/Mid.png", IMGFMT_PNG, 150, 150);
    for (const WebPictureResult& result : ExportPictures({src + "/Tall.png", src + "/Mid.png"}))
        ASSERT_TRUE(result.thumbnailMade);
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail0.jpg"), (PictureSize{100, 100}));
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail1.jpg"), (PictureSize{150, 150}));

    // Bounds below 1 count as 1.
    theEnvSetting.m_nThumbMaxX = 0;
    theEnvSetting.m_nThumbMaxY = -5;
    ASSERT_TRUE(ExportPicture(src + "/Mid.png").thumbnailMade);
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail2.jpg"), (PictureSize{1, 1}));
}

TEST_F(ImageHelpersTest, ThumbnailFallsBackToThePicturesOwnAddress)
{
    MakeSparseFile(src + "/Huge.JPG", 12000000);
    WriteBytes(src + "/Broken.png", "not a picture");
    WriteBytes(src + "/notes.xyz", "text");
    WriteBytes(site + "/pics/A.jpg", "not a picture either");
    WritePicture(src + "/Fake.jpg", IMGFMT_PNG, 60, 60); // a PNG named .jpg is no JPEG
    // Pipes named like pictures must not block the export.
    ASSERT_EQ(::mkfifo((src + "/Pipe.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((src + "/Pipe.ico").c_str(), 0600), 0);

    struct Case {
        std::string source;
        std::string link;
    };
    const Case cases[] = {
        {src + "/Huge.JPG", "./files/image/huge.jpg"},
        // The address the export gives the picture itself: converted pictures are "_png.jpg".
        {src + "/Broken.png", "./files/image/broken_png.jpg"},
        {site + "/pics/A.jpg", "pics/A.jpg"},
        {src + "/Fake.jpg", "./files/image/fake.jpg"},
        {src + "/Missing.gif", "./files/image/missing.gif"},
        {src + "/Pipe.jpg", "./files/image/pipe.jpg"},
        {src + "/Pipe.ico", "./files/image/pipe_ico.jpg"},
    };
    std::vector<std::string> urls;
    for (const Case& c : cases)
        urls.push_back(c.source);
    const std::vector<WebPictureResult> results = ExportPictures(urls);
    EXPECT_EQ(g_nThumbnailCounter, int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(results[i].thumbnailMade) << cases[i].source;
        EXPECT_EQ(results[i].thumbnailLink, cases[i].link);
    }
    EXPECT_TRUE(fs::is_empty(site + "/files/thumbnail"));
}

TEST_F(ImageHelpersTest, ThumbnailFallsBackWhenTheThumbnailCannotBeWritten)
{
    WritePicture(src + "/Beach.PNG", IMGFMT_PNG, 600, 400);
    fs::remove_all(site + "/files/thumbnail");
    const WebPictureResult result = ExportPicture(src + "/Beach.PNG");
    EXPECT_FALSE(result.thumbnailMade);
    EXPECT_EQ(result.thumbnailLink, "./files/image/beach_png.jpg");
    EXPECT_EQ(log.Failures(), 1);
}

// A thumbnail that failed is cleared away as it was written: through the export folder's own
// descriptors. The thumbnail folder swapped for a link takes neither the write nor the removal.
TEST_F(ImageHelpersTest, FailedThumbnailRemovesNothingThroughASwappedFolder)
{
    WritePicture(src + "/Logo.ico", IMGFMT_ICO, 32, 32);
    WritePicture(src + "/Beach.PNG", IMGFMT_PNG, 600, 400);
    const std::string outside = root + "/outside";
    WriteBytes(outside + "/thumbnail0.jpg", "the user's picture");
    WriteBytes(outside + "/thumbnail1.jpg", ""); // empty, as a failed save would leave one
    OutputFolderScope scope(site);
    fs::remove_all(site + "/files/thumbnail");
    fs::create_directory_symlink(outside, site + "/files/thumbnail");

    const std::vector<WebPictureResult> results = ExportPictures({src + "/Logo.ico", src + "/Beach.PNG"});
    EXPECT_FALSE(results[0].thumbnailMade);
    EXPECT_EQ(results[0].thumbnailLink, "./files/image/logo_ico.jpg");
    EXPECT_FALSE(results[1].thumbnailMade);
    EXPECT_EQ(results[1].thumbnailLink, "./files/image/beach_png.jpg");
    EXPECT_EQ(ReadBytes(outside + "/thumbnail0.jpg"), "the user's picture");
    EXPECT_TRUE(fs::exists(outside + "/thumbnail1.jpg"));
}

TEST_F(ImageHelpersTest, IconsAndMetafiles)
{
    WritePicture(src + "/Logo.ico", IMGFMT_ICO, 32, 32);
    WriteEmf(src + "/Chart.EMF", 2540, 1270);  // 1 by 0.5 inches

    // Their thumbnails keep the picture's own size; the picture goes in as a JPEG of it.
    theEnvSetting.m_nExportMaxX = 64;
    theEnvSetting.m_nExportMaxY = 64;
    const std::vector<WebPictureResult> results = ExportPictures({src + "/Logo.ico", src + "/Chart.EMF"});
    EXPECT_EQ(results[0].thumbnailLink, "./files/thumbnail/thumbnail0.jpg");
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail0.jpg"), (PictureSize{32, 32}));
    EXPECT_EQ(SizeOf(site + "/files/image/logo_ico.jpg"), (PictureSize{32, 32}));
    EXPECT_EQ(results[0].shownSize, (PictureSize{32, 32}));
    EXPECT_EQ(results[1].thumbnailLink, "./files/thumbnail/thumbnail1.jpg");
    EXPECT_EQ(SizeOf(site + "/files/thumbnail/thumbnail1.jpg"), (PictureSize{96, 48}));
    EXPECT_EQ(results[1].shownSize, (PictureSize{64, 32}));

    ConvertImageFile(src + "/Logo.ico", root + "/Icon.JPG", IMGFMT_ICO, IMGFMT_JPG);
    EXPECT_EQ(SizeOf(root + "/icon.jpg"), (PictureSize{32, 32}));

    // An icon that cannot be read gives no thumbnail, and its conversion writes nothing.
    WriteBytes(src + "/Bad.ico", "not an icon");
    const WebPictureResult bad = ExportPicture(src + "/Bad.ico");
    EXPECT_FALSE(bad.thumbnailMade);
    EXPECT_EQ(bad.thumbnailLink, "./files/image/bad_ico.jpg");
    EXPECT_FALSE(fs::exists(site + "/files/image/bad_ico.jpg"));
    ConvertImageFile(src + "/Bad.ico", root + "/bad.jpg", IMGFMT_ICO, IMGFMT_JPG);
    EXPECT_FALSE(fs::exists(root + "/bad.jpg"));
}

TEST_F(ImageHelpersTest, NeedsImageConversion)
{
    const struct {
        const char* path;
        bool needs;
        int format;
    } cases[] = {
        {"a.bmp", true, IMGFMT_BMP}, {"a.DIB", true, IMGFMT_BMP}, {"a.png", true, IMGFMT_PNG},
        {"a.ico", true, IMGFMT_ICO}, {"a.tif", true, IMGFMT_TIF}, {"a.TIFF", true, IMGFMT_TIF},
        {"a.tga", true, IMGFMT_TGA}, {"a.pcx", true, IMGFMT_PCX}, {"a.wmf", true, IMGFMT_WMF},
        {"a.emf", true, IMGFMT_EMF}, {"a.gif", false, IMGFMT_GIF}, {"a.JPG", false, IMGFMT_JPG},
        {"a.jpeg", false, IMGFMT_JPG}, {"a.psd", false, -1},
    };
    for (const auto& c : cases) {
        int format = 1234;
        EXPECT_EQ(NeedsImageConversion(c.path, &format), c.needs) << c.path;
        EXPECT_EQ(format, c.format) << c.path;
    }
    int untouched = 1234;
    EXPECT_FALSE(NeedsImageConversion("README", &untouched));
    EXPECT_EQ(untouched, 1234);
}

TEST_F(ImageHelpersTest, ConvertImageFile)
{
    const std::string dest = root + "/Dest Folder";
    fs::create_directories(dest);
    WritePicture(src + "/Photo.bmp", IMGFMT_BMP, 64, 48);
    ConvertImageFile(src + "/Photo.bmp", dest + "/Out.JPG", IMGFMT_BMP, IMGFMT_JPG);
    ASSERT_TRUE(fs::is_regular_file(dest + "/out.jpg"));
    KitImage converted;
    ASSERT_TRUE(converted.Load(dest + "/out.jpg", IMGFMT_JPG));
    EXPECT_EQ(converted.GetWidth(), 64);
    EXPECT_EQ(converted.GetHeight(), 48);

    WriteBytes(src + "/x.bmp", "garbage");
    ConvertImageFile(src + "/x.bmp", dest + "/Other.JPG", IMGFMT_BMP, IMGFMT_JPG);
    EXPECT_EQ(ReadBytes(dest + "/other.jpg"), "garbage");
    EXPECT_FALSE(fs::exists(dest + "/Other.JPG"));

    // Read, but wider or taller than JPEG can hold: handed over as it is too.
    for (const auto& [name, w, h] : {std::tuple{"Wide.png", 65501, 8}, std::tuple{"Tall.png", 8, 65501}}) {
        WritePicture(src + "/" + name, IMGFMT_PNG, w, h);
        EXPECT_TRUE(ConvertImageFile(src + "/" + name, dest + "/big.jpg", IMGFMT_PNG, IMGFMT_JPG).ok()) << name;
        EXPECT_EQ(ReadBytes(dest + "/big.jpg"), ReadBytes(src + "/" + name)) << name;
    }
}

TEST_F(ImageHelpersTest, ExportPictureSize)
{
    theEnvSetting.m_nExportMaxX = 800;
    theEnvSetting.m_nExportMaxY = 600;
    const struct {
        int w, h;
        PictureSize shown;
    } cases[] = {
        {1600, 1200, {800, 600}}, {2000, 1000, {800, 400}}, {500, 300, {500, 300}},
        {800, 300, {800, 300}},   {5000, 1, {800, 1}},
    };
    std::vector<std::string> urls;
    for (const auto& c : cases) {
        urls.push_back(src + "/p" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        WritePicture(urls.back(), IMGFMT_PNG, c.w, c.h);
    }
    // Files that cannot be read (one of them large): no size.
    MakeSparseFile(src + "/big.png", 5242880);
    WriteBytes(src + "/bad.png", "nope");
    urls.push_back(src + "/big.png");
    urls.push_back(src + "/bad.png");
    const std::vector<WebPictureResult> results = ExportPictures(urls);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(results[i].shownSize, cases[i].shown) << urls[i];
    EXPECT_EQ(results[std::size(cases)].shownSize, (PictureSize{0, 0}));
    EXPECT_EQ(results[std::size(cases) + 1].shownSize, (PictureSize{0, 0}));

    theEnvSetting.m_nExportMaxY = 0;  // a limit needs both sides
    EXPECT_EQ(ExportPicture(urls[0]).shownSize, (PictureSize{0, 0}));
}

TEST_F(ImageHelpersTest, TitlePictureHasTheExportSize)
{
    theEnvSetting.m_nExportMaxX = 1024;
    theEnvSetting.m_nExportMaxY = 768;
    const std::string out = root + "/Title.jpg";
    EXPECT_TRUE(RenderTextImage("Holiday", "Two weeks\r\nby the sea", out).ok());
    KitImage picture;
    ASSERT_TRUE(picture.Load(out, IMGFMT_JPG));
    EXPECT_EQ(picture.GetWidth(), 1024);
    EXPECT_EQ(picture.GetHeight(), 768);
    // A title picture that cannot be written is reported, so the export can count it; so is one
    // wider than JPEG can hold.
    EXPECT_TRUE(RenderTextImage("", "", root + "/missing/Title.jpg").writeFailed());
    theEnvSetting.m_nExportMaxX = 65501;
    theEnvSetting.m_nExportMaxY = 8;
    const OutputResult wide = RenderTextImage("Wide", "", root + "/Wide.jpg");
    EXPECT_TRUE(wide.writeFailed());
    EXPECT_EQ(wide.error, EFBIG);
    EXPECT_FALSE(fs::exists(root + "/Wide.jpg"));
}

// The photo album draws its title pictures on the workers: the same bytes as drawn here, text
// included, whichever worker draws them and however many draw at once.
TEST_F(ImageHelpersTest, TitlePicturesDrawnOnWorkersAreTheOnesDrawnHere)
{
    theEnvSetting.m_nExportMaxX = 320;
    theEnvSetting.m_nExportMaxY = 240;
    const std::vector<std::pair<std::string, std::string>> titles = {
        {"Holiday", "Two weeks\r\nby the sea"}, {"Day 1", ""}, {"", "Only words below"}, {"Zürich", "Ålesund"}};
    fs::create_directories(root + "/workers");
    {
        ExportPictureWork work(nullptr, 4);
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < titles.size(); ++i)
                work.RenderTitle(titles[i].first, titles[i].second,
                                 root + "/workers/" + std::to_string(round) + "_" + std::to_string(i) + ".jpg");
        work.Finish();
    }
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string here = root + "/here" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(RenderTextImage(titles[i].first, titles[i].second, here).ok());
        for (int round = 0; round < 3; ++round)
            EXPECT_TRUE(ReadBytes(root + "/workers/" + std::to_string(round) + "_" + std::to_string(i) + ".jpg") ==
                        ReadBytes(here))
                << "title " << i << ", round " << round;
    }
    // The text is there: the caption lights pixels of the black picture.
    QImage title(QString::fromStdString(root + "/workers/0_0.jpg"));
    ASSERT_FALSE(title.isNull());
    bool lit = false;
    for (int y = 0; y < title.height() && !lit; ++y)
        for (int x = 0; x < title.width() && !lit; ++x)
            lit = qGray(title.pixel(x, y)) > 128;
    EXPECT_TRUE(lit);
}

// Bounding box of the pixels that are not black; checks every lit pixel with `check`.
template <typename Check>
QRect LitArea(const QImage& image, Check check)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if ((p & 0xFFFFFF) == 0)
                continue;
            check(p);
            box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST_F(ImageHelpersTest, TextLandsInItsRectangleInItsColour)
{
    const int w = 1024, h = 768;
    const QRect captionRect(0, h / 8, w, 3 * h / 8 - h / 8);
    const QRect descRect(w / 8, 7 * h / 16, 7 * w / 8 - w / 8, h - 7 * h / 16);

    QImage caption(w, h, QImage::Format_RGB32);
    caption.fill(Qt::black);
    {
        QPainter painter(&caption);
        DrawTextInRect(painter, "A caption that is long enough to wrap onto a second line of the title picture, and then some more",
                       "Times New Roman", 24, captionRect, true, true);
    }
    bool brightest = false;
    const QRect captionBox = LitArea(caption, [&](QRgb p) {
        // (0, 255, 128), faded toward black at the glyph edges.
        EXPECT_EQ(qRed(p), 0);
        EXPECT_NEAR(qBlue(p) * 2, qGreen(p), 3);
        brightest = brightest || (qGreen(p) == 255 && qBlue(p) == 128);
    });
    EXPECT_TRUE(brightest);
    ASSERT_FALSE(captionBox.isEmpty());
    EXPECT_TRUE(captionRect.contains(captionBox)) << captionBox.x() << "," << captionBox.y();
    EXPECT_GT(captionBox.height(), 45); // wrapped onto a second line of 32-pixel text
    EXPECT_NEAR(captionBox.center().x(), w / 2, 40); // centred

    QImage description(w, h, QImage::Format_RGB32);
    description.fill(Qt::black);
    {
        QPainter painter(&description);
        DrawTextInRect(painter, "Short", "Times New Roman", 14, descRect, false, false);
    }
    const QRect shortBox = LitArea(description, [](QRgb p) {
        EXPECT_EQ(qRed(p), 0);
        EXPECT_EQ(qBlue(p), 0);
    });
    ASSERT_FALSE(shortBox.isEmpty());
    EXPECT_TRUE(descRect.contains(shortBox));
    EXPECT_NEAR(shortBox.center().x(), w / 2, 20); // fits on one line: centred
    EXPECT_LT(shortBox.top() - descRect.top(), 10); // top-aligned

    description.fill(Qt::black);
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "words ";
    {
        QPainter painter(&description);
        DrawTextInRect(painter, longText, "Times New Roman", 14, descRect, false, false);
    }
    const QRect longBox = LitArea(description, [](QRgb) {});
    ASSERT_FALSE(longBox.isEmpty());
    EXPECT_TRUE(descRect.contains(longBox));
    EXPECT_LT(longBox.left() - descRect.left(), 5); // too wide for one line: left-aligned
}

}  // namespace

namespace {

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string PngChunk(const std::string& type, const std::string& data)
{
    return BigEndian32(uint32_t(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// Pictures that are tiny on disk but whose headers promise more pixels than the kit's limit: the
// kit refuses them from the header (OverLimit), before anything is decoded. The export gives no
// thumbnail and writes no copy: the conversion is a failed write, and the export names the picture.
TEST_F(ImageHelpersTest, PictureOverTheKitLimitIsRefusedFromItsHeader)
{
    // PNG: IHDR of 20000 by 20000 (8-bit RGB) and 60 KB of data, as much as deflate could
    // blow up to that size.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            PngChunk("IHDR", BigEndian32(20000) + BigEndian32(20000) + std::string("\x08\x02\0\0\0", 5)) +
                            PngChunk("IDAT", "\x78\x9c" + std::string(60000, '\0')) + PngChunk("IEND", "");
    WriteBytes(src + "/Bomb.png", png);
    // JPEG: a real 16 by 16 picture whose frame header is changed to 60000 by 60000.
    WritePicture(src + "/plain.jpg", IMGFMT_JPG, 16, 16);
    std::string jpeg = ReadBytes(src + "/plain.jpg");
    const std::size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg.replace(sof + 5, 4, std::string("\xEA\x60\xEA\x60", 4));
    WriteBytes(src + "/Bomb.jpg", jpeg);

    struct Case {
        std::string name;
        int format;
        std::string ownLink; // the picture's own address: no thumbnail
    };
    for (const Case& c : {Case{"Bomb.png", IMGFMT_PNG, "./files/image/bomb_png.jpg"},
                          Case{"Bomb.jpg", IMGFMT_JPG, "./files/image/bomb.jpg"}}) {
        const std::string& name = c.name;
        const int format = c.format;
        SCOPED_TRACE(name);
        const std::string path = src + "/" + name;
        KitImage picture;
        EXPECT_FALSE(picture.Load(path, format));
        EXPECT_EQ(picture.GetLastError(), KitError::OverLimit);

        EXPECT_EQ(ExportPicture(path).thumbnailLink, c.ownLink);
        // Each road that refuses it (the web export's conversion, Convert Images, the photo
        // album) writes nothing and names the picture itself, not the file it was to become.
        for (const OutputResult& refused :
             {ConvertImageFile(path, site + "/files/image/out.jpg", format, IMGFMT_JPG),
              ConvertPictureFile(path, root + "/out.bmp", format, IMGFMT_BMP),
              ShrinkAlbumPicture(path, root + "/album.jpg", 320, 240)}) {
            EXPECT_TRUE(refused.writeFailed());
            EXPECT_EQ(refused.sourceOverLimit, path);
        }
        EXPECT_FALSE(fs::exists(site + "/files/image/out.jpg"));
        EXPECT_FALSE(fs::exists(root + "/out.bmp"));
        EXPECT_FALSE(fs::exists(root + "/album.jpg"));
        // The same through the export's picture work, where the conversion shares the decode:
        // still a file not written, reported as the picture over the limit.
        ExportWriteLog log;
        {
            ExportPictureWork work(&writer, 2);
            work.BeginPicture(path, site);
            work.Place({path, site + "/files/image/work.jpg", format, IMGFMT_JPG});
            work.EndPicture();
            work.Finish(&log);
        }
        EXPECT_EQ(log.Failures(), 1);
        EXPECT_EQ(log.Message(), "Not every file of the export could be written (1 failed). The first was " + path +
                                     ": the picture exceeds the size limit.");
        EXPECT_FALSE(fs::exists(site + "/files/image/work.jpg"));
    }
}

} // namespace
