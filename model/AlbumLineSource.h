// Reads an album file's bytes the way the format's text mode reads them: a CR LF pair counts as
// one LF, any other CR stays, and each read takes a piece of at most 1023 bytes that ends at the
// first LF. The pieces are views into the caller's buffer, which must outlive the source.
// Owned by whoever parses; any thread.
#pragma once

#include <cstddef>
#include <string_view>

class AlbumLineSource {
public:
    explicit AlbumLineSource(std::string_view bytes) : m_bytes(bytes) {}

    // The next piece without its trailing LF; false at the end of the bytes.
    bool NextPiece(std::string_view& piece);

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    // Offset of the LF that ends the line at m_pos (the size when the last line has none), found
    // once per line: a long line is read in many pieces.
    std::size_t m_lineEnd = 0;
    bool m_lineEndKnown = false;
};
