/*
 * Decodes integers and text from a byte view, moving one position past each value read. The
 * position never passes the end of the view, so Remaining cannot wrap below zero.
 */
#include "model/LeReader.h"

#include <cstring>

bool LeReader::ReadU32(uint32_t& value)
{
    if (Remaining() < 4)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
    // Built byte by byte, so neither the host's byte order nor alignment matters: 02 01 00 00
    // gives 258.
    value = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    m_pos += 4;
    return true;
}

bool LeReader::ReadI32(int32_t& value)
{
    uint32_t raw = 0;
    if (!ReadU32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool LeReader::Skip(std::size_t count)
{
    if (Remaining() < count)
        return false;
    m_pos += count;
    return true;
}

bool LeReader::ReadFixedText(std::size_t width, std::string& text)
{
    if (width == 0 || Remaining() < width)
        return false;
    const char* p = m_bytes.data() + m_pos;
    const void* zero = std::memchr(p, '\0', width);
    // Without a zero byte the last byte is dropped: a full field of width 10 gives 9 characters.
    // Width 0 was refused above because width - 1 would wrap.
    const std::size_t length = zero ? std::size_t(static_cast<const char*>(zero) - p) : width - 1;
    text.assign(p, length);
    m_pos += width;
    return true;
}

bool LeReader::ReadCountedText(std::string& text)
{
    const std::size_t start = m_pos;
    uint32_t length = 0;
    if (!ReadU32(length))
        return false;
    if (Remaining() < length) {
        // ReadU32 has already moved past the length, so step back to leave the position unmoved on
        // failure.
        m_pos = start;
        return false;
    }
    const char* p = m_bytes.data() + m_pos;
    const void* zero = std::memchr(p, '\0', length);
    text.assign(p, zero ? std::size_t(static_cast<const char*>(zero) - p) : std::size_t(length));
    m_pos += length;
    return true;
}
