// What a load reads before it touches the live album: the two property records and the folders in
// file order. A load fills one of these and hands it over only when the whole file was read, so a
// failed load never leaves half of a file in the album. Owned by the load; UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/LayoutProperty.h"
#include "model/SiteFolder.h"
#include "model/WebsiteProperty.h"

struct AlbumStaging {
    AlbumStaging() { website.Reset(false); }

    CWebsiteProperty website; // reset without the "GENERATOR" entry: the file brings its metas
    CLayoutProperty layout;
    std::vector<std::unique_ptr<CSiteFolder>> folders;
};
