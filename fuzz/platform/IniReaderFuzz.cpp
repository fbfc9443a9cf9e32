// Feeds arbitrary bytes to the INI reader as a language file and looks up keys in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(bytes);
    for (const char* key : {"Slide show", "Zoom In", "next", "", "="})
        (void)ini.value("String", key);
    // Keys and sections named by the input itself.
    const std::size_t half = size / 2;
    (void)ini.value(std::string(bytes.substr(0, half)), std::string(bytes.substr(half)));
    return 0;
}
