// Where ResolveExportUrl has the export put the files that pages name, and what address it gives
// them.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "imagekit/KitImage.h"
#include "model/ExportPictureWork.h"
#include "model/HtmlPageWriter.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/OutputFile.h"

namespace fs = std::filesystem;

namespace {

// Saves a plain one-colour picture in the given format, making missing parent folders first. The
// format argument decides the bytes, not the extension of the path. ASSERT_TRUE returns from this
// helper alone, so a failed save marks the test as failed but the calling test carries on.
void WritePicture(const std::string& path, int format, int width = 40, int height = 30)
{
    fs::create_directories(fs::path(path).parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    ASSERT_TRUE(KitImage(image).Save(path, format)) << path;
}

bool IsJpeg(const std::string& path)
{
    // A JPEG stream starts with the bytes FF D8. The casts matter where char is signed: there 0xFF
    // would be read as -1 and not equal 0xFF.
    const std::string bytes = ReadBytes(path);
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

// Sources and export folder lie side by side in one temporary folder, so what is below src counts
// as outside the export. The tests that set neither switch expect copying and conversion, so they
// rely on CWebsiteProperty starting with both on.
class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.path().toStdString();
        src = root + "/Pics";
        site = root + "/Web";
        for (const char* sub : {"image", "doc", "audio", "video", "zip", "others", "thumbnail"})
            fs::create_directories(site + "/files/" + sub);
        fs::create_directories(src);
        // Calling this again begins a new export: the names handed out and the unread files noted
        // so far are forgotten. Some tests do so halfway for that reason.
        writer.SetSiteFolder(site);
    }

    // The address of path, once the export's picture work has placed the file there.
    std::string Resolve(const std::string& path)
    {
        // The work object lives for one call and must exist before the address is asked for;
        // Finish comes before the return so that callers can read the placed file at once. The
        // writer outlives the call, so names given in one call still bind the next.
        ExportPictureWork work(&writer, 1);
        const std::string address = writer.ResolveExportUrl(path);
        work.Finish();
        return address;
    }

    // Every regular file below the export folder, relative to it.
    std::vector<std::string> ExportFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(site))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), site).generic_string());
        // Directory iteration has no fixed order; sorting lets tests compare the result with a
        // literal list, which must be written in byte order ("Map.bmp" before "map_bmp.jpg").
        std::sort(files.begin(), files.end());
        return files;
    }

    QTemporaryDir tmp;
    std::string root, src, site;
    CWebsiteProperty props;
    CLayoutProperty layout;
    // Declared after props and layout because it is built from them. Tests change props after this
    // point and expect the next Resolve to follow, so the writer has to see the live settings.
    CHtmlPageWriter writer{props, layout};
};

TEST_F(PlacementTest, KindsSwitchesAndNames)
{
    WritePicture(src + "/Beach.PNG", IMGFMT_PNG);
    WritePicture(src + "/Photo.JPG", IMGFMT_JPG);
    WritePicture(src + "/Pic.BMP", IMGFMT_BMP);
    WritePicture(src + "/a.b.bmp", IMGFMT_BMP);
    // "Été 50%.png" in UTF-8. It shows that lower-casing goes beyond ASCII, C3 89 becoming C3 A9,
    // and that the file on disk keeps the space and percent sign while the address has %20 and
    // %25.
    WritePicture(src + "/\xC3\x89t\xC3\xA9 50%.png", IMGFMT_PNG);
    // Each content holds the file's own name, so a copy taken from the wrong source would not
    // compare equal.
    for (const char* name : {"Report.PDF", "Song.mp3", "Clip.AVI", "Pack.ZIP", "notes.xyz", "README", "sp ace#1?.PDF"})
        WriteBytes(src + "/" + name, std::string("bytes of ") + name);

    struct Case {
        int copy, convert;
        std::string source;
        std::string address;
        std::string file;  // created below the export folder, "" for none
        enum { None, Jpeg, SameBytes } content;
    };
    // A placed name is lower-cased, and a converted one has its first dot turned into an
    // underscore and ".jpg" added: "Beach.PNG" gives "beach_png.jpg", "a.b.bmp" gives
    // "a_b.bmp.jpg". With copying off the name keeps its letter case and nothing is converted,
    // even with convert on. Web and mail addresses pass through, except that quotes and angle
    // brackets are percent-encoded.
    const Case cases[] = {
        {1, 1, src + "/Beach.PNG", "./files/image/beach_png.jpg", "files/image/beach_png.jpg", Case::Jpeg},
        {1, 1, src + "/Photo.JPG", "./files/image/photo.jpg", "files/image/photo.jpg", Case::SameBytes},
        {1, 1, src + "/a.b.bmp", "./files/image/a_b.bmp.jpg", "files/image/a_b.bmp.jpg", Case::Jpeg},
        {1, 0, src + "/Pic.BMP", "./files/image/pic.bmp", "files/image/pic.bmp", Case::SameBytes},
        {0, 1, src + "/Photo.JPG", "./files/image/Photo.JPG", "", Case::None},
        {0, 1, src + "/Beach.PNG", "./files/image/Beach.PNG", "", Case::None},
        {1, 1, src + "/Report.PDF", "./files/doc/report.pdf", "files/doc/report.pdf", Case::SameBytes},
        {0, 1, src + "/Report.PDF", "./files/doc/Report.PDF", "", Case::None},
        {1, 1, src + "/Song.mp3", "./files/audio/song.mp3", "files/audio/song.mp3", Case::SameBytes},
        {1, 1, src + "/Clip.AVI", "./files/video/clip.avi", "files/video/clip.avi", Case::SameBytes},
        {1, 1, src + "/Pack.ZIP", "./files/zip/pack.zip", "files/zip/pack.zip", Case::SameBytes},
        {1, 1, src + "/notes.xyz", "./files/others/notes.xyz", "files/others/notes.xyz", Case::SameBytes},
        {1, 1, src + "/README", "./files/others/readme", "files/others/readme", Case::SameBytes},
        {1, 1, src + "/sp ace#1?.PDF", "./files/doc/sp%20ace%231%3F.pdf", "files/doc/sp ace#1?.pdf", Case::SameBytes},
        {1, 1, src + "/\xC3\x89t\xC3\xA9 50%.png", "./files/image/%C3%A9t%C3%A9%2050%25_png.jpg",
         "files/image/\xC3\xA9t\xC3\xA9 50%_png.jpg", Case::Jpeg},
        {0, 1, src + "/a\"b<c>.PDF", "./files/doc/a%22b%3Cc%3E.PDF", "", Case::None},
        {1, 1, "http://host/page", "http://host/page", "", Case::None},
        {1, 1, "http://ex.com/\"onclick=\"alert(5)<b>", "http://ex.com/%22onclick=%22alert(5)%3Cb%3E", "", Case::None},
        {1, 1, "HTTP://host/a.jpg", "HTTP://host/a.jpg", "", Case::None},
        {1, 1, "mailto:ann@example.org", "mailto:ann@example.org", "", Case::None},
        {1, 1, "", "", "", Case::None},
    };
    for (const Case& c : cases) {
        // Rows share sources such as Photo.JPG and Report.PDF, so names from earlier rows are
        // dropped to keep each row independent of the order.
        writer.SetSiteFolder(site);
        fs::remove_all(site + "/files");
        // The folders must be back before the next row, since a file whose target folder is
        // missing is not placed.
        for (const char* sub : {"image", "doc", "audio", "video", "zip", "others"})
            fs::create_directories(site + "/files/" + sub);
        props.m_general.m_bCopyFilesAuto = c.copy;
        props.m_general.m_bConvertImages = c.convert;

        EXPECT_EQ(Resolve(c.source), c.address) << c.source;
        const std::vector<std::string> files = ExportFiles();
        if (c.file.empty()) {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(files.empty()) << c.source << " wrote " << files.front();
            continue;
        }
        // Comparing the whole list also catches a second, unexpected file. The assert stops the
        // test before the contents of a missing file are compared.
        ASSERT_EQ(files, std::vector<std::string>{c.file}) << c.source;
        if (c.content == Case::Jpeg)
            EXPECT_TRUE(IsJpeg(site + "/" + c.file)) << c.source;
        else
            EXPECT_EQ(ReadBytes(site + "/" + c.file), ReadBytes(c.source)) << c.source;
    }
}

TEST_F(PlacementTest, OldAlbumBackslashPathsGiveTheName)
{
    // No such file exists here, and a backslash is an ordinary character in a POSIX name, so the
    // writer itself has to cut at the last backslash. With copying off, "Photo.JPG" keeps its
    // capitals.
    props.m_general.m_bCopyFilesAuto = 0;
    EXPECT_EQ(Resolve("D:\\Pics\\Photo.JPG"), "./files/image/Photo.JPG");
}

TEST_F(PlacementTest, FilesInsideTheExportStayWhereTheyAre)
{
    WritePicture(site + "/extra/Map.gif", IMGFMT_GIF);
    WritePicture(site + "/extra/Map.bmp", IMGFMT_BMP);

    // A file already in the export gets its path relative to the export folder, without "./files/"
    // and with its letter case kept. A GIF needs no conversion, so nothing is written.
    EXPECT_EQ(Resolve(site + "/extra/Map.gif"), "extra/Map.gif");
    // A BMP is converted beside itself, not into files/image, and the original stays, as the
    // listing below shows.
    EXPECT_EQ(Resolve(site + "/extra/Map.bmp"), "extra/map_bmp.jpg");
    EXPECT_TRUE(IsJpeg(site + "/extra/map_bmp.jpg"));
    EXPECT_EQ(ExportFiles(), (std::vector<std::string>{"extra/Map.bmp", "extra/Map.gif", "extra/map_bmp.jpg"}));

    props.m_general.m_bConvertImages = 0;
    // The address follows the current switch, not the earlier answer for the same source, although
    // map_bmp.jpg is still on disk.
    EXPECT_EQ(Resolve(site + "/extra/Map.bmp"), "extra/Map.bmp");
}

TEST_F(PlacementTest, FolderLinkedFromInsideTheExportCountsAsOutside)
{
    // The disk decides: a picture reached through a link to a folder elsewhere is copied in,
    // never converted beside itself in that folder.
    WritePicture(root + "/elsewhere/Out.bmp", IMGFMT_BMP);
    fs::create_directory_symlink(root + "/elsewhere", site + "/evil");
    EXPECT_EQ(Resolve(site + "/evil/Out.bmp"), "./files/image/out_bmp.jpg");
    EXPECT_TRUE(IsJpeg(site + "/files/image/out_bmp.jpg"));
    // Only Out.bmp may be there; a conversion written through the link would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/elsewhere"), fs::directory_iterator()), 1);
}

TEST_F(PlacementTest, InsideMeansInsideByWholeFolderNames)
{
    // "Web2" merely starts with the export folder's name; "Web/../x" climbs out of it.
    WritePicture(root + "/Web2/x.bmp", IMGFMT_BMP);
    WritePicture(root + "/y.bmp", IMGFMT_BMP);

    EXPECT_EQ(Resolve(root + "/Web2/x.bmp"), "./files/image/x_bmp.jpg");
    // The text of this path begins with the export folder, yet it leads to root/y.bmp. A plain
    // prefix test would take it for an inside file and convert it beside itself, which the last
    // check rules out.
    EXPECT_EQ(Resolve(site + "/../y.bmp"), "./files/image/y_bmp.jpg");
    EXPECT_EQ(ExportFiles(), (std::vector<std::string>{"files/image/x_bmp.jpg", "files/image/y_bmp.jpg"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/Web2"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(root + "/y_bmp.jpg"));
}

TEST_F(PlacementTest, FailuresStillGiveTheAddress)
{
    // The address follows the copying rules, lower case included, though there is nothing to copy.
    EXPECT_EQ(Resolve(src + "/Missing.PDF"), "./files/doc/missing.pdf");

    WriteBytes(src + "/Broken.bmp", "not a picture");
    EXPECT_EQ(Resolve(src + "/Broken.bmp"), "./files/image/broken_bmp.jpg");
    // An unreadable picture is handed over byte for byte.
    EXPECT_EQ(ReadBytes(site + "/files/image/broken_bmp.jpg"), "not a picture");

    // The missing target folder is not created again: the address is given and the copy is left
    // out.
    fs::remove_all(site + "/files/audio");
    WriteBytes(src + "/Song.wav", "wav");
    EXPECT_EQ(Resolve(src + "/Song.wav"), "./files/audio/song.wav");
    EXPECT_FALSE(fs::exists(site + "/files/audio"));

    // A FIFO is no file to copy: it must not block the export.
    ASSERT_EQ(::mkfifo((src + "/Pipe.mp3").c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so an attempt
    // to copy it would hang the test.
    EXPECT_EQ(Resolve(src + "/Pipe.mp3"), "./files/audio/pipe.mp3");
    EXPECT_EQ(ExportFiles(), (std::vector<std::string>{"files/image/broken_bmp.jpg"}));
}

TEST_F(PlacementTest, DistinctSourcesWithOneNameGetDistinctTargets)
{
    // Plain text will do as a .JPG, because a JPEG source is copied byte for byte without being
    // converted.
    WriteBytes(root + "/CamA/IMG_0001.JPG", "first camera");
    WriteBytes(root + "/CamB/IMG_0001.JPG", "second camera");
    WriteBytes(src + "/a.pdf", "lower");
    // Needs a file system that tells letter case apart; otherwise this would overwrite a.pdf. Both
    // sources lower-case to "a.pdf", so the second one named becomes "a_2.pdf".
    WriteBytes(src + "/A.pdf", "upper");

    EXPECT_EQ(Resolve(root + "/CamA/IMG_0001.JPG"), "./files/image/img_0001.jpg");
    EXPECT_EQ(Resolve(root + "/CamB/IMG_0001.JPG"), "./files/image/img_0001_2.jpg");
    // The same source again (also spelt differently) keeps its name.
    EXPECT_EQ(Resolve(root + "/CamA/./IMG_0001.JPG"), "./files/image/img_0001.jpg");
    EXPECT_EQ(Resolve(root + "/CamB/IMG_0001.JPG"), "./files/image/img_0001_2.jpg");
    EXPECT_EQ(ReadBytes(site + "/files/image/img_0001.jpg"), "first camera");
    EXPECT_EQ(ReadBytes(site + "/files/image/img_0001_2.jpg"), "second camera");

    EXPECT_EQ(Resolve(src + "/a.pdf"), "./files/doc/a.pdf");
    EXPECT_EQ(Resolve(src + "/A.pdf"), "./files/doc/a_2.pdf");
    EXPECT_EQ(ReadBytes(site + "/files/doc/a_2.pdf"), "upper");

    // A new export starts afresh: the first source named takes the plain name.
    writer.SetSiteFolder(site);
    // CamB had "_2" before. Named first now, it takes the plain name and replaces the CamA copy
    // left from the earlier export.
    EXPECT_EQ(Resolve(root + "/CamB/IMG_0001.JPG"), "./files/image/img_0001.jpg");
    EXPECT_EQ(ReadBytes(site + "/files/image/img_0001.jpg"), "second camera");
}

TEST_F(PlacementTest, NamesStayWithinTheirLengthAndKeepTheirBackslashes)
{
    const std::string i130 = "\xC4\xB0"; // capital I with dot: its lower case is a byte longer
    std::string dotted;
    // 120 letters of 2 bytes plus "a.PDF" make 245 bytes, a valid file name. Lower-cased at 3
    // bytes a letter they make 365, over the limit of 255, so the placed name has to be shortened.
    for (int i = 0; i < 120; ++i)
        dotted += i130;
    // 251 + 4 = 255 bytes, just the longest name allowed. The usual converted name, with
    // "_bmp.jpg" for the ending, would need 259.
    const std::string longBmp = std::string(251, 'b') + ".bmp";
    WritePicture(src + "/" + longBmp, IMGFMT_BMP);
    WriteBytes(src + "/" + dotted + "a.PDF", "first");
    WriteBytes(src + "/" + dotted + "b.PDF", "second");
    WriteBytes(src + "/back\\slash.jpg", "backslash");
    WriteBytes(root + "/One\\Two/Pic\\x.PDF", "inner");

    std::vector<std::string> addresses;
    for (const std::string& name : {longBmp, dotted + "a.PDF", dotted + "b.PDF", std::string("back\\slash.jpg")})
        addresses.push_back(Resolve(src + "/" + name));
    addresses.push_back(Resolve(root + "/One\\Two/Pic\\x.PDF"));
    EXPECT_EQ(addresses[3], "./files/image/back%5Cslash.jpg");
    EXPECT_EQ(addresses[4], "./files/doc/pic%5Cx.pdf");
    EXPECT_EQ(ReadBytes(site + "/files/image/back\\slash.jpg"), "backslash");
    EXPECT_EQ(ReadBytes(site + "/files/doc/pic\\x.pdf"), "inner");

    // Every placed file exists under the name its page gives, in at most 255 bytes, and the two
    // names that lower-case to one long name stay two files.
    const std::vector<std::string> files = ExportFiles();
    // One file for each of the five sources: none was dropped and none overwrote another.
    EXPECT_EQ(files.size(), 5u);
    for (const std::string& address : addresses) {
        // substr(2) takes off the leading "./"; undoing the percent-encoding then gives the name
        // as it is on disk.
        const std::string file = QByteArray::fromPercentEncoding(QByteArray::fromStdString(address.substr(2))).toStdString();
        EXPECT_LE(fs::path(file).filename().string().size(), 255u) << address;
        // With an error code, a name too long for the file system makes the check false instead of
        // throwing.
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(site + "/" + file, ec)) << address;
    }
    // The cut takes the "_bmp" part away and keeps ".jpg", so the file is still served by its real
    // type.
    EXPECT_TRUE(addresses[0].ends_with("bbb.jpg")) << addresses[0];
    EXPECT_TRUE(IsJpeg(site + "/files/image/" + fs::path(addresses[0]).filename().string()));
    EXPECT_NE(addresses[1], addresses[2]);
    // The number is added within the limit too: room is made for "_2.pdf" by shortening the name
    // before it.
    EXPECT_TRUE(addresses[1].ends_with(".pdf") && addresses[2].ends_with("_2.pdf")) << addresses[2];
    // The old album's path of a file that is not there still gives its name alone.
    props.m_general.m_bCopyFilesAuto = 0;
    EXPECT_EQ(Resolve("D:\\Pics\\back.PDF"), "./files/doc/back.PDF");
}

TEST_F(PlacementTest, AddressWithoutPlacingAgreesWithPlacement)
{
    WriteBytes(root + "/CamA/IMG_0001.JPG", "first camera");
    WriteBytes(root + "/CamB/IMG_0001.JPG", "second camera");
    // Asking for the address already reserves the name, though nothing is copied. That is why CamB
    // is later placed as "_2" while no img_0001.jpg exists on disk.
    EXPECT_EQ(writer.ExportUrlOf(root + "/CamA/IMG_0001.JPG"), "./files/image/img_0001.jpg");
    EXPECT_EQ(writer.ExportUrlOf(root + "/CamB/IMG_0001.JPG"), "./files/image/img_0001_2.jpg");
    EXPECT_TRUE(ExportFiles().empty());
    EXPECT_EQ(Resolve(root + "/CamB/IMG_0001.JPG"), "./files/image/img_0001_2.jpg");
    EXPECT_EQ(ReadBytes(site + "/files/image/img_0001_2.jpg"), "second camera");
}

// A file the album links inside the export folder is read where it stands: a file placed from
// elsewhere never takes its name (letter case aside), nor does a conversion beside it or a
// placed file named like a navigation button.
TEST_F(PlacementTest, LinkedFilesInsideTheExportKeepTheirNames)
{
    WriteBytes(site + "/files/image/a.jpg", "blue, inside");
    WriteBytes(src + "/a.jpg", "red, outside");
    WriteBytes(site + "/files/doc/Report.PDF", "inside report");
    WriteBytes(src + "/report.pdf", "outside report");
    WritePicture(site + "/extra/Map.bmp", IMGFMT_BMP);
    WriteBytes(site + "/extra/map_bmp.jpg", "a linked picture, not a conversion");
    WriteBytes(src + "/otiznavt.gif", "a picture named like a button");
    // All linked files are noted before the first Resolve. Otherwise the outside a.jpg, named
    // first, could not know that its plain name belongs to a file inside.
    for (const std::string& linked : {site + "/files/image/a.jpg", site + "/files/doc/Report.PDF",
                                      site + "/extra/Map.bmp", site + "/extra/map_bmp.jpg"})
        writer.NoteLinkedFile(linked);

    // Either order: the outside file is named first, or the inside one is.
    EXPECT_EQ(Resolve(src + "/a.jpg"), "./files/image/a_2.jpg");
    EXPECT_EQ(Resolve(site + "/files/image/a.jpg"), "files/image/a.jpg");
    EXPECT_EQ(Resolve(site + "/files/doc/Report.PDF"), "files/doc/Report.PDF");
    // "Report.PDF" and "report.pdf" could both exist where letter case counts, but the name is
    // still treated as taken.
    EXPECT_EQ(Resolve(src + "/report.pdf"), "./files/doc/report_2.pdf");
    // map_bmp.jpg is itself a linked picture, so the conversion of Map.bmp moves on to "_2"
    // instead of overwriting it.
    EXPECT_EQ(Resolve(site + "/extra/Map.bmp"), "extra/map_bmp_2.jpg");
    EXPECT_EQ(Resolve(site + "/extra/map_bmp.jpg"), "extra/map_bmp.jpg");
    // No file of the plain name exists in the folder; the name alone is kept back.
    EXPECT_EQ(Resolve(src + "/otiznavt.gif"), "./files/image/otiznavt_2.gif");

    EXPECT_EQ(ReadBytes(site + "/files/image/a.jpg"), "blue, inside");
    EXPECT_EQ(ReadBytes(site + "/files/image/a_2.jpg"), "red, outside");
    EXPECT_EQ(ReadBytes(site + "/files/doc/Report.PDF"), "inside report");
    EXPECT_EQ(ReadBytes(site + "/files/doc/report_2.pdf"), "outside report");
    EXPECT_EQ(ReadBytes(site + "/extra/map_bmp.jpg"), "a linked picture, not a conversion");
    EXPECT_TRUE(IsJpeg(site + "/extra/map_bmp_2.jpg"));
    EXPECT_FALSE(fs::exists(site + "/files/image/otiznavt.gif"));
}

// A linked file that cannot be found or read is named once, with why, and nothing of it is read:
// it gets its address but no copy. A file of the system is never read, whatever its name.
TEST_F(PlacementTest, FilesNotFoundOrReadAreNotedOnceAndNotPlaced)
{
    WriteBytes(src + "/Locked.pdf", "locked");
    fs::permissions(src + "/Locked.pdf", fs::perms::none);
    // Root can read the file in spite of its permissions, so the expected error and the list of
    // placed files depend on who runs the test.
    const bool rootUser = ::access((src + "/Locked.pdf").c_str(), R_OK) == 0;
    ASSERT_EQ(::mkfifo((src + "/Pipe.mp3").c_str(), 0600), 0);
    // The link has a harmless picture name, but its target is a system file, and the target
    // decides.
    fs::create_symlink("/proc/self/status", src + "/status.png");
    WriteBytes(site + "/extra/there.gif", "GIF89a");

    struct Case {
        std::string path;
        std::string address;
        int error; // 0: read
    };
    // The error is an errno value or kSystemFileError, and the address is formed as for a readable
    // file: the folder "Pics" itself gives "files/others/pics", and status.png still gets the name
    // of a conversion.
    const Case cases[] = {
        {src + "/Gone.jpg", "./files/image/gone.jpg", ENOENT},
        {src + "/Locked.pdf", "./files/doc/locked.pdf", rootUser ? 0 : EACCES},
        {src + "/Pipe.mp3", "./files/audio/pipe.mp3", EINVAL},
        {src, "./files/others/pics", EISDIR},
        {"/proc/self/environ", "./files/others/environ", kSystemFileError},
        {src + "/status.png", "./files/image/status_png.jpg", kSystemFileError},
        {site + "/extra/gone.gif", "extra/gone.gif", ENOENT},
        {site + "/extra/there.gif", "extra/there.gif", 0},
    };
    std::vector<std::pair<std::string, int>> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.path), c.address) << c.path;
        EXPECT_EQ(Resolve(c.path), c.address) << c.path; // named again: not noted again
        if (c.error != 0)
            expected.emplace_back(c.path, c.error);
    }
    // The comparison covers order as well: files are noted in the order they are first named, each
    // with the path as it was passed in.
    EXPECT_EQ(writer.UnreadFiles(), expected);
    std::vector<std::string> placed = rootUser ? std::vector<std::string>{"extra/there.gif", "files/doc/locked.pdf"}
                                               : std::vector<std::string>{"extra/there.gif"};
    EXPECT_EQ(ExportFiles(), placed);

    // Without copying, a file that is not there is named all the same.
    writer.SetSiteFolder(site);
    props.m_general.m_bCopyFilesAuto = 0;
    EXPECT_EQ(Resolve(src + "/Gone.jpg"), "./files/image/Gone.jpg");
    // Only Gone.jpg is listed, so the new export has also cleared the notes of the previous one.
    EXPECT_EQ(writer.UnreadFiles(), (std::vector<std::pair<std::string, int>>{{src + "/Gone.jpg", ENOENT}}));
}

}  // namespace
