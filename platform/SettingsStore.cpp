/*
 * Converts settings between text and a list of keys with their values, and moves that text to and
 * from disk. Load() passes the file's bytes to Parse(), which builds the keys through addKey();
 * save() writes the result of serialize(). Key lookups normalize the path first, and names and
 * paths are compared by a linear search that ignores ASCII case. Escape() and Unescape() must stay
 * exact inverses, because names, paths and texts pass through one on writing and the other on
 * reading.
 */
#include "platform/SettingsStore.h"

#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Only A to Z are folded, independent of the locale; bytes of non-ASCII letters must match
// exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Parse() splits at raw newlines and drops a carriage return at the line end, so both need
        // escapes. "=" and "]" need them because they end a name and a key path.
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '=': out += "\\="; break;
        case ']': out += "\\]"; break;
        case '\0': out += "\\0"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        default: out += c; break;  // "\\", "\=", "\]" and anything else: the character itself
        }
    }
    return out;
}

// A value name must not read back as a comment or a key line.
std::string EscapeName(std::string_view name)
{
    std::string out = Escape(name);
    // Unescape() drops the added backslash through its default case: "#x" is written as "\#x" and
    // reads back as "#x".
    if (!out.empty() && (out[0] == '#' || out[0] == ';' || out[0] == '['))
        out.insert(0, 1, '\\');
    return out;
}

// Position of the first "=" not escaped by a backslash, or npos.
std::size_t FindUnescaped(std::string_view text, char wanted)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after a backslash is skipped whatever it is. Searching "a\=b=sz:c" for "="
        // passes the one at index 2 and returns 4.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == wanted)
            return i;
    }
    return std::string_view::npos;
}

std::string DwordBytes(std::uint32_t v)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

std::uint32_t BytesDword(const std::string& bytes)
{
    std::uint32_t v = 0;
    // Absent bytes count as zero and bytes after the fourth are ignored, so any length gives a
    // result.
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return v;
}

}  // namespace

std::string SettingsStore::NormalizeKeyPath(const std::string& path)
{
    std::string out;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t next = path.find('\\', pos);
        if (next == std::string::npos)
            next = path.size();
        // Equal positions mean an empty component, from a leading, doubled or trailing separator.
        // A path of separators alone gives the empty text.
        if (next > pos) {
            if (!out.empty())
                out += '\\';
            out.append(path, pos, next - pos);
        }
        pos = next + 1;
    }
    return out;
}

SettingsStore SettingsStore::Parse(std::string_view text)
{
    SettingsStore store;
    SettingsKeyData* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            std::size_t close = FindUnescaped(line.substr(1), ']');
            // Cleared before the header is checked, so values below a malformed or empty header
            // are dropped instead of landing in the previous key.
            current = nullptr;
            if (close == std::string_view::npos)
                continue;
            // close is counted from after the bracket, so it is also the length of the path.
            // Unescaping must come first: separators are doubled in the file, and normalizing
            // would reduce "A\\B" to "A\B", which then unescapes to "AB".
            std::string path = NormalizeKeyPath(Unescape(line.substr(1, close)));
            if (!path.empty())
                current = &store.addKey(path);
            continue;
        }
        if (!current)
            continue;
        std::size_t eq = FindUnescaped(line, '=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        SettingsValue value;
        value.name = Unescape(line.substr(0, eq));
        std::string_view data = line.substr(eq + 1);
        if (data.substr(0, 3) == "sz:") {
            value.bytes = Unescape(data.substr(3));
            // The text form leaves out the terminating zero; serialize() removes it again.
            value.bytes += '\0';
        } else if (data.substr(0, 6) == "dword:") {
            std::string_view hex = data.substr(6);
            // Eight digits fill 32 bits; a ninth would push the first one out of v.
            if (hex.empty() || hex.size() > 8)
                continue;
            std::uint32_t v = 0;
            bool ok = true;
            for (char c : hex) {
                int d = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
                if (d < 0) {
                    ok = false;
                    break;
                }
                // Each digit moves the earlier ones up four bits: "96" gives 9, then 0x96, which
                // is 150.
                v = (v << 4) | std::uint32_t(d);
            }
            if (!ok)
                continue;
            value.isDword = true;
            value.bytes = DwordBytes(v);
        } else {
            continue;
        }
        // A repeated name replaces the earlier value, including its spelling, but stays at the
        // earlier position.
        if (SettingsValue* existing = findValue(*current, value.name))
            *existing = std::move(value);
        else
            current->values.push_back(std::move(value));
    }
    return store;
}

std::string SettingsStore::serialize() const
{
    std::string out = "; Settings of Tessavo, one [key] per group, name=sz:text or name=dword:hex.\n";
    for (const SettingsKeyData& key : m_keys) {
        out += "\n[" + Escape(key.path) + "]\n";
        for (const SettingsValue& v : key.values) {
            out += EscapeName(v.name);
            if (v.isDword) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%08x", unsigned(BytesDword(v.bytes)));
                out += "=dword:";
                out += hex;
            } else {
                std::string text = v.bytes;
                // Only one trailing zero is the terminator; other zero bytes belong to the value
                // and are written as escapes.
                if (!text.empty() && text.back() == '\0')
                    text.pop_back();
                out += "=sz:" + Escape(text);
            }
            out += '\n';
        }
    }
    return out;
}

std::optional<SettingsStore> SettingsStore::Load(const std::string& file)
{
    QFile f(QFile::decodeName(QByteArray::fromStdString(file)));
    if (!f.exists())
        return SettingsStore();
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;  // never overwrite what could not be read
    QByteArray bytes = f.readAll();
    // A read that broke off would parse as a shorter store, and the next save would make the loss
    // permanent.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return Parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool SettingsStore::save(const std::string& file) const
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(file));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile collects the data in a temporary file and replaces the target in commit(), so each
    // failure before that leaves the old settings in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const std::string text = serialize();
    if (f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

SettingsKeyData* SettingsStore::findKey(const std::string& path)
{
    const std::string norm = NormalizeKeyPath(path);
    for (SettingsKeyData& key : m_keys) {
        if (EqualNoCase(key.path, norm))
            return &key;
    }
    return nullptr;
}

const SettingsKeyData* SettingsStore::findKey(const std::string& path) const
{
    return const_cast<SettingsStore*>(this)->findKey(path);
}

SettingsKeyData& SettingsStore::addKey(const std::string& path)
{
    const std::string norm = NormalizeKeyPath(path);
    std::size_t slash = norm.rfind('\\');
    // Parents go in first: "A\B\C" in an empty store adds "A", "A\B" and then "A\B\C".
    // subKeyNames() depends on this, since it lists only keys that have their own entry.
    if (slash != std::string::npos)
        addKey(norm.substr(0, slash));
    if (SettingsKeyData* existing = findKey(norm))
        return *existing;
    // Appending to a deque leaves references to existing elements valid, so keys handed out
    // earlier remain usable.
    m_keys.push_back(SettingsKeyData{norm, {}});
    return m_keys.back();
}

std::vector<std::string> SettingsStore::subKeyNames(const std::string& path) const
{
    const std::string norm = NormalizeKeyPath(path);
    std::vector<std::string> names;
    for (const SettingsKeyData& key : m_keys) {
        std::size_t slash = key.path.rfind('\\');
        // The last separator must lie exactly where the given path ends, which keeps only direct
        // children. For "A", the key "A\B" has it at 1 and qualifies, while "A\B\C" has it at 3
        // and does not. Top-level keys have no separator, so an empty path lists nothing.
        if (slash == std::string::npos || slash != norm.size())
            continue;
        if (EqualNoCase(std::string_view(key.path).substr(0, slash), norm))
            names.push_back(key.path.substr(slash + 1));
    }
    return names;
}

SettingsValue* SettingsStore::findValue(SettingsKeyData& key, const std::string& name)
{
    for (SettingsValue& v : key.values) {
        // Parse() and the write path in Settings search here before adding, so they keep at most
        // one value per name in a key, whatever its case.
        if (EqualNoCase(v.name, name))
            return &v;
    }
    return nullptr;
}

const SettingsValue* SettingsStore::findValue(const SettingsKeyData& key, const std::string& name)
{
    return findValue(const_cast<SettingsKeyData&>(key), name);
}
