#include "platform/IniFile.h"

#include <QFile>
#include <QString>

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One pair of matching quotes around a value is taken off, as the system's profile reader does.
std::string_view Unquote(std::string_view s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() == b.size() && a == b)
        return true;
    return QString::fromLocal8Bit(a).compare(QString::fromLocal8Bit(b), Qt::CaseInsensitive) == 0;
}

std::string CutToBuffer(const std::string& text, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return std::string();
    std::size_t n = text.size();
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
                current = nullptr;
                continue;
            }
            ini.m_sections.push_back(Section{std::string(Trim(line.substr(1, close - 1))), {}});
            current = &ini.m_sections.back();
            continue;
        }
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
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return Parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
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
    std::optional<std::string> found = ini ? ini->value(section, key) : std::nullopt;
    return CutToBuffer(found ? *found : defaultValue, bufferSize);
}
