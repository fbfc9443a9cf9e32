// A reader of initialisation files ("[Section]" lines, then "key=value" lines), as the
// viewer's language files use them. Section and key names match without regard to case;
// the first section and the first key of a name win. Keys and values are trimmed of blanks
// and tabs around them; a value loses one pair of matching quotes (" or ') around it and is
// otherwise taken whole (no escapes).
// An IniFile is a parsed copy of one file; any thread may read it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    static IniFile Parse(std::string_view bytes);
    // std::nullopt when the file cannot be read or is no regular file of at most kMaxFileBytes
    // (a pipe or a device named as the file is never waited for nor read).
    static std::optional<IniFile> Load(const std::string& path);
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The value of key in section; std::nullopt when either is missing.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> m_sections;
};

// Reads one value as the system's profile reader does: the value, or defaultValue when the file,
// the section or the key is missing; cut to bufferSize - 1 bytes (never inside a UTF-8
// character). The result's length is what the reader reports (0 for an empty value).
std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferSize = 1024);

// A value as the profile reader of a system with the code page gives it: at most bufferSize - 1
// bytes of the file. A value that is UTF-8 stays so (never cut inside a character); any other
// is read in the code page (an IANA name such as "Big5") and given in the locale's encoding,
// a character cut at the end dropped.
std::string ProfileValue(const std::string& bytes, const char* codePage, std::size_t bufferSize = 1024);
