// Small picture files whose headers claim a size over the decoders' limits, for the tests of
// refused pictures.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A 16 x 16 JPEG whose frame header claims w x h; decoders refuse it from the header.
inline QByteArray JpegClaiming(int w, int h)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg");
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame > 0) {
        bytes[frame + 5] = char(h >> 8);
        bytes[frame + 6] = char(h & 0xFF);
        bytes[frame + 7] = char(w >> 8);
        bytes[frame + 8] = char(w & 0xFF);
    }
    return bytes;
}

// A w x h black PNG of one bit per pixel: many pixels in a small file, as a panorama of one
// colour would be.
inline QByteArray ManyPixelPng(int w, int h)
{
    QImage image(w, h, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}
