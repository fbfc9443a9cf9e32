/*
 * Checks the helpers for path text and the small file operations built on them. The text tests are
 * mostly tables of input and expected result, covering separators, containment, lower-casing and
 * names or messages that are too long. The copy and listing tests work on real files in a
 * temporary folder that is removed afterwards. The program folder is a setting that outlasts a
 * single call, so its test puts it back at the end.
 */
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Paths.h"

namespace {

std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The temporary stream is closed at the end of the statement, so the content is on file before the
// next call reads it.
void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(IsPathInside, ComparesWholeComponents)
{
    // The comparison is made on the text after "." and ".." are resolved:
    // "/a/Export/../Other/x.jpg" becomes "/a/Other/x.jpg" and is outside. These folders need not
    // exist.
    const struct { const char* path; const char* folder; bool inside; } cases[] = {
        {"/a/Export/x.jpg", "/a/Export", true},
        {"/a/Export/x.jpg", "/a/Export/", true},
        {"/a/Export/sub/x.jpg", "/a/Export", true},
        {"/a/Export2/x.jpg", "/a/Export", false},
        {"/a/export/x.jpg", "/a/Export", false},  // case-sensitive
        {"/a/Export", "/a/Export", false},         // the folder itself
        {"/a/Export/", "/a/Export", false},
        {"/a/Export/../Other/x.jpg", "/a/Export", false},
        {"/a//Export/./x.jpg", "/a/Export", true},
        {"\\a\\Export\\x.jpg", "/a/Export", true},  // separators from old albums
        {"/a/Other/x\\..\\..\\Export\\y.jpg", "/a/Export", false}, // elsewhere "\\" is part of a name
        {"/a/Export/x\\..\\..\\y.jpg", "/a/Export", true},
        {"a/Export/x.jpg", "/a/Export", false},     // relative against absolute
        {"x.jpg", "", false},
        {"/x.jpg", "/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(Paths, SeparatorsAndFileNameCase)
{
    EXPECT_EQ(NormalizeSeparators("files\\image\\A.JPG"), "files/image/A.JPG");
    EXPECT_EQ(LowerCaseFileName("/Album/Files/Photo.JPG"), "/Album/Files/photo.jpg");
    EXPECT_EQ(LowerCaseFileName("Photo.JPG"), "photo.jpg");
    // A path that ends in a separator has an empty file name, so nothing is lowered.
    EXPECT_EQ(LowerCaseFileName("/Album/"), "/Album/");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    // An empty folder adds no separator, which would turn the relative name into an absolute path.
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Paths, BackslashSeparatesOnlyInOldAlbumPaths)
{
    // Lower-casing finds the name by the same separator rule but leaves the separators as they
    // were, so the drive path keeps its backslashes. A last component of ".." counts as no file
    // name.
    const struct { const char* path; const char* normal; const char* name; const char* lowered; } cases[] = {
        {"C:\\Pics\\Cat.JPG", "C:/Pics/Cat.JPG", "Cat.JPG", "C:\\Pics\\cat.jpg"},
        {"/home/u/Back\\Slash.JPG", "/home/u/Back\\Slash.JPG", "Back\\Slash.JPG", "/home/u/back\\slash.jpg"},
        {"/home/u\\x/..", "/home/u\\x/..", "", "/home/u\\x/.."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeSeparators(c.path), c.normal) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(LowerCaseFileName(c.path), c.lowered) << c.path;
    }
    EXPECT_EQ(LowerCaseName("Back\\Slash.JPG"), "back\\slash.jpg");
}

TEST(Paths, GeneratedNamesFitInto255Bytes)
{
    // The input is only 120 * 2 + 4 = 244 bytes, but lowered it is 120 * 3 + 4 = 364, so the
    // length has to be checked after lower-casing. The extension leaves 251 bytes, which is 83
    // whole groups of three plus 2: a plain cut would split a combining dot.
    std::string dotted; // capital I with dot: lower-cased it is "i" and a combining dot, a byte more
    for (int i = 0; i < 120; ++i)
        dotted += "\xC4\xB0";
    const std::string lowered = LowerCaseName(dotted + ".JPG");
    EXPECT_LE(lowered.size(), 255u);
    EXPECT_TRUE(lowered.ends_with(".jpg"));
    // Decoding replaces a broken sequence with another character, so only text cut at a
    // character's edge survives the round trip unchanged.
    EXPECT_TRUE(QString::fromUtf8(lowered.data(), qsizetype(lowered.size())).toUtf8().toStdString() == lowered)
        << "cut inside a character";

    const std::string a300(300, 'a');
    // The insert goes before the extension and the stem pays for it: 255 - 4 - 3 leaves 248 bytes
    // for "_12.jpg". A leading dot starts no extension, so ".hidden" gets its insert at the end.
    const struct { std::string name, insert, fitted; } cases[] = {
        {"photo.jpg", "", "photo.jpg"},
        {"photo.jpg", "_2", "photo_2.jpg"},
        {".hidden", "_2", ".hidden_2"},
        {a300 + ".jpg", "", std::string(251, 'a') + ".jpg"},
        {a300 + ".jpg", "_12", std::string(248, 'a') + "_12.jpg"},
        {a300, "", std::string(255, 'a')},
        {"x." + a300, "", "x." + std::string(253, 'a')}, // no room for the extension: cut with it
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitFileName(c.name, c.insert), c.fitted) << c.name.substr(0, 20) << " " << c.insert;
}

TEST(Paths, MessagesShowALongPathCutInTheMiddle)
{
    const std::string head = "/home/user/" + std::string(200, 'a');
    const std::string tail = std::string(200, 'z') + "/photo.jpg";
    const std::string huge = head + std::string(10 << 20, 'm') + tail;
    const std::string fits(kMessagePathBytes, 'f');
    // A path of exactly the limit is shown whole; one byte more brings the cut, which keeps 120
    // bytes at either end.
    const struct { std::string path, shown; } cases[] = {
        {"/home/user/photo.jpg", "/home/user/photo.jpg"},
        {fits, fits},
        {fits + "g", fits.substr(0, 120) + "..." + std::string(119, 'f') + "g"},
        {huge, head.substr(0, 120) + "..." + tail.substr(tail.size() - 120)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathForMessage(c.path), c.shown) << c.path.size();

    // A cut that falls inside a character moves to its edge: "/" and three-byte characters, so
    // both cuts fall inside one, and an "x" at the end.
    std::string wide = "/";
    // The text is 1 + 600 + 1 = 602 bytes. Byte 120 lies inside a character that starts at 118,
    // and the tail's start at 482 lies inside one that ends at 484, so each side can keep at most
    // 118 bytes.
    for (int i = 0; i < 200; ++i)
        wide += "\xE2\x82\xAC";
    wide += "x";
    const std::string shown = PathForMessage(wide);
    EXPECT_EQ(QString::fromUtf8(shown.data(), qsizetype(shown.size())).toUtf8().toStdString(), shown)
        << "cut inside a character";
    EXPECT_EQ(shown.substr(0, 4), "/\xE2\x82\xAC");
    EXPECT_NE(shown.find("\xAC...\xE2"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\xE2\x82\xACx");
    EXPECT_LE(shown.size(), 2 * kMessagePathEndBytes + 3);
}

TEST(Paths, ProgramFolderCanBeFixed)
{
    EXPECT_EQ(ProgramFolder(), Local(QCoreApplication::applicationDirPath()));
    SetProgramFolderOverride("/opt/tessavo");
    EXPECT_EQ(ProgramFolder(), "/opt/tessavo");
    // An empty override brings back the real folder, which also keeps the setting from reaching
    // later tests.
    SetProgramFolderOverride("");
    EXPECT_EQ(ProgramFolder(), Local(QCoreApplication::applicationDirPath()));
}

TEST(CopyFileOverwrite, CopiesRegularFilesOnly)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = Local(tmp.path());
    WriteFile(dir + "/a.txt", "new");
    WriteFile(dir + "/b.txt", "old content");
    QDir(tmp.path()).mkdir("folder");

    EXPECT_TRUE(CopyFileOverwrite(dir + "/a.txt", dir + "/b.txt"));
    EXPECT_EQ(ReadFile(dir + "/b.txt"), "new");
    EXPECT_TRUE(CopyFileOverwrite(dir + "/a.txt", dir + "/c.txt"));
    EXPECT_EQ(ReadFile(dir + "/c.txt"), "new");
    // Opening the target for writing would empty the source here, so a copy onto itself has to
    // leave the file alone.
    EXPECT_TRUE(CopyFileOverwrite(dir + "/a.txt", dir + "/a.txt"));  // onto itself: kept
    EXPECT_EQ(ReadFile(dir + "/a.txt"), "new");

    EXPECT_FALSE(CopyFileOverwrite(dir + "/folder", dir + "/d"));      // not a file
    EXPECT_FALSE(CopyFileOverwrite(dir + "/a.txt", dir + "/folder"));  // onto a folder
    EXPECT_FALSE(CopyFileOverwrite(dir + "/missing", dir + "/e"));
    // The copy does not create a missing target folder.
    EXPECT_FALSE(CopyFileOverwrite(dir + "/a.txt", dir + "/nofolder/x"));
}

TEST(ListFolderSorted, SortsCaseInsensitivelyAndFilters)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = Local(tmp.path());
    for (const char* name : {"b.jpg", "A.jpg", "c.JPG", "a.gif"})
        WriteFile(dir + "/" + name, "x");
    QDir(tmp.path()).mkdir("Beta");

    // Case is ignored, so "a.gif" comes before "A.jpg" by g and j, and "Beta" follows "b.jpg"
    // because a dot sorts before e. Plain byte order would put the capitals first. Folders are
    // sorted in among the files.
    EXPECT_EQ(ListFolderSorted(dir), (std::vector<std::string>{"a.gif", "A.jpg", "b.jpg", "Beta", "c.JPG"}));
    EXPECT_EQ(ListFolderSorted(dir, ListKind::Files),
              (std::vector<std::string>{"a.gif", "A.jpg", "b.jpg", "c.JPG"}));
    EXPECT_EQ(ListFolderSorted(dir, ListKind::Folders), (std::vector<std::string>{"Beta"}));
    EXPECT_TRUE(ListFolderSorted(dir + "/missing").empty());
}
