/*
 * Checks number padding and two folder tests against a temporary folder holding one empty file.
 * FolderExists edits the path it is given, while IsShellFolder leaves it alone and reports through
 * an optional flag whether the existing item is a folder.
 */
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/ShellHelpers.h"

TEST(PadNumber, PadsWithoutCutting)
{
    // The width covers the number only, not the prefix, and is a minimum: nine digits stay whole
    // at width 8. The minus sign counts as a character, so -5 gets six zeros in front.
    const struct { int number; int width; const char* prefix; const char* result; } cases[] = {
        {7, 8, "", "00000007"}, {123456789, 8, "", "123456789"}, {5, 3, "img", "img005"},
        {0, 8, "", "00000000"}, {42, 0, "", "42"}, {-5, 8, "", "000000-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadNumber(c.number, c.width, c.prefix), c.result) << c.number;
}

TEST(FolderTests, FolderExistsAndIsShellFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = QFile::encodeName(tmp.path()).toStdString();
    QFile file(tmp.filePath("a.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The path must be a variable because the call appends a separator to it, even when the folder
    // is missing. One already there is not doubled, and an empty path stays empty.
    std::string path = dir;
    EXPECT_TRUE(FolderExists(path));
    EXPECT_EQ(path, dir + "/");  // the caller keeps the separator
    EXPECT_TRUE(FolderExists(path));
    EXPECT_EQ(path, dir + "/");
    std::string missing = dir + "/missing";
    EXPECT_FALSE(FolderExists(missing));
    EXPECT_EQ(missing, dir + "/missing/");
    std::string empty;
    EXPECT_FALSE(FolderExists(empty));
    EXPECT_EQ(empty, "");
    std::string fileAsFolder = dir + "/a.jpg";
    EXPECT_FALSE(FolderExists(fileAsFolder));

    const struct { std::string path; bool result; bool folder; } cases[] = {
        {dir + "/a.jpg", true, false}, {dir, true, true}, {dir + "/missing", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check passes only if the call
        // writes the flag, also when it returns false.
        bool isFolder = !c.folder;
        EXPECT_EQ(IsShellFolder(c.path, &isFolder), c.result) << c.path;
        EXPECT_EQ(isFolder, c.folder) << c.path;
    }
    // The flag may be left out by passing null.
    EXPECT_TRUE(IsShellFolder(dir, nullptr));
}
