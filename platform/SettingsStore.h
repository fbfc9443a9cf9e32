// The contents of the settings file and its text form. Used by Settings; public for tests and
// the fuzz target. Value type and order of keys and values are kept.
//
// Text form, one item per line ("\\", "\n", "\r", "\t", "\=" and "\]" escape in names and
// texts):
//   [SOFTWARE\\Tessavo\\EnvSetting]
//   ThumbnailMaxSizeX=dword:00000096
//   RecentFile1=sz:/home/u/album.www
// Lines that do not fit the form are skipped when read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

struct SettingsValue {
    std::string name;
    bool isDword = false;
    std::string bytes;  // REG_SZ: the text and its terminating zero; REG_DWORD: 4 bytes LE
};

struct SettingsKeyData {
    std::string path;  // components separated by "\"
    std::vector<SettingsValue> values;
};

class SettingsStore {
public:
    static SettingsStore Parse(std::string_view text);
    std::string serialize() const;

    // Reads the file; a missing file is an empty store, an unreadable one gives std::nullopt.
    static std::optional<SettingsStore> Load(const std::string& file);
    // Writes the file atomically (creating its folder); false on failure.
    bool save(const std::string& file) const;

    SettingsKeyData* findKey(const std::string& path);
    const SettingsKeyData* findKey(const std::string& path) const;
    // Finds or adds the key and the keys above it.
    SettingsKeyData& addKey(const std::string& path);
    std::vector<std::string> subKeyNames(const std::string& path) const;

    static SettingsValue* findValue(SettingsKeyData& key, const std::string& name);
    static const SettingsValue* findValue(const SettingsKeyData& key, const std::string& name);

    // "a\\\\b\\" -> "a\\b": empty components dropped.
    static std::string NormalizeKeyPath(const std::string& path);

private:
    std::deque<SettingsKeyData> m_keys;  // a deque keeps references to keys valid
};
