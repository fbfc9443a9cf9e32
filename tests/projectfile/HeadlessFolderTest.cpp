// The headless export tool is a command-line tool: a relative export folder is taken from its
// working directory, not from the editor's rule for typed folders (the Pictures folder).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "HeadlessExport.h"

TEST(HeadlessExport, RelativeFolderIsTakenFromTheWorkingDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("home/Pictures") && QDir(dir.path()).mkpath("work"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString oldCurrent = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(dir.path() + "/home"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/home/.config"));

    QFile album(dir.path() + "/a.www");
    ASSERT_TRUE(album.open(QIODevice::WriteOnly));
    album.write("version=3\r\nobject=folder\r\ncaption=Index\r\n");
    album.close();
    ASSERT_TRUE(QDir::setCurrent(dir.path() + "/work"));
    const HeadlessExportResult result = RunHeadlessExport(QFile::encodeName(album.fileName()).toStdString(), "site");
    QDir::setCurrent(oldCurrent);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/work/site/index.htm"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/home/Pictures/site"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/home/site"));
}
