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

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string norm = NormalizeSeparators(path);
    std::size_t pos = 0;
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

void SetProgramFolderOverride(const std::string& folder)
{
    g_programFolderOverride = folder;
}

std::string NormalizeSeparators(const std::string& path)
{
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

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
    return std::equal(fc.begin(), fc.end(), pc.begin());
}

std::string FileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name == "." || name == ".." ? std::string() : name;
}

std::string ProgramDataFile(const std::string& subfolder, const std::string& name)
{
    const std::string file = FileNamePart(name);
    return file.empty() ? std::string() : JoinPath(JoinPath(ProgramFolder(), subfolder), file);
}

std::string LowerCaseFileName(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    QString name = QString::fromLocal8Bit(path.data() + start, qsizetype(path.size() - start));
    return path.substr(0, start) + name.toLower().toLocal8Bit().toStdString();
}

bool CopyFileOverwrite(const std::string& from, const std::string& to)
{
    return CopyOutputFile(from, to).ok();
}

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
        std::error_code typeEc;
        bool isDir = it->is_directory(typeEc);
        if ((kind == ListKind::Files && isDir) || (kind == ListKind::Folders && !isDir))
            continue;
        std::string name = it->path().filename().string();
        entries.push_back(Named{QString::fromLocal8Bit(name).toCaseFolded(), std::move(name)});
    }
    std::sort(entries.begin(), entries.end(), [](const Named& a, const Named& b) {
        int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (Named& e : entries)
        names.push_back(std::move(e.name));
    return names;
}

namespace {

void AppendPercent(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

} // namespace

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
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
