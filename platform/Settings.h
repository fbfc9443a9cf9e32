// The settings store in the role of the registry: keys such as "SOFTWARE\Tessavo\EnvSetting"
// holding named string (REG_SZ) and 32-bit (REG_DWORD) values. Everything lives in one per-user
// file, "<XDG config folder>/tessavo/settings.reg", rewritten atomically on every change. Key and
// value names compare without regard to ASCII case, as the registry's do.
// A Settings object is an open key (a path); it holds no file handle. UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The product key under which every key of the program lies.
inline constexpr const char* kProductKey = "SOFTWARE\\Tessavo";

class Settings {
public:
    enum class ValueType { String, Dword };

    // Opens an existing key; std::nullopt when it does not exist or the store cannot be read.
    static std::optional<Settings> Open(const std::string& keyPath);
    // Opens a key, creating it (and the keys above it) when missing; std::nullopt when the
    // store cannot be read or written.
    static std::optional<Settings> Create(const std::string& keyPath);

    const std::string& keyPath() const { return m_keyPath; }

    // A string value of at most bufferSize bytes with its terminating zero; false when the
    // value is missing or longer. Another type is read as its raw bytes, up to the first zero.
    bool readString(const std::string& name, std::string& value, std::size_t bufferSize = 255) const;
    // A 32-bit value; false when missing or longer than 4 bytes. Another type is read as its raw
    // bytes (little-endian, zero-filled).
    bool readDword(const std::string& name, std::uint32_t& value) const;
    bool writeString(const std::string& name, const std::string& value);
    bool writeDword(const std::string& name, std::uint32_t value);
    // True when the value existed and the store was written without it.
    bool deleteValue(const std::string& name);
    // Value names in the order they were first written.
    std::vector<std::string> valueNames() const;
    std::optional<ValueType> valueType(const std::string& name) const;
    // Names of the keys directly below this one.
    std::vector<std::string> subKeyNames() const;

    // The store file; tests point it at a temporary folder (empty text: the default again).
    static std::string StoreFile();
    static void SetStoreFileOverride(const std::string& path);

private:
    explicit Settings(std::string keyPath) : m_keyPath(std::move(keyPath)) {}

    std::string m_keyPath;
};
