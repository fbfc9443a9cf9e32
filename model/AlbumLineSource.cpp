#include "model/AlbumLineSource.h"

#include <cstring>

#include "model/AlbumLineRules.h"

bool AlbumLineSource::NextPiece(std::string_view& piece)
{
    const std::size_t size = m_bytes.size();
    if (m_pos >= size)
        return false;
    const char* start = m_bytes.data() + m_pos;
    const std::size_t left = size - m_pos;
    if (!m_lineEndKnown || m_lineEnd < m_pos) {
        const void* found = std::memchr(start, '\n', left);
        m_lineEnd = found ? std::size_t(static_cast<const char*>(found) - m_bytes.data()) : size;
        m_lineEndKnown = true;
    }
    if (m_lineEnd == size) {
        // Last line without a line end: no CR LF pair in it, every byte is taken as it is.
        const std::size_t take = left < albumfile::kPieceLimit ? left : albumfile::kPieceLimit;
        piece = std::string_view(start, take);
        m_pos += take;
        return true;
    }
    const std::size_t lineEnd = m_lineEnd - m_pos; // offset of the LF
    const bool crBeforeLf = lineEnd > 0 && start[lineEnd - 1] == '\r';
    // Length of the line as text mode delivers it, LF included.
    const std::size_t textLength = (crBeforeLf ? lineEnd - 1 : lineEnd) + 1;
    if (textLength <= albumfile::kPieceLimit) {
        piece = std::string_view(start, textLength - 1);
        m_pos += lineEnd + 1;
    } else {
        // The first 1023 bytes of a longer line are all plain bytes: the only pair that text mode
        // folds lies at the end of the line.
        piece = std::string_view(start, albumfile::kPieceLimit);
        m_pos += albumfile::kPieceLimit;
    }
    return true;
}
