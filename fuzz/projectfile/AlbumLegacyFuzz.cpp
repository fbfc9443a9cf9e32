// Feeds arbitrary bytes to the album loader as they are: mostly old binary albums (versions 1
// and 2) from the seeds, and whatever the version dispatch makes of the rest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AlbumFuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    albumfuzz::LoadAndCheck(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
