/*
 * Reads and changes named values under one key path without any cache. Each access loads the whole
 * store file through SettingsStore and looks the key up again by path; a change then saves the
 * whole file back. An open Settings object therefore sees what another one has written. Both write
 * methods turn their value into bytes and share WriteValue(), and no lock covers its load, change
 * and save, so calls must not overlap.
 */
#include "platform/Settings.h"

#include <QStandardPaths>
#include <QFile>

#include "platform/SettingsStore.h"

namespace {

// Empty means no override. StoreFile() looks here on every call, so a change also redirects
// Settings objects that are already open.
std::string g_storeOverride;

}  // namespace

std::string Settings::StoreFile()
{
    if (!g_storeOverride.empty())
        return g_storeOverride;
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(config).toStdString() + "/tessavo/settings.reg";
}

void Settings::SetStoreFileOverride(const std::string& path)
{
    g_storeOverride = path;
}

std::optional<Settings> Settings::Open(const std::string& keyPath)
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    // A missing file loads as an empty store, so only findKey() can tell that the key does not
    // exist.
    if (!store || !store->findKey(keyPath))
        return std::nullopt;
    return Settings(SettingsStore::NormalizeKeyPath(keyPath));
}

std::optional<Settings> Settings::Create(const std::string& keyPath)
{
    const std::string norm = SettingsStore::NormalizeKeyPath(keyPath);
    if (norm.empty())
        return std::nullopt;
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    if (!store)
        return std::nullopt;
    // The file is written only when the key is new; opening an existing key leaves it untouched.
    if (!store->findKey(norm)) {
        store->addKey(norm);
        if (!store->save(StoreFile()))
            return std::nullopt;
    }
    return Settings(norm);
}

bool Settings::readString(const std::string& name, std::string& value, std::size_t bufferSize) const
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    const SettingsKeyData* key = store ? store->findKey(m_keyPath) : nullptr;
    const SettingsValue* v = key ? SettingsStore::findValue(*key, name) : nullptr;
    // The limit counts the terminating zero: with 255, a text of 254 bytes passes and one of 255
    // is refused. On failure value keeps its old content.
    if (!v || v->bytes.size() > bufferSize)
        return false;
    // Without a zero byte, as in a dword of four non-zero bytes, find() gives npos and all bytes
    // are taken.
    value = v->bytes.substr(0, v->bytes.find('\0'));
    return true;
}

bool Settings::readDword(const std::string& name, std::uint32_t& value) const
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    const SettingsKeyData* key = store ? store->findKey(m_keyPath) : nullptr;
    const SettingsValue* v = key ? SettingsStore::findValue(*key, name) : nullptr;
    if (!v || v->bytes.size() > 4)
        return false;
    std::uint32_t result = 0;
    // The lowest byte comes first, so 2C 01 gives 0x12C, which is 300. The cast to unsigned char
    // prevents sign extension of bytes from 0x80 up where char is signed.
    for (std::size_t i = 0; i < v->bytes.size(); ++i)
        result |= std::uint32_t(static_cast<unsigned char>(v->bytes[i])) << (8 * i);
    value = result;
    return true;
}

namespace {

bool WriteValue(const std::string& keyPath, const std::string& name, bool isDword, std::string bytes)
{
    // Parse() skips a line that begins with "=", so a value without a name would not survive the
    // next load.
    if (name.empty())
        return false;
    std::optional<SettingsStore> store = SettingsStore::Load(Settings::StoreFile());
    if (!store)
        return false;
    SettingsKeyData& key = store->addKey(keyPath);  // an open key that vanished comes back
    SettingsValue* v = SettingsStore::findValue(key, name);
    if (!v) {
        key.values.push_back(SettingsValue{name, isDword, {}});
        v = &key.values.back();
    }
    // An existing value keeps its position and the spelling of its name. Type and bytes change
    // together because serialize() chooses the text form by isDword.
    v->isDword = isDword;
    v->bytes = std::move(bytes);
    return store->save(Settings::StoreFile());
}

}  // namespace

bool Settings::writeString(const std::string& name, const std::string& value)
{
    std::string bytes = value.substr(0, value.find('\0'));
    bytes += '\0';
    return WriteValue(m_keyPath, name, false, std::move(bytes));
}

bool Settings::writeDword(const std::string& name, std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return WriteValue(m_keyPath, name, true, std::move(bytes));
}

bool Settings::deleteValue(const std::string& name)
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    SettingsKeyData* key = store ? store->findKey(m_keyPath) : nullptr;
    if (!key)
        return false;
    for (auto it = key->values.begin(); it != key->values.end(); ++it) {
        // findValue() does the case-insensitive match; comparing addresses finds the iterator that
        // erase() needs. Erasing invalidates it, so the loop must end there.
        if (&*it == SettingsStore::findValue(*key, name)) {
            key->values.erase(it);
            return store->save(StoreFile());
        }
    }
    return false;
}

std::vector<std::string> Settings::valueNames() const
{
    std::vector<std::string> names;
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    if (const SettingsKeyData* key = store ? store->findKey(m_keyPath) : nullptr) {
        for (const SettingsValue& v : key->values)
            names.push_back(v.name);
    }
    return names;
}

std::optional<Settings::ValueType> Settings::valueType(const std::string& name) const
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    const SettingsKeyData* key = store ? store->findKey(m_keyPath) : nullptr;
    const SettingsValue* v = key ? SettingsStore::findValue(*key, name) : nullptr;
    if (!v)
        return std::nullopt;
    return v->isDword ? ValueType::Dword : ValueType::String;
}

std::vector<std::string> Settings::subKeyNames() const
{
    std::optional<SettingsStore> store = SettingsStore::Load(StoreFile());
    return store ? store->subKeyNames(m_keyPath) : std::vector<std::string>();
}
