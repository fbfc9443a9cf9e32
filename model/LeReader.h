// Bounds-checked little-endian reader over the bytes of an old binary album. Every read checks
// the bytes left first; a read that comes short fails, moves nothing and leaves the output alone.
// Owned by the reader for one load; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class LeReader {
public:
    explicit LeReader(std::string_view bytes) : m_bytes(bytes) {}

    bool ReadI32(int32_t& value);
    bool ReadU32(uint32_t& value);
    bool Skip(std::size_t count);
    // A fixed text field of `width` bytes: the text up to its zero byte, at most width - 1 bytes.
    bool ReadFixedText(std::size_t width, std::string& text);
    // A 32-bit length and that many bytes; the length is checked against the bytes left before
    // anything is allocated. The text ends at a zero byte inside it, as a C string did.
    bool ReadCountedText(std::string& text);

    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};
