/*
 * Builds small WMF and EMF files in memory, every number stored low byte first. The free functions
 * return a whole file at once. WmfWriter's constructor writes the headers and sets the window, its
 * callers append records, and finish() ends the stream. Sizes and counts that depend on the
 * finished stream start as zero and are patched in place at the end, so the offsets of those
 * header fields must stay in step with the writes before them.
 */
#include "MetafileBytes.h"

namespace {

struct Out {
    std::vector<uint8_t> b;
    // Takes an int so that negative coordinates keep their two's complement form: -1 becomes FF
    // FF.
    void u16(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    }
    // A WMF record gives its size in 16-bit words and counts its own two size words and the
    // function word, hence the 3: two parameters make a size of 5.
    void record(int function, std::initializer_list<int> words)
    {
        u32(static_cast<uint32_t>(3 + words.size()));
        u16(function);
        for (int w : words)
            u16(w);
    }
    // An EMF record counts bytes instead, including the 8 of its type and size: three parameters
    // make 20.
    void emr(uint32_t type, std::initializer_list<uint32_t> dwords)
    {
        u32(type);
        u32(static_cast<uint32_t>(8 + 4 * dwords.size()));
        for (uint32_t d : dwords)
            u32(d);
    }
};

} // namespace

std::vector<uint8_t> MakePlaceableWmf(int w, int h, int units, QRect rect, QRect ellipse)
{
    Out o;
    o.u32(0x9AC6CDD7u);
    o.u16(0);
    o.u16(0);
    o.u16(0);
    o.u16(w);
    o.u16(h);
    o.u16(units);
    o.u32(0);
    // The checksum is the XOR of the ten words before it, which completes the 22-byte placeable
    // header.
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(o.b[i] | (o.b[i + 1] << 8));
    o.u16(checksum);
    // The size in the standard header leaves out the placeable header, so counting starts here.
    const size_t header = o.b.size();
    o.u16(1);
    o.u16(9);
    o.u16(0x0300);
    o.u32(0); // size, patched below
    // Two object slots are enough: the brush takes slot 0 and the pen slot 1, and deleting the red
    // brush frees slot 0 for the blue one.
    o.u16(2);
    o.u32(10);
    o.u16(0);
    o.record(0x020B, {0, 0});          // SETWINDOWORG y, x
    o.record(0x020C, {h, w});          // SETWINDOWEXT y, x
    o.record(0x02FC, {0, 0x00FF, 0x0000, 0}); // CREATEBRUSHINDIRECT solid red
    o.record(0x012D, {0});             // SELECTOBJECT
    o.record(0x02FA, {5, 0, 0, 0, 0});  // CREATEPENINDIRECT null pen
    o.record(0x012D, {1});
    // Parameters run in reverse order, bottom first. QRect's bottom() and right() are the last row
    // and column inside, so 1 is added to get the edges.
    o.record(0x041B, {rect.bottom() + 1, rect.right() + 1, rect.top(), rect.left()}); // RECTANGLE
    o.record(0x01F0, {0});             // DELETEOBJECT
    o.record(0x02FC, {0, 0x0000, 0x00FF, 0}); // blue
    o.record(0x012D, {0});
    o.record(0x0418, {ellipse.bottom() + 1, ellipse.right() + 1, ellipse.top(), ellipse.left()});
    o.record(0x0000, {});              // EOF
    const uint32_t words = static_cast<uint32_t>((o.b.size() - header) / 2);
    for (int i = 0; i < 4; ++i)
        o.b[header + 6 + i] = static_cast<uint8_t>(words >> (8 * i));
    return o.b;
}

WmfWriter::WmfWriter(int w, int h, int units)
{
    Out o;
    o.u32(0x9AC6CDD7u);
    for (int v : {0, 0, 0, w, h, units})
        o.u16(v);
    o.u32(0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(o.b[i] | (o.b[i + 1] << 8));
    o.u16(checksum);
    m_header = o.b.size();
    o.u16(1);
    o.u16(9);
    o.u16(0x0300);
    o.u32(0);
    // Room for eight objects at a time; records name them by slot, in order of creation.
    o.u16(8);
    o.u32(64);
    o.u16(0);
    // record() appends to m_bytes, so the headers must be moved there before the first record is
    // written.
    m_bytes = std::move(o.b);
    record(0x020B, {0, 0});
    record(0x020C, {h, w});
}

void WmfWriter::word(int v)
{
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void WmfWriter::record(int function, std::initializer_list<int> words)
{
    const uint32_t size = static_cast<uint32_t>(3 + words.size());
    word(static_cast<int>(size & 0xFFFF));
    word(static_cast<int>(size >> 16));
    word(function);
    for (int w : words)
        word(w);
}

void WmfWriter::textOut(int x, int y, const std::string& text)
{
    // Text is filled up to a whole number of words: 3 characters take 4 bytes. The length word
    // keeps the real count.
    const size_t padded = (text.size() + 1) & ~size_t(1);
    const uint32_t size = static_cast<uint32_t>(3 + 1 + padded / 2 + 2);
    word(static_cast<int>(size));
    word(0);
    word(0x0521);
    word(static_cast<int>(text.size()));
    for (size_t i = 0; i < padded; ++i)
        m_bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    word(y);
    word(x);
}

void WmfWriter::createFont(int height, const std::string& face)
{
    // Three words of record head, nine for the five values and eight single bytes, and sixteen for
    // the 32-byte face name.
    const uint32_t size = 3 + 9 + 16;
    word(static_cast<int>(size));
    word(0);
    word(0x02FB);
    for (int v : {height, 0, 0, 0, 400})
        word(v);
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(0);
    for (size_t i = 0; i < 32; ++i)
        m_bytes.push_back(i < face.size() ? static_cast<uint8_t>(face[i]) : 0);
}

// Call it once, after the last record: each call appends another end record to the kept bytes.
std::vector<uint8_t> WmfWriter::finish()
{
    record(0x0000, {});
    const uint32_t words = static_cast<uint32_t>((m_bytes.size() - m_header) / 2);
    for (int i = 0; i < 4; ++i)
        m_bytes[m_header + 6 + i] = static_cast<uint8_t>(words >> (8 * i));
    return m_bytes;
}

std::vector<uint8_t> MakeEmf(int w, int h, int frameW, int frameH, QRect rect)
{
    Out o;
    // EMR_HEADER, 88 bytes.
    o.u32(1);
    o.u32(88);
    // Bounds are inclusive, so a width of 96 ends at pixel 95.
    for (uint32_t v : {0u, 0u, uint32_t(w - 1), uint32_t(h - 1)})
        o.u32(v);
    for (uint32_t v : {0u, 0u, uint32_t(frameW), uint32_t(frameH)})
        o.u32(v);
    o.u32(0x464D4520); // " EMF"
    o.u32(0x10000);
    o.u32(0); // nBytes, patched
    o.u32(0); // nRecords, patched
    o.u16(2);
    o.u16(0);
    o.u32(0);
    o.u32(0);
    o.u32(0);
    // The reference device is 1920 pixels over 508 mm, which is 20 inches and so 96 dpi.
    o.u32(1920);
    o.u32(1080);
    o.u32(508);
    o.u32(286);
    o.emr(39, {1, 0, 0x0000FF, 0});  // CREATEBRUSHINDIRECT: solid red
    o.emr(37, {1});                  // SELECTOBJECT
    o.emr(37, {0x80000008});         // SELECTOBJECT stock NULL_PEN
    o.emr(43, {uint32_t(rect.left()), uint32_t(rect.top()), uint32_t(rect.right() + 1),
               uint32_t(rect.bottom() + 1)}); // RECTANGLE
    o.emr(14, {0, 16, 20});          // EOF
    const uint32_t bytes = static_cast<uint32_t>(o.b.size());
    for (int i = 0; i < 4; ++i) {
        // The byte count sits at offset 48 and the record count at 52. The 6 counts the header and
        // the five records after it, so it must change when a record is added.
        o.b[48 + i] = static_cast<uint8_t>(bytes >> (8 * i));
        o.b[52 + i] = static_cast<uint8_t>(6u >> (8 * i));
    }
    return o.b;
}
