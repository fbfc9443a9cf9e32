#pragma once
// One picture of the image kit: decoded pixels (32-bit, with or without alpha) and the format
// it came from. A JPEG comes out turned upright as its EXIF orientation says. A large picture
// holds the large-picture gate while it lives (see LargePictureGate.h), so decode it where
// nothing waits for another thread. Value type owned by its user; usable from any thread, one
// instance per thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitError.h"
#include "imagekit/LargePictureGate.h"

// Reads the regular file at path, its name taken as the bytes it is (whatever the locale), into
// *bytes: OpenFailed when it is no regular file or cannot be read, OverLimit when it holds more
// than maxBytes. A pipe or a device is never opened for reading.
KitError ReadPictureFile(const std::string& path, int64_t maxBytes, std::vector<uint8_t>* bytes);

// The largest file the kit writes in format (an ImageFormat code), headers included, for a
// picture of at most pixels pixels whose sides are at most side; 0 for a format it does not write.
int64_t MaxEncodedBytes(int format, int64_t pixels, int64_t side);
// The largest file the kit writes in any format for a picture within the limits' pixel bounds:
// the largest file it reads, so every picture within the limits that it writes, it reads back.
int64_t MaxPictureFileBytes(const KitLimits& limits);

class KitImage {
public:
    KitImage() = default;
    // Builds the picture from a device bitmap.
    explicit KitImage(const QImage& bitmap);

    // Loads a file decoding only `format` (an ImageFormat code): data of another format fails
    // with KitError::NotThisFormat, so callers' fall-backs can run.
    bool Load(const std::string& path, int format);
    // Loads a file whose format is found from its content.
    bool Load(const std::string& path);
    // From memory; IMGFMT_UNKNOWN detects the format from the content.
    bool Decode(const uint8_t* data, size_t size, int format);

    // The size a picture is wanted at, from its full size, when it is decoded only to be made
    // smaller; an invalid size asks for the full size, an empty one (0 x 0) for no pixels.
    using TargetSize = std::function<QSize(QSize full)>;
    // As Load and Decode, but a JPEG is decoded at the smallest DCT scale that still covers the
    // target size, so the caller resamples a smaller picture to the exact target; asked for no
    // pixels, it reads only the header and the picture stays empty (IsValid false). A PNG that
    // can be read row by row comes out at the target size itself (the nearest pixel, as
    // Resample takes it); other formats are decoded whole. GetSourceSize gives the full size
    // either way.
    bool LoadReduced(const std::string& path, int format, const TargetSize& target);
    bool DecodeReduced(const uint8_t* data, size_t size, int format, const TargetSize& target);
    // The full upright size of a JPEG from its header alone; false for anything else.
    static bool PeekJpegSize(const uint8_t* data, size_t size, QSize* full);
    // The size of the picture that decoding data as `format` would give (a JPEG's upright size),
    // found without making its pixels; false when the decode would fail before it knew the size.
    static bool PeekSize(const uint8_t* data, size_t size, int format, QSize* full);

    // Writes the picture in `format`; JPEG at quality 75. The file is replaced only when the
    // whole picture was written.
    bool Save(const std::string& path, int format) const;
    bool Encode(std::vector<uint8_t>* out, int format) const;

    bool IsValid() const { return !m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // The full size of the picture in its file (of a built picture, its size when built).
    QSize GetSourceSize() const { return m_sourceSize; }
    // The format the picture was decoded from (IMGFMT_UNKNOWN for a built one).
    int GetType() const { return m_type; }
    void Destroy();

    // Resamples to width x height. Mode 1, the only one, takes the nearest pixel.
    bool Resample(int width, int height, int mode = 1);

    // The device bitmap: an opaque RGB32 copy, transparent parts composited over white.
    QImage MakeBitmap() const;
    bool CreateFromBitmap(const QImage& bitmap);
    // The pixels as decoded: Format_RGB32, or Format_ARGB32 when the picture has alpha.
    const QImage& GetImage() const { return m_image; }

    KitError GetLastError() const { return m_lastError; }
    const char* GetLastErrorText() const { return DescribeKitError(m_lastError); }

    void SetLimits(const KitLimits& limits) { m_limits = limits; }
    const KitLimits& GetLimits() const { return m_limits; }

private:
    bool fail(KitError error) const;
    bool load(const std::string& path, int format, const TargetSize* target);
    bool decode(const uint8_t* data, size_t size, int format, const TargetSize* target);

    QImage m_image;
    kit::LargePictureHold m_largeHold; // while m_image is large
    int m_type = IMGFMT_UNKNOWN;
    QSize m_sourceSize;
    KitLimits m_limits;
    mutable KitError m_lastError = KitError::None;
};
