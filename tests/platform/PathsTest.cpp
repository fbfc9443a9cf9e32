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
    EXPECT_EQ(LowerCaseFileName("/Album/"), "/Album/");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Paths, ProgramFolderCanBeFixed)
{
    EXPECT_EQ(ProgramFolder(), Local(QCoreApplication::applicationDirPath()));
    SetProgramFolderOverride("/opt/tessavo");
    EXPECT_EQ(ProgramFolder(), "/opt/tessavo");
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
    EXPECT_TRUE(CopyFileOverwrite(dir + "/a.txt", dir + "/a.txt"));  // onto itself: kept
    EXPECT_EQ(ReadFile(dir + "/a.txt"), "new");

    EXPECT_FALSE(CopyFileOverwrite(dir + "/folder", dir + "/d"));      // not a file
    EXPECT_FALSE(CopyFileOverwrite(dir + "/a.txt", dir + "/folder"));  // onto a folder
    EXPECT_FALSE(CopyFileOverwrite(dir + "/missing", dir + "/e"));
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

    EXPECT_EQ(ListFolderSorted(dir), (std::vector<std::string>{"a.gif", "A.jpg", "b.jpg", "Beta", "c.JPG"}));
    EXPECT_EQ(ListFolderSorted(dir, ListKind::Files),
              (std::vector<std::string>{"a.gif", "A.jpg", "b.jpg", "c.JPG"}));
    EXPECT_EQ(ListFolderSorted(dir, ListKind::Folders), (std::vector<std::string>{"Beta"}));
    EXPECT_TRUE(ListFolderSorted(dir + "/missing").empty());
}
