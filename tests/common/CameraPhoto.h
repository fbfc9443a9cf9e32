// A photo as large as a current camera's: a JPEG of 4000 x 3000 pixels whose file holds more
// than 5 MiB, made at test time in well under a second. Its pixels are grain, so it does not
// compress; a band of grain rows is repeated down the picture, which costs the file nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <QImage>
#include <QString>

inline bool WriteCameraPhoto(const std::string& path, int width = 4000, int height = 3000)
{
    QImage image(width, height, QImage::Format_RGB32);
    constexpr int kBand = 64;
    uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y >= kBand) {
            std::memcpy(line, image.constScanLine(y % kBand), size_t(width) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = 0xFF000000u | (state & 0xFFFFFFu);
        }
    }
    return image.save(QString::fromStdString(path), "JPG", 75);
}
