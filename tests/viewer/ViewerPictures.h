// Writes the test pictures of the viewer's tests: formats Qt can write through QImage, and small
// hand-made TGA, PCX and GIF files for those it cannot.
#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

namespace viewer_test {

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline void Put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Uncompressed 24-bit TGA, bottom-up.
inline QByteArray MakeTga(int w, int h, QColor c)
{
    QByteArray b;
    b.append(char(0)); // id length
    b.append(char(0)); // no colour map
    b.append(char(2)); // true colour
    b.append(QByteArray(5, '\0'));
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w);
    Put16(b, h);
    b.append(char(24));
    b.append(char(0));
    for (int i = 0; i < w * h; ++i) {
        b.append(char(c.blue()));
        b.append(char(c.green()));
        b.append(char(c.red()));
    }
    return b;
}

// 24-bit PCX (three planes of 8 bits, run-length encoded).
inline QByteArray MakePcx(int w, int h, QColor c)
{
    int bytesPerLine = (w + 1) & ~1;
    QByteArray b;
    b.append(char(10)); // manufacturer
    b.append(char(5));  // version
    b.append(char(1));  // run-length encoding
    b.append(char(8));  // bits per plane
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w - 1);
    Put16(b, h - 1);
    Put16(b, 72);
    Put16(b, 72);
    b.append(QByteArray(48, '\0')); // palette
    b.append(char(0));
    b.append(char(3)); // planes
    Put16(b, bytesPerLine);
    Put16(b, 1);
    b.append(QByteArray(128 - b.size(), '\0'));
    auto run = [&b](int value, int count) {
        while (count > 0) {
            int n = count > 63 ? 63 : count;
            b.append(char(0xC0 | n));
            b.append(char(value));
            count -= n;
        }
    };
    for (int y = 0; y < h; ++y) {
        run(c.red(), bytesPerLine);
        run(c.green(), bytesPerLine);
        run(c.blue(), bytesPerLine);
    }
    return b;
}

// GIF of one colour; the code table is cleared every two pixels so every code keeps 3 bits.
inline QByteArray MakeGif(int w, int h, QColor c)
{
    QByteArray b("GIF89a");
    Put16(b, w);
    Put16(b, h);
    b.append(char(0x81)); // global table of 4 colours
    b.append(char(0));
    b.append(char(0));
    const QColor table[4] = {c, Qt::black, Qt::white, Qt::gray};
    for (const QColor& t : table) {
        b.append(char(t.red()));
        b.append(char(t.green()));
        b.append(char(t.blue()));
    }
    b.append(char(0x2C));
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w);
    Put16(b, h);
    b.append(char(0));
    b.append(char(2)); // minimum code size
    QByteArray data;
    std::uint32_t bits = 0;
    int nbits = 0;
    auto putCode = [&](int code) {
        bits |= std::uint32_t(code) << nbits;
        nbits += 3;
        while (nbits >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            nbits -= 8;
        }
    };
    const int kClear = 4, kEnd = 5;
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            putCode(kClear);
        putCode(0);
    }
    putCode(kEnd);
    if (nbits > 0)
        data.append(char(bits & 0xFF));
    for (int pos = 0; pos < data.size(); pos += 255) {
        QByteArray block = data.mid(pos, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
    b.append(char(0x3B));
    return b;
}

inline std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims a picture of w x h, with no pixel data behind it.
inline QByteArray MakePngHeaderOnly(std::uint32_t w, std::uint32_t h)
{
    auto be32 = [](QByteArray& b, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.append(char((v >> shift) & 0xFF));
    };
    QByteArray chunk("IHDR");
    be32(chunk, w);
    be32(chunk, h);
    chunk.append(QByteArray("\x08\x02\x00\x00\x00", 5)); // 8-bit RGB
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    be32(b, 13);
    b.append(chunk);
    be32(b, Crc32(chunk));
    return b;
}

inline QImage Solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

} // namespace viewer_test
