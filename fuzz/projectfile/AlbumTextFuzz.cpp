// Feeds arbitrary lines to the ".www" text reader (after a version-3 line).
#include <cstddef>
#include <cstdint>
#include <string>

#include "AlbumFuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes = "version=3\r\n";
    bytes.append(reinterpret_cast<const char*>(data), size);
    albumfuzz::LoadAndCheck(bytes);
    return 0;
}
