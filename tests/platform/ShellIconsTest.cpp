/*
 * Checks that icons are found for real files, folders and a few special folders. Paths are looked
 * up on disk, so the test first creates a folder with one file in it; a missing item gives a null
 * icon, but an empty path does not.
 */
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/ShellHelpers.h"
#include "platform/WinConstants.h"

TEST(ShellIcons, IconsForFilesFoldersAndSpecialFolders)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = QFile::encodeName(tmp.path()).toStdString();
    QFile file(tmp.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_FALSE(GetShellFileIcon(dir, true, true).isNull());
    EXPECT_FALSE(GetShellFileIcon(dir, false, false).isNull());
    EXPECT_FALSE(GetShellFileIcon(dir + "/notes.txt", true, false).isNull());
    EXPECT_FALSE(GetShellFileIcon("", true, false).isNull());  // the empty path: a closed folder
    EXPECT_TRUE(GetShellFileIcon(dir + "/missing", true, false).isNull());
    QIcon small = GetShellFileIcon(dir, true, false);
    // value(0) gives an invalid size if the icon offers none, so an empty list fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(small.availableSizes().value(0), QSize(16, 16));

    for (int csidl : {CSIDL_DRIVES, CSIDL_DESKTOP, CSIDL_NETWORK, CSIDL_BITBUCKET, CSIDL_PERSONAL})
        EXPECT_FALSE(GetSpecialFolderIcon(csidl, true).isNull()) << csidl;
}
