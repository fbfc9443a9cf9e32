/*
 * Works on paths and file names as byte strings: splitting, comparing, shortening, case folding
 * and escaping them, with a few functions that reach the disk. One rule, IsOldAlbumPath(), decides
 * which separator a path uses, and NormalizeSeparators() and FileNameStart() both build on it, so
 * splitting and name extraction agree. Comparison is by text alone; links are not resolved. The
 * program folder override is the only state kept between calls, and it has no lock.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include "platform/OutputFile.h"

namespace fs = std::filesystem;

namespace {

std::string g_programFolderOverride;

// Resolves "." and ".." by text: "/a/../../b" gives {"b"}, "../../a" gives {"..", "..", "a"}. The
// leading "/" is not part of the result, so a caller has to tell absolute from relative paths
// itself.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string norm = NormalizeSeparators(path);
    std::size_t pos = 0;
    // pos may equal the size: that last round yields an empty part, which is skipped, and then
    // ends the loop.
    while (pos <= norm.size()) {
        std::size_t next = norm.find('/', pos);
        if (next == std::string::npos)
            next = norm.size();
        std::string part = norm.substr(pos, next - pos);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!(norm.size() > 0 && norm[0] == '/'))
                parts.push_back(part);  // a relative path may climb above its start
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    return parts;
}

}  // namespace

// Tries the override, then Qt, then the link to the running program. Empty when that link cannot
// be read.
std::string ProgramFolder()
{
    if (!g_programFolderOverride.empty())
        return g_programFolderOverride;
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    // Before the application object exists: the folder of the running program file.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// An empty folder removes the override.
void SetProgramFolderOverride(const std::string& folder)
{
    g_programFolderOverride = folder;
}

namespace {

// An old album's path: "\" separates, and it never holds a "/".
bool IsOldAlbumPath(const std::string& path)
{
    // Once a path holds a "/", a "\" in it is an ordinary character of a name, as Linux allows.
    return path.find('/') == std::string::npos;
}

} // namespace

// "a\b" becomes "a/b", but "a/b\c" stays as it is. A second call changes nothing, so Components()
// may be given a path already normalised.
std::string NormalizeSeparators(const std::string& path)
{
    std::string out = path;
    if (IsOldAlbumPath(path))
        std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::size_t FileNameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of(IsOldAlbumPath(path) ? "\\" : "/");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Compares whole components, so "/ab/c" is not inside "/a". A folder is not inside itself.
bool IsPathInside(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    std::string p = NormalizeSeparators(path);
    std::string f = NormalizeSeparators(folder);
    // An absolute path is never inside a relative folder, nor the other way round.
    if ((p[0] == '/') != (f[0] == '/'))
        return false;
    std::vector<std::string> pc = Components(p);
    std::vector<std::string> fc = Components(f);
    if (pc.size() <= fc.size())
        return false;
    // Needs the size test above: equal() reads as many elements of pc as fc has.
    return std::equal(fc.begin(), fc.end(), pc.begin());
}

// Empty when the path ends in a separator or its last part names a folder by "." or "..".
std::string FileNamePart(const std::string& path)
{
    std::string name = path.substr(FileNameStart(path));
    return name == "." || name == ".." ? std::string() : name;
}

// Folders in name are dropped: "x\y.dat" is looked for as "y.dat" in subfolder.
std::string ProgramDataFile(const std::string& subfolder, const std::string& name)
{
    const std::string file = FileNamePart(name);
    return file.empty() ? std::string() : JoinPath(JoinPath(ProgramFolder(), subfolder), file);
}

// Puts insert before the extension and shortens only the stem to fit: "photo.jpg" with "-2" gives
// "photo-2.jpg". insert itself is not cut.
std::string FitFileName(const std::string& name, const std::string& insert)
{
    // An extension is kept only while it leaves the rest of the name some room.
    constexpr std::size_t kStemRoom = 16;
    const std::size_t dot = name.rfind('.');
    // A dot at the very start, as in ".profile", begins no extension.
    std::size_t stemEnd = dot == std::string::npos || dot == 0 ? name.size() : dot;
    if (insert.size() + (name.size() - stemEnd) + kStemRoom > kMaxFileNameBytes)
        stemEnd = name.size();
    const std::string extension = name.substr(stemEnd);
    // The inner min keeps the unsigned subtraction from wrapping when insert alone exceeds the
    // limit; room is then 0.
    const std::size_t room = kMaxFileNameBytes - std::min(kMaxFileNameBytes, insert.size() + extension.size());
    std::size_t cut = std::min(stemEnd, room);
    if (cut < stemEnd) {
        // name[cut] is the first byte dropped; while it is a continuation byte, its character
        // began before the cut and must go whole.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // never inside a UTF-8 character
    }
    return name.substr(0, cut) + insert + extension;
}

// Keeps the start and the end of a long path with "..." between. Both cuts move so that the kept
// parts shrink, dropping a split character. kMessagePathEndBytes must not exceed
// kMessagePathBytes, or the subtraction could wrap.
std::string PathForMessage(const std::string& path)
{
    if (path.size() <= kMessagePathBytes)
        return path;
    const auto continues = [&path](std::size_t at) { return (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80; };
    std::size_t headEnd = kMessagePathEndBytes;
    while (headEnd > 0 && continues(headEnd))
        --headEnd;
    std::size_t tailStart = path.size() - kMessagePathEndBytes;
    while (tailStart < path.size() && continues(tailStart))
        ++tailStart;
    return path.substr(0, headEnd) + "..." + path.substr(tailStart);
}

std::string FoldCase(const std::string& text)
{
    const QString lower = QString::fromLocal8Bit(text.data(), qsizetype(text.size())).toLower();
    return lower.toLocal8Bit().toStdString();
}

// Folding comes first because it can lengthen a name: in UTF-8, U+023A takes two bytes and its
// lower case three.
std::string LowerCaseName(const std::string& name)
{
    return FitFileName(FoldCase(name));
}

std::string LowerCaseFileName(const std::string& path)
{
    const std::size_t start = FileNameStart(path);
    return path.substr(0, start) + LowerCaseName(path.substr(start));
}

// False for an unusable source as well as for a failed write; the cause is not passed on.
bool CopyFileOverwrite(const std::string& from, const std::string& to)
{
    return CopyOutputFile(from, to).ok();
}

// A folder that cannot be opened gives an empty list, and an error midway ends the list with the
// names read so far.
std::vector<std::string> ListFolderSorted(const std::string& folder, ListKind kind)
{
    struct Named {
        QString key;  // the name folded for comparing
        std::string name;
    };
    std::vector<Named> entries;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Separate from ec, so that an entry whose type cannot be read does not end the loop. Such
        // an entry counts as no folder; a link to a folder counts as one.
        std::error_code typeEc;
        bool isDir = it->is_directory(typeEc);
        if ((kind == ListKind::Files && isDir) || (kind == ListKind::Folders && !isDir))
            continue;
        std::string name = it->path().filename().string();
        // Braced initialisers run left to right, so the key is made before name is moved away.
        entries.push_back(Named{QString::fromLocal8Bit(name).toCaseFolded(), std::move(name)});
    }
    std::sort(entries.begin(), entries.end(), [](const Named& a, const Named& b) {
        int c = a.key.compare(b.key);
        // Names that differ only in case have equal keys; comparing their bytes then puts "A.jpg"
        // before "a.jpg" whatever order the disk gives.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (Named& e : entries)
        names.push_back(std::move(e.name));
    return names;
}

namespace {

// c must be unsigned: a negative char would index outside kHex.
void AppendPercent(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

} // namespace

// Encodes byte by byte, "%" included, so "a b%.jpg" becomes "a%20b%25.jpg". A second call would
// encode the result again.
std::string EncodeAddressPath(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char ch : path) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep)
            out += ch;
        else
            AppendPercent(out, c);
    }
    return out;
}

// Leaves "%" alone, so an address already holding "%20" keeps it.
std::string EscapeTypedAddress(const std::string& address)
{
    std::string out;
    out.reserve(address.size());
    for (char c : address) {
        if (c == '"' || c == '<' || c == '>')
            AppendPercent(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Without this, an empty folder would turn a relative name into one below "/".
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
