/*
 * Parses ini text into sections and entries in file order and looks values up without regard to
 * case. Load reads a whole file within a size limit and hands its bytes to Parse.
 * ReadProfileString loads the file again on each call and falls back to the default when file,
 * section or key is missing. ProfileValue stands apart from these and turns the raw bytes of a
 * value into text of bounded length.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QStringDecoder>

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is taken off only at the end, which lets files with CR LF line ends
    // parse like those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One pair of matching quotes around a value is taken off, as the system's profile reader does.
std::string_view Unquote(std::string_view s)
{
    // Parse trims before it calls this, so blanks inside the quotes survive. A single quote
    // character alone is too short to be a pair and stays.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool SameName(const std::string& a, const std::string& b)
{
    // Equal bytes need no conversion; other names are decoded from the local encoding so that
    // letters outside ASCII can match without regard to case too.
    if (a.size() == b.size() && a == b)
        return true;
    return QString::fromLocal8Bit(a).compare(QString::fromLocal8Bit(b), Qt::CaseInsensitive) == 0;
}

std::string CutToBuffer(const std::string& text, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return std::string();
    std::size_t n = text.size();
    // The buffer size includes a terminating null. With size 4, the four bytes of "abé" are first
    // cut to three, which would split the é, so the loop steps back and "ab" is returned.
    if (n > bufferSize - 1) {
        n = bufferSize - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    return text.substr(0, n);
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes)
{
    IniFile ini;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // After a broken header the entries that follow are dropped until the next good
                // one, instead of landing in the section before it.
                current = nullptr;
                continue;
            }
            ini.m_sections.push_back(Section{std::string(Trim(line.substr(1, close - 1))), {}});
            // Adding a section may move the others in memory, so the pointer is taken anew after
            // each push_back.
            current = &ini.m_sections.back();
            continue;
        }
        // The first equals sign divides the line, so a=b=c gives the key a and the value b=c.
        std::size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        std::string key(Trim(line.substr(0, eq)));
        if (key.empty())
            continue;
        current->entries.push_back(Entry{std::move(key), std::string(Unquote(Trim(line.substr(eq + 1))))});
    }
    return ini;
}

std::optional<IniFile> IniFile::Load(const std::string& path)
{
    // Checked before the open and again on what was opened, which never waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Closes the descriptor on every return from here on.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > kMaxFileBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew past the limit, or one whose size the
    // system does not know.
    std::string bytes(kMaxFileBytes + 1, '\0');
    std::size_t total = 0;
    while (total < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        total += std::size_t(n);
    }
    if (total > kMaxFileBytes)
        return std::nullopt;
    // The zero bytes beyond what was read must go before parsing.
    bytes.resize(total);
    return Parse(bytes);
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const
{
    for (const Section& s : m_sections) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& e : s.entries) {
            if (SameName(e.key, key))
                return e.value;
        }
        return std::nullopt;  // only the first section of a name is read
    }
    return std::nullopt;
}

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferSize)
{
    std::optional<IniFile> ini = IniFile::Load(path);
    // A key with an empty value counts as found and gives empty text, not the default.
    std::optional<std::string> found = ini ? ini->value(section, key) : std::nullopt;
    return CutToBuffer(found ? *found : defaultValue, bufferSize);
}

std::string ProfileValue(const std::string& bytes, const char* codePage, std::size_t bufferSize)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoding itself happens as its result is taken.
    const QString asUtf8 = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    QStringDecoder decoder(codePage);
    // Bytes that are valid UTF-8 are kept as they are, as are those for which the code page is
    // unknown. Only the rest are converted.
    if (!utf8.hasError() || !decoder.isValid())
        return CutToBuffer(bytes, bufferSize);
    if (bufferSize == 0)
        return std::string();
    // The decoder keeps a character cut at the end to itself.
    const std::size_t n = std::min(bytes.size(), bufferSize - 1);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(n)));
    return text.toLocal8Bit().toStdString();
}
