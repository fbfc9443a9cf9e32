#include "platform/OutputFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PseudoFileSystem.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace fs = std::filesystem;

namespace {

// Temporary names are ".~out<process id>-<counter>.tmp": short, so a long final name still fits
// the limit, and naming the process that writes them, so a later export knows a stale one.
constexpr const char kTempPrefix[] = ".~out";
constexpr const char kTempSuffix[] = ".tmp";

std::atomic<unsigned> g_tempCounter{0};

OutputResult Failed(OutputResult::Status status, int error)
{
    OutputResult result;
    result.status = status;
    result.error = error;
    return result;
}

// Owns one descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The process id in a temporary name of ours, or 0 when name is none.
long TempNameProcess(const char* name)
{
    const std::string_view text(name);
    const std::string_view prefix(kTempPrefix);
    const std::string_view suffix(kTempSuffix);
    if (!text.starts_with(prefix) || !text.ends_with(suffix))
        return 0;
    const std::string_view middle = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size())
        return 0;
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i])))
            return 0;
    return std::strtol(std::string(middle.substr(0, dash)).c_str(), nullptr, 10);
}

// Removes the temporary files of ours in the folder whose writing process has ended: a run killed
// in the middle of a write leaves them, and a folder that is published must not hold them.
void RemoveStaleTemporaries(int folder)
{
    const int readable = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    DIR* dir = fdopendir(readable);
    if (!dir) {
        close(readable);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const long process = TempNameProcess(entry->d_name);
        if (process <= 0 || process == long(getpid()))
            continue;
        struct stat st;
        if (kill(pid_t(process), 0) != 0 && errno == ESRCH &&
            fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            stale.emplace_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& name : stale)
        unlinkat(folder, name.c_str(), 0);
}

// Opens name in folder as a folder for openat and the like, never through a link (ELOOP).
int OpenFolderAt(int folder, const std::string& name)
{
    const int fd = openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st;
        if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
    }
    return fd;
}

// The export folder being written: its descriptor and those of its sub-folders, each opened once.
struct Confinement {
    std::vector<fs::path> roots; // the folder as given and as the disk resolved it
    int rootError = 0;
    struct Folder {
        int fd = -1;
        bool swept = false; // stale temporaries removed
    };
    std::map<std::string, Folder> folders; // by path relative to the root; "" is the root
    Confinement* outer = nullptr;

    ~Confinement()
    {
        for (auto& [name, folder] : folders)
            if (folder.fd >= 0)
                close(folder.fd);
    }

    // The sub-folder at relative (lexically normal), opened on first use; null with errno set
    // when it cannot be opened.
    Folder* Open(const fs::path& relative, bool create)
    {
        if (rootError != 0) {
            errno = rootError;
            return nullptr;
        }
        Folder* current = &folders[""];
        std::string key;
        for (const fs::path& part : relative) {
            const std::string name = part.string();
            if (name.empty() || name == ".")
                continue;
            key += (key.empty() ? "" : "/") + name;
            auto known = folders.find(key);
            if (known != folders.end()) {
                current = &known->second;
                continue;
            }
            int next = OpenFolderAt(current->fd, name);
            if (next < 0 && errno == ENOENT && create && mkdirat(current->fd, name.c_str(), 0777) == 0)
                next = OpenFolderAt(current->fd, name);
            if (next < 0)
                return nullptr;
            current = &folders[key];
            current->fd = next;
        }
        return current;
    }
};

std::mutex g_confinementMutex;
Confinement* g_confinement = nullptr;

// Where a file goes: the descriptor of its folder and its name there.
struct Target {
    Descriptor owned; // the folder's descriptor when it is not one of the export's
    int folder = -1;
    std::string name;
};

// Finds the folder of path: through the export's descriptors when it lies below the export
// folder (the first write there removes stale temporaries), else opened here. 0 or errno.
int FindTarget(const std::string& path, Target& target)
{
    const fs::path normal = fs::path(path).lexically_normal();
    target.name = normal.filename().string();
    if (target.name.empty() || target.name == "." || target.name == "..")
        return EISDIR;
    const fs::path parent = normal.parent_path();
    {
        std::lock_guard<std::mutex> lock(g_confinementMutex);
        for (const fs::path& root : g_confinement ? g_confinement->roots : std::vector<fs::path>()) {
            const fs::path relative = parent.empty() ? fs::path() : parent.lexically_relative(root);
            if (relative.empty() || *relative.begin() == "..")
                continue;
            Confinement::Folder* folder = g_confinement->Open(relative, false);
            if (!folder)
                return errno;
            if (!folder->swept) {
                folder->swept = true;
                RemoveStaleTemporaries(folder->fd);
            }
            target.folder = folder->fd;
            return 0;
        }
    }
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    target.owned.reset(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    target.folder = target.owned.get();
    return target.folder < 0 ? errno : 0;
}

// A temporary file beside the target, removed unless it became the target.
class TempFile {
public:
    explicit TempFile(int folder) : m_folder(folder) {}
    ~TempFile()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_name.empty())
            unlinkat(m_folder, m_name.c_str(), 0);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // 0 or errno.
    int Create(mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[48];
            std::snprintf(name, sizeof name, "%s%ld-%u%s", kTempPrefix, static_cast<long>(getpid()), g_tempCounter++,
                          kTempSuffix);
            m_fd = openat(m_folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                m_name = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    int fd() const { return m_fd; }

    // Closes the file and renames it over name; 0 or errno.
    int Commit(const std::string& name)
    {
        const int fd = std::exchange(m_fd, -1);
        if (close(fd) != 0 || renameat(m_folder, m_name.c_str(), m_folder, name.c_str()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    int m_folder;
    int m_fd = -1;
    std::string m_name;
};

// Writes all of data; 0 or errno.
int WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

// Opens the source of a copy for reading into in: 0, or why it is no source (CheckSourceFile).
int OpenSource(const std::string& from, Descriptor& in)
{
    struct stat source;
    if (stat(from.c_str(), &source) != 0)
        return errno;
    // Decided before the kind and the open: a file of the kernel's state, a device or a folder
    // there included, is named as such and not even opened.
    if (IsPseudoFileSystemFile(from))
        return kSystemFileError;
    if (!S_ISREG(source.st_mode))
        return S_ISDIR(source.st_mode) ? EISDIR : EINVAL;
    // Non-blocking: a FIFO put in the file's place since the test would block the open.
    in.reset(open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0)
        return errno;
    struct stat opened;
    if (fstat(in.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return EINVAL;
    fcntl(in.get(), F_SETFL, fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
    return 0;
}

bool IsFolderAt(const Target& target)
{
    struct stat st;
    return fstatat(target.folder, target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

OutputResult WriteOutputFile(const std::string& path, std::string_view bytes)
{
    Target target;
    if (const int error = FindTarget(path, target))
        return Failed(OutputResult::Status::WriteFailed, error);
    if (IsFolderAt(target))
        return Failed(OutputResult::Status::WriteFailed, EISDIR);
    TempFile temp(target.folder);
    int error = temp.Create(0666);
    if (error == 0)
        error = WriteAll(temp.fd(), bytes.data(), bytes.size());
    if (error == 0)
        error = temp.Commit(target.name);
    return error == 0 ? OutputResult{} : Failed(OutputResult::Status::WriteFailed, error);
}

int CheckSourceFile(const std::string& path)
{
    Descriptor in;
    return OpenSource(path, in);
}

OutputResult CopyOutputFile(const std::string& from, const std::string& to)
{
    Descriptor in;
    if (const int error = OpenSource(from, in))
        return Failed(OutputResult::Status::Skipped, error);
    struct stat opened;
    if (fstat(in.get(), &opened) != 0)
        return Failed(OutputResult::Status::Skipped, errno);

    Target target;
    if (const int error = FindTarget(to, target))
        return Failed(OutputResult::Status::WriteFailed, error);
    // The same file under another name: it already holds the bytes.
    struct stat existing;
    if (fstatat(target.folder, target.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(existing.st_mode) && existing.st_dev == opened.st_dev && existing.st_ino == opened.st_ino)
            return OutputResult{};
        if (S_ISDIR(existing.st_mode))
            return Failed(OutputResult::Status::WriteFailed, EISDIR);
    }

    TempFile temp(target.folder);
    if (const int error = temp.Create(opened.st_mode & 0777))
        return Failed(OutputResult::Status::WriteFailed, error);
    // In the kernel where the file system can; any refusal or error falls back to reading and
    // writing from where the kernel stopped, which tells a failed read from a failed write.
    for (;;) {
        const ssize_t n = copy_file_range(in.get(), nullptr, temp.fd(), nullptr, std::size_t(1) << 30, 0);
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
    }
    std::vector<char> buffer(std::size_t(1) << 17);
    for (;;) {
        const ssize_t n = read(in.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failed(OutputResult::Status::Skipped, errno);
        }
        if (n == 0)
            break;
        if (const int error = WriteAll(temp.fd(), buffer.data(), std::size_t(n)))
            return Failed(OutputResult::Status::WriteFailed, error);
    }
    if (const int error = temp.Commit(target.name))
        return Failed(OutputResult::Status::WriteFailed, error);
    return OutputResult{};
}

int RemoveOutputFile(const std::string& path, bool onlyEmpty)
{
    Target target;
    if (const int error = FindTarget(path, target))
        return error;
    struct stat st;
    if (fstatat(target.folder, target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (onlyEmpty && !(S_ISREG(st.st_mode) && st.st_size == 0))
        return ENOTEMPTY;
    return unlinkat(target.folder, target.name.c_str(), 0) == 0 ? 0 : errno;
}

std::string DescribeOutputError(int error)
{
    if (error == kSystemFileError)
        return LoadResMessage(IDS_SYSTEM_FILE_NOT_READ, "a file of the system, which no export reads");
    if (error == ENOSPC) {
        const std::string text = LoadResString(IDS_DISK_FULL);
        if (!text.empty())
            return text;
    }
    return std::generic_category().message(error);
}

OutputFolderScope::OutputFolderScope(const std::string& folder) : m_folder(folder)
{
    auto confinement = std::make_unique<Confinement>();
    // The folder itself is the one the user chose, a link there included; only what lies below
    // it is opened without following links.
    const int root = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        confinement->rootError = errno;
    else
        confinement->folders[""].fd = root;
    fs::path given = fs::path(folder).lexically_normal();
    if (!given.has_filename() && given.has_parent_path() && given != given.root_path())
        given = given.parent_path();
    confinement->roots.push_back(given);
    std::error_code ec;
    const fs::path resolved = fs::canonical(folder, ec);
    if (!ec && resolved != given)
        confinement->roots.push_back(resolved);
    std::lock_guard<std::mutex> lock(g_confinementMutex);
    confinement->outer = g_confinement;
    g_confinement = confinement.release();
}

OutputFolderScope::~OutputFolderScope()
{
    std::lock_guard<std::mutex> lock(g_confinementMutex);
    Confinement* ended = g_confinement;
    g_confinement = ended->outer;
    delete ended;
}

int OutputFolderScope::OpenSubFolder(const std::string& relative, bool create)
{
    std::lock_guard<std::mutex> lock(g_confinementMutex);
    return g_confinement->Open(fs::path(relative).lexically_normal(), create) ? 0 : errno;
}
