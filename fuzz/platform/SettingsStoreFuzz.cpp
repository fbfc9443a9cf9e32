// Feeds arbitrary bytes to the settings file reader; what it keeps must survive a write and a
// second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SettingsStore store = SettingsStore::Parse(bytes);
    const std::string text = store.serialize();
    if (SettingsStore::Parse(text).serialize() != text)
        std::abort();
    (void)store.findKey("SOFTWARE\\Tessavo\\EnvSetting");
    (void)store.subKeyNames("SOFTWARE\\Tessavo");
    return 0;
}
