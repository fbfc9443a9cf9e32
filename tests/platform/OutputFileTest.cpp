// The export folder's own writes: nothing leaves it when a sub-folder is swapped for a symbolic
// link during the export, and temporary files a killed run left there do not stay.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "platform/OutputFile.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended.
long EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return long(child);
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path().toStdString();
        web = root + "/web";
        outside = root + "/outside";
        for (const std::string& folder : {web + "/files/image", web + "/files/doc", outside})
            fs::create_directories(folder);
        std::ofstream(root + "/source.pdf") << "source";
    }

    void SwapForLink(const std::string& folder)
    {
        fs::rename(folder, folder + ".old");
        fs::create_directory_symlink(outside, folder);
    }

    QTemporaryDir tmp;
    std::string root, web, outside;
};

TEST_F(OutputFileTest, SubFolderSwappedForALinkTakesNoWriteOutside)
{
    OutputFolderScope scope(web);
    ASSERT_TRUE(WriteOutputFile(web + "/files/image/a.jpg", "a").ok());
    // One sub-folder swapped after its first write, one before any, and their parent too.
    SwapForLink(web + "/files/image");
    SwapForLink(web + "/files/doc");
    EXPECT_TRUE(WriteOutputFile(web + "/files/image/b.jpg", "b").ok());
    EXPECT_EQ(ReadBytes(web + "/files/image.old/b.jpg"), "b"); // the folder opened before the swap
    const OutputResult doc = WriteOutputFile(web + "/files/doc/c.pdf", "c");
    EXPECT_TRUE(doc.writeFailed());
    EXPECT_EQ(doc.error, ELOOP);
    EXPECT_EQ(CopyOutputFile(root + "/source.pdf", web + "/files/doc/d.pdf").error, ELOOP);
    EXPECT_EQ(scope.OpenSubFolder("files/doc", true), ELOOP);
    EXPECT_TRUE(fs::is_empty(outside));

    // The files folder itself swapped: its sub-folders are still reached through the one opened.
    fs::rename(web + "/files", web + "/files.old");
    fs::create_directory_symlink(outside, web + "/files");
    EXPECT_EQ(scope.OpenSubFolder("files/thumbnail", true), 0);
    EXPECT_TRUE(WriteOutputFile(web + "/files/thumbnail/t.jpg", "t").ok());
    EXPECT_EQ(ReadBytes(web + "/files.old/thumbnail/t.jpg"), "t");
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(OutputFileTest, FirstWriteIntoAFolderRemovesOnlyStaleTemporariesOfOurs)
{
    const std::string stale = ".~out" + std::to_string(EndedProcess()) + "-7.tmp";
    const std::string live = ".~out" + std::to_string(long(getpid())) + "-7.tmp";
    const std::set<std::string> others = {live, ".~outX-1.tmp", "a.~out1-1.tmp", ".~out1-1.tmp.jpg", ".~out-1.tmp"};
    for (const std::string& folder : {web, web + "/files/image", web + "/files/doc"}) {
        std::ofstream(folder + "/" + stale) << "cut off";
        for (const std::string& name : others)
            std::ofstream(folder + "/" + name) << "not ours to remove";
    }
    {
        OutputFolderScope scope(web);
        ASSERT_TRUE(WriteOutputFile(web + "/index.htm", "page").ok());
        ASSERT_TRUE(CopyOutputFile(root + "/source.pdf", web + "/files/image/x.jpg").ok());
    }
    std::set<std::string> expected = others;
    expected.insert({"files", "index.htm"});
    EXPECT_EQ(NamesIn(web), expected);
    expected = others;
    expected.insert("x.jpg");
    EXPECT_EQ(NamesIn(web + "/files/image"), expected);
    // A folder the export did not write keeps what it holds.
    EXPECT_EQ(NamesIn(web + "/files/doc").count(stale), 1u);
}

} // namespace

namespace {

// What a copy takes as its source: a regular file that opens, wherever a link leads, but never a
// file of the kernel's state (/proc, /sys, /dev), whose bytes no export may carry.
TEST_F(OutputFileTest, CopySourceIsARegularFileThatOpensAndNoFileOfTheSystem)
{
    fs::create_symlink("/proc/self/environ", root + "/environ.txt");
    fs::create_symlink("/dev/zero", root + "/zero.jpg");
    fs::create_symlink(root + "/source.pdf", root + "/link.pdf");
    ASSERT_EQ(mkfifo((root + "/fifo.jpg").c_str(), 0600), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {root + "/source.pdf", 0},
        {root + "/link.pdf", 0},
        {root + "/missing.pdf", ENOENT},
        {web, EISDIR},
        {root + "/fifo.jpg", EINVAL},
        // Whatever its kind, a file of the system is named as one.
        {"/proc/self/environ", kSystemFileError},
        {"/proc/self/status", kSystemFileError},
        {root + "/environ.txt", kSystemFileError},
        {"/dev/null", kSystemFileError},
        {"/dev/zero", kSystemFileError},
        {root + "/zero.jpg", kSystemFileError},
        {"/proc/self", kSystemFileError},
        {"/sys/kernel", kSystemFileError},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckSourceFile(c.path), c.error) << c.path;
        const OutputResult copied = CopyOutputFile(c.path, web + "/files/doc/copy");
        EXPECT_EQ(copied.ok(), c.error == 0) << c.path;
        if (c.error != 0) {
            EXPECT_EQ(copied.status, OutputResult::Status::Skipped) << c.path;
            EXPECT_EQ(copied.error, c.error) << c.path;
            EXPECT_FALSE(fs::exists(web + "/files/doc/copy")) << c.path;
        }
        fs::remove(web + "/files/doc/copy");
    }
    EXPECT_EQ(DescribeOutputError(kSystemFileError), "a file of the system, which no export reads");
}

} // namespace
