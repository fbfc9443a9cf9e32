#include "platform/OutputFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An unused name in the target's folder. Short, so a long final name still fits the limit.
int CreateTempBeside(const std::string& path, mode_t mode, std::string& tempPath)
{
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, "/.~out%ld-%u.tmp", static_cast<long>(getpid()), g_tempCounter++);
        tempPath = folder + name;
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

OutputResult Failed(OutputResult::Status status, int error)
{
    OutputResult result;
    result.status = status;
    result.error = error;
    return result;
}

// Closes the temporary file and renames it over path; any failure removes it.
OutputResult Finish(int fd, const std::string& tempPath, const std::string& path, bool written, int error)
{
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(tempPath.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(tempPath.c_str());
        return Failed(OutputResult::Status::WriteFailed, error);
    }
    return OutputResult{};
}

} // namespace

OutputResult WriteOutputFile(const std::string& path, std::string_view bytes)
{
    if (IsRealFolder(path))
        return Failed(OutputResult::Status::WriteFailed, EISDIR);
    std::string tempPath;
    const int fd = CreateTempBeside(path, 0666, tempPath);
    if (fd < 0)
        return Failed(OutputResult::Status::WriteFailed, errno);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    return Finish(fd, tempPath, path, written, written ? 0 : errno);
}

OutputResult CopyOutputFile(const std::string& from, const std::string& to)
{
    struct stat source;
    if (stat(from.c_str(), &source) != 0)
        return Failed(OutputResult::Status::Skipped, errno);
    if (!S_ISREG(source.st_mode))
        return Failed(OutputResult::Status::Skipped, EINVAL);
    // Non-blocking: a FIFO put in the file's place since the test would block the open.
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return Failed(OutputResult::Status::Skipped, errno);
    struct stat opened;
    if (fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(in);
        return Failed(OutputResult::Status::Skipped, EINVAL);
    }
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) & ~O_NONBLOCK);

    // The same file under another name: it already holds the bytes.
    struct stat target;
    if (lstat(to.c_str(), &target) == 0) {
        if (S_ISREG(target.st_mode) && target.st_dev == opened.st_dev && target.st_ino == opened.st_ino) {
            close(in);
            return OutputResult{};
        }
        if (S_ISDIR(target.st_mode)) {
            close(in);
            return Failed(OutputResult::Status::WriteFailed, EISDIR);
        }
    }

    std::string tempPath;
    const int out = CreateTempBeside(to, opened.st_mode & 0777, tempPath);
    if (out < 0) {
        const int error = errno;
        close(in);
        return Failed(OutputResult::Status::WriteFailed, error);
    }
    // In the kernel where the file system can; any refusal or error falls back to reading and
    // writing from where the kernel stopped, which tells a failed read from a failed write.
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
    }
    std::vector<char> buffer(std::size_t(1) << 17);
    bool written = true;
    bool readFailed = false;
    int error = 0;
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            readFailed = true;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, buffer.data(), std::size_t(n))) {
            written = false;
            error = errno;
            break;
        }
    }
    close(in);
    if (readFailed) {
        close(out);
        unlink(tempPath.c_str());
        return Failed(OutputResult::Status::Skipped, error);
    }
    return Finish(out, tempPath, to, written, error);
}

std::string DescribeOutputError(int error)
{
    if (error == ENOSPC) {
        const std::string text = LoadResString(IDS_DISK_FULL);
        if (!text.empty())
            return text;
    }
    return std::generic_category().message(error);
}

bool IsRealFolder(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
