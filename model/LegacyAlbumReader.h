// Reads the old binary album files (versions 1 and 2) into an AlbumStaging: the property blocks,
// header, footer, meta records and layout block, then the folder records in pre-order. Decodes
// field by field at the format's offsets through a bounds-checked reader, so no count or length
// in the file is trusted before the bytes are there. Owned by one load; UI thread.
#pragma once

#include <memory>

#include "model/LeReader.h"

struct AlbumStaging;
class CAreaProperty;
class CSiteFolder;

class LegacyAlbumReader {
public:
    enum class Result { Ok, BadVersion, Truncated };

    LegacyAlbumReader(std::string_view bytes, AlbumStaging& staging) : m_in(bytes), m_staging(staging) {}

    // Everything up to the end of the layout block. On BadVersion the caller shows "Unkown
    // version!"; on Truncated the file ended inside the blocks.
    Result ReadLegacyProperties();
    // The folder records; false when not even the first one is whole. A later record that is
    // cut off ends the list.
    bool ReadLegacyTree();
    // One folder record with its links, or null when it cannot be read whole.
    std::unique_ptr<CSiteFolder> ReadLegacyFolder();

private:
    bool ReadArea(CAreaProperty& area);

    LeReader m_in;
    AlbumStaging& m_staging;
};
