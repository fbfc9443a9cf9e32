/*
 * Answers in two steps: the path, with its links resolved, is first compared with a fixed list of
 * top folders, and only a path outside them has the type of its file system looked up in a table.
 * The first step also covers mounts whose type is not in the table, such as a tmpfs under /dev;
 * the second finds a proc or sysfs mounted elsewhere. An empty path is answered with false before
 * either step.
 */
#include "platform/PseudoFileSystem.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/vfs.h>

#include "platform/Paths.h"

namespace {

bool IsPseudoFileSystemType(std::uint32_t type)
{
    static const std::uint32_t kTypes[] = {
        PROC_SUPER_MAGIC,  SYSFS_MAGIC,       DEVPTS_SUPER_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
        SECURITYFS_MAGIC,  PSTOREFS_MAGIC,    BPF_FS_MAGIC,       TRACEFS_MAGIC,      DEBUGFS_MAGIC,
        HUGETLBFS_MAGIC,   BINFMTFS_MAGIC,    EFIVARFS_MAGIC,     NSFS_MAGIC,
        0x62656570 /* configfs */, 0x65735543 /* fusectl */, 0x19800202 /* mqueue */,
    };
    for (std::uint32_t t : kTypes)
        if (type == t)
            return true;
    return false;
}

// Where a link leads; a path that does not resolve is judged as written.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool IsAtOrInside(const std::string& real, const char* folder)
{
    return real == folder || IsPathInside(real, folder);
}

bool OnPseudoFileSystem(const std::string& real)
{
    struct statfs fs {};
    // A failed statfs, as for a path that does not exist, counts as an ordinary file system. The
    // cast to 32 bits lets a magic number with its top bit set match even where f_type is signed
    // and wider.
    return statfs(real.c_str(), &fs) == 0 && IsPseudoFileSystemType(static_cast<std::uint32_t>(fs.f_type));
}

} // namespace

bool IsPseudoFileSystemFolder(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string real = Resolved(path);
    for (const char* folder : {"/proc", "/sys", "/dev", "/run"}) {
        // "/run/media/disk" is inside /run and /run/media, so it gives false without a look at its
        // file system type; "/run/media" itself is not strictly inside and gives true.
        if (IsAtOrInside(real, folder))
            return !IsPathInside(real, "/run/media");
    }
    return OnPseudoFileSystem(real);
}

bool IsPseudoFileSystemFile(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string real = Resolved(path);
    for (const char* folder : {"/proc", "/sys", "/dev"}) {
        if (IsAtOrInside(real, folder))
            return true;
    }
    return OnPseudoFileSystem(real);
}
