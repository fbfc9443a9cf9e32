// JPEG files as cameras and phones store them: the pixels as the sensor read them and an EXIF
// orientation tag saying how to turn them upright. Made at test time from an upright picture.
#pragma once

#include <cstdlib>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTransform>

// The upright test picture: blocks of 16 x 16 pixels in six colours, three across and two down
// for each 48 x 32 (so a turn or a mirror shows in every corner).
inline QRgb OrientationBlockColour(int column, int row)
{
    static const QRgb colours[6] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                                    qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 255)};
    return colours[(column % 3 + 3 * (row % 2)) % 6];
}

inline QImage UprightBlocks(int width = 48, int height = 32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, OrientationBlockColour(x / 16, y / 16));
    return image;
}

// The blocks of the upright test picture of `size` that `shown` does not show in their colour,
// as "column,row " each; empty when all are right. The picture is drawn at `origin`, scaled by
// `scale`; the middle of a block is compared with some leeway (JPEG keeps it within a few steps).
inline std::string WrongBlocks(const QImage& shown, QSize size, QPoint origin = QPoint(), double scale = 1.0)
{
    std::string wrong;
    for (int row = 0; row * 16 + 8 < size.height(); ++row)
        for (int column = 0; column * 16 + 8 < size.width(); ++column) {
            const QRgb got = shown.pixel(origin.x() + int((16 * column + 8) * scale),
                                         origin.y() + int((16 * row + 8) * scale));
            const QRgb want = OrientationBlockColour(column, row);
            if (std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                    std::abs(qBlue(got) - qBlue(want)) > 80)
                wrong += std::to_string(column) + "," + std::to_string(row) + " ";
        }
    return wrong;
}

// The stored pixels of `upright` for an EXIF orientation: what turning them as the tag says
// makes upright again.
inline QImage StoredForOrientation(const QImage& upright, int orientation)
{
    switch (orientation) {
    case 2: return upright.mirrored(true, false);
    case 3: return upright.mirrored(true, true);
    case 4: return upright.mirrored(false, true);
    case 5: return upright.transformed(QTransform(0, 1, 1, 0, 0, 0));
    case 6: return upright.transformed(QTransform().rotate(-90));
    case 7: return upright.transformed(QTransform(0, 1, 1, 0, 0, 0)).mirrored(true, true);
    case 8: return upright.transformed(QTransform().rotate(90));
    default: return upright;
    }
}

// An APP1 EXIF segment whose first directory holds the orientation tag (type SHORT, count 1)
// after a tag of another kind, in big-endian ("MM") or little-endian ("II") order.
inline QByteArray ExifOrientationSegment(int orientation, bool bigEndian = true)
{
    QByteArray tiff;
    auto u16 = [&](int v) {
        const char hi = char((v >> 8) & 0xFF), lo = char(v & 0xFF);
        tiff += bigEndian ? hi : lo;
        tiff += bigEndian ? lo : hi;
    };
    auto u32 = [&](quint32 v) {
        if (bigEndian) {
            u16(int(v >> 16));
            u16(int(v & 0xFFFF));
        } else {
            u16(int(v & 0xFFFF));
            u16(int(v >> 16));
        }
    };
    tiff += bigEndian ? "MM" : "II";
    u16(42);
    u32(8); // the first directory follows the header
    u16(2); // two entries
    u16(0x010F), u16(2), u32(4), tiff += QByteArray("Cam", 4); // Make, ASCII, fits in place
    u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);     // Orientation, SHORT
    u32(0);                                                     // no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

// `segment` placed right after the start-of-image marker of a JPEG.
inline QByteArray WithSegment(const QByteArray& jpeg, const QByteArray& segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A JPEG file of the picture, without EXIF.
inline QByteArray PlainJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 95);
    return bytes;
}

// A JPEG file showing `upright` when its EXIF orientation is honoured, stored for orientation.
inline QByteArray OrientedJpeg(const QImage& upright, int orientation, bool bigEndian = true)
{
    return WithSegment(PlainJpeg(StoredForOrientation(upright, orientation)),
                       ExifOrientationSegment(orientation, bigEndian));
}
