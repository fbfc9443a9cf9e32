// The line writers of the ".www" album file (format version 3): key, "=", value and LF, each LF
// becoming CR LF on disk. Texts go out as the records hold them; a text that the reader's line
// rules could not give back whole gets, after its plain line, an added key "<key>.x" with the
// whole text escaped. Plain functions over the records; the album walk is Album::SaveAlbum's.
#pragma once

#include <cstdint>
#include <string_view>

class CrlfSink;
class CLayoutProperty;
class CSiteFolder;
class CWebsiteProperty;

namespace albumfile {

// keepEndBlanks: a text with blanks at either end also gets its ".x" key, so it reloads whole (the
// folder and link texts: an imported path or name may end in a blank).
void WriteKeyValue(std::string_view key, std::string_view value, CrlfSink& out, bool keepEndBlanks = false);
void WriteKeyInt(std::string_view key, int32_t value, CrlfSink& out);
void WriteKeyColor(std::string_view key, int32_t value, CrlfSink& out);

// The version line, the website section, one meta section per entry and the layout section.
void WriteAlbumProperties(const CWebsiteProperty& website, const CLayoutProperty& layout, CrlfSink& out);
// One "folder" section and the "page" section of each of its links.
void WriteFolder(const CSiteFolder& folder, CrlfSink& out);

} // namespace albumfile
