/*
 * Checks which paths count as kernel-provided rather than ordinary, with links followed to their
 * targets. Both tests put links in a temporary folder, which is deleted when the test ends, and
 * run a table of paths with expected answers. The folder and file checks treat the area under
 * /run/user differently: /run/user/1000 counts as a folder, but a file below it does not.
 */
#include <unistd.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/PseudoFileSystem.h"

TEST(PseudoFileSystem, KernelFoldersAndLinksToThemButNotMediaOrUserFolders)
{
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    // The link lives in an ordinary folder, so the check has to resolve it and cannot judge by the
    // path's text alone.
    ASSERT_EQ(symlink("/sys/power", (home + "/power").c_str()), 0);
    ASSERT_EQ(symlink("/tmp", (home + "/temp").c_str()), 0);
    const struct {
        std::string path;
        bool pseudo;
    } cases[] = {
        {"/proc", true},           {"/proc/self", true},         {"/sys", true},
        {"/dev", true},            {"/dev/shm", true},           {"/run", true},
        {"/run/user/1000", true},  {home + "/power", true},      {"/run/media/me/stick", false},
        {"/", false},              {"/tmp", false},              {home, false},
        {home + "/temp", false},   {"/procedures", false},       {"", false},
    };
    // "/procedures" begins with the letters of "/proc", so a bare prefix comparison would fail
    // here. "/run/media/me/stick" is an exception inside the otherwise matching /run.
    for (const auto& c : cases)
        EXPECT_EQ(IsPseudoFileSystemFolder(c.path), c.pseudo) << c.path;
}

TEST(PseudoFileSystem, FilesOfTheKernelAndLinksToThemButNotFilesUnderRun)
{
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    ASSERT_EQ(symlink("/proc/self/environ", (home + "/environ.jpg").c_str()), 0);
    const struct {
        std::string path;
        bool pseudo;
    } cases[] = {
        {"/proc/self/environ", true}, {"/sys/kernel/mm/transparent_hugepage/enabled", true},
        {"/dev/null", true},          {home + "/environ.jpg", true},
        {home + "/photo.jpg", false}, {"/run/user/1000/gvfs/share/photo.jpg", false},
        {"", false},
    };
    // photo.jpg is not created, so this case also shows that a path with nothing behind it gives
    // false.
    for (const auto& c : cases)
        EXPECT_EQ(IsPseudoFileSystemFile(c.path), c.pseudo) << c.path;
}
