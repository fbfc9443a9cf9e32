/*
 * Loads, decodes, encodes, saves and resamples pictures, choosing the codec functions for a format
 * from one table. The public loading calls end in load, which reads the file and passes its bytes
 * to decode; that finds the codec and fills in the picture, its source size and its type. Failing
 * calls on a picture go through fail, which stores the error and returns false. A large picture
 * also carries a hold on a shared gate, taken while it is read or decoded and kept as long as its
 * pixels need it.
 */
#include "imagekit/KitImage.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imagekit/CodecSupport.h"
#include "platform/OutputFile.h"

namespace {

using DecodeFn = KitError (*)(kit::Bytes, const KitLimits&, QImage*);
using ReduceFn = KitError (*)(kit::Bytes, const KitLimits&, const KitImage::TargetSize*, QImage*, QSize*);
using EncodeFn = KitError (*)(const QImage&, std::vector<uint8_t>*);
using MaxEncodedFn = int64_t (*)(int64_t pixels, int64_t side);

// These wrappers fit the shared codecs to the table's signatures: the flag is false for IMGFMT_JP2
// and true for IMGFMT_J2K, and JPEG gets its fixed quality.
KitError decodeJp2(kit::Bytes d, const KitLimits& l, QImage* o) { return kit::decodeJpeg2000(d, false, l, o); }
KitError decodeJ2k(kit::Bytes d, const KitLimits& l, QImage* o) { return kit::decodeJpeg2000(d, true, l, o); }
KitError encodeJp2(const QImage& i, std::vector<uint8_t>* o) { return kit::encodeJpeg2000(i, false, o); }
KitError encodeJ2k(const QImage& i, std::vector<uint8_t>* o) { return kit::encodeJpeg2000(i, true, o); }
KitError encodeJpg(const QImage& i, std::vector<uint8_t>* o) { return kit::encodeJpeg(i, kit::kJpegQuality, o); }

struct Codec {
    int format;
    DecodeFn decode;
    EncodeFn encode;   // null: read only
    MaxEncodedFn maxEncoded; // the largest file encode writes; null with it
    ReduceFn reduce = nullptr; // null: decoded whole also when a smaller picture will do
};

// Every format the kit reads; EMF is read by the picture holder, not here.
constexpr Codec kCodecs[] = {
    {IMGFMT_BMP, kit::decodeBmp, kit::encodeBmp, kit::maxEncodedBmp},
    {IMGFMT_GIF, kit::decodeGif, kit::encodeGif, kit::maxEncodedGif},
    {IMGFMT_JPG, kit::decodeJpeg, encodeJpg, kit::maxEncodedJpeg, kit::decodeJpegReduced},
    {IMGFMT_PNG, kit::decodePng, kit::encodePng, kit::maxEncodedPng, kit::decodePngReduced},
    {IMGFMT_ICO, kit::decodeIco, kit::encodeIco, kit::maxEncodedIco},
    {IMGFMT_TIF, kit::decodeTiff, kit::encodeTiff, kit::maxEncodedTiff},
    {IMGFMT_TGA, kit::decodeTga, kit::encodeTga, kit::maxEncodedTga},
    {IMGFMT_PCX, kit::decodePcx, kit::encodePcx, kit::maxEncodedPcx},
    {IMGFMT_WMF, kit::decodeWmf, nullptr, nullptr},
    {IMGFMT_JP2, decodeJp2, encodeJp2, kit::maxEncodedJpeg2000},
    {IMGFMT_J2K, decodeJ2k, encodeJ2k, kit::maxEncodedJpeg2000},
    {IMGFMT_WBMP, kit::decodeWbmp, kit::encodeWbmp, kit::maxEncodedWbmp},
};

// Null for a code without a row, which includes IMGFMT_UNKNOWN and IMGFMT_EMF.
const Codec* findCodec(int format)
{
    for (const Codec& codec : kCodecs)
        if (codec.format == format)
            return &codec;
    return nullptr;
}

} // namespace

// 0 means that the kit cannot write the format, either because it is read only or because it has
// no codec.
int64_t MaxEncodedBytes(int format, int64_t pixels, int64_t side)
{
    const Codec* codec = findCodec(format);
    return codec && codec->maxEncoded ? codec->maxEncoded(pixels, side) : 0;
}

int64_t MaxPictureFileBytes(const KitLimits& limits)
{
    const int64_t side = std::max<int64_t>(0, limits.maxSide);
    // Two sides of at most maxSide cannot hold more than side * side pixels, so a looser maxPixels
    // is cut down: with maxSide 100 the bound is 10000. Negative limits count as 0, which also
    // keeps the clamp's bounds in order.
    const int64_t pixels = std::clamp<int64_t>(limits.maxPixels, 0, side * side);
    int64_t largest = 0;
    for (const Codec& codec : kCodecs)
        if (codec.maxEncoded)
            largest = std::max(largest, codec.maxEncoded(pixels, side));
    return largest;
}

KitImage::KitImage(const QImage& bitmap)
{
    CreateFromBitmap(bitmap);
}

// Const, so that Encode and Save can record an error too.
bool KitImage::fail(KitError error) const
{
    m_lastError = error;
    return false;
}

// Leaves m_lastError alone. The pixels are let go before the hold, so the gate is not given up
// while this object still keeps a large picture.
void KitImage::Destroy()
{
    m_image = QImage();
    m_type = IMGFMT_UNKNOWN;
    m_sourceSize = QSize();
    m_largeHold.reset();
}

// On success bytes holds just what was read. A failed read can leave it partly filled, so callers
// must go by the result.
KitError ReadPictureFile(const std::string& path, int64_t maxBytes, std::vector<uint8_t>* bytes)
{
    // Opened without blocking, so a FIFO named like a picture cannot hang the open.
    struct File {
        int fd;
        ~File()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } const file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    const int fd = file.fd;
    if (fd < 0)
        return KitError::OpenFailed;
    struct stat info {};
    // Asked of the open descriptor, not the path, so the check and the size belong to the very
    // file that is read. Directories, devices and FIFOs are refused.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return KitError::OpenFailed;
    if (info.st_size > maxBytes)
        return KitError::OverLimit;
    // The gate is entered before the buffer is allocated, and just when the caller has set up a
    // hold that is still empty.
    if (info.st_size > kit::kLargePictureBytes)
        if (kit::LargePictureHold* hold = kit::CurrentLargePictureHold(); hold && !*hold)
            *hold = kit::EnterLargePictureGate();
    bytes->resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
        // A signal came before any data was read; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return KitError::OpenFailed;
        if (n == 0)
            break; // the file shrank while it was read
        got += static_cast<size_t>(n);
    }
    // Drops the zero bytes left at the end after a short read, so the decoder sees the real
    // length.
    bytes->resize(got);
    return KitError::None;
}

// The old picture goes first, so a failed load leaves the object empty.
bool KitImage::load(const std::string& path, int format, const TargetSize* target)
{
    Destroy();
    std::vector<uint8_t> bytes;
    // A large file holds the gate while it is read and decoded.
    kit::LargePictureHold input;
    {
        // This scope covers just the read, since decode sets up a hold of its own. The input hold
        // itself lasts until load returns.
        kit::LargePictureScope scope(&input);
        if (KitError e = ReadPictureFile(path, MaxPictureFileBytes(m_limits), &bytes); e != KitError::None)
            return fail(e);
    }
    return decode(bytes.data(), bytes.size(), format, target);
}

bool KitImage::Load(const std::string& path, int format)
{
    return load(path, format, nullptr);
}

bool KitImage::Load(const std::string& path)
{
    return load(path, IMGFMT_UNKNOWN, nullptr);
}

bool KitImage::LoadReduced(const std::string& path, int format, const TargetSize& target)
{
    return load(path, format, &target);
}

bool KitImage::Decode(const uint8_t* data, size_t size, int format)
{
    return decode(data, size, format, nullptr);
}

bool KitImage::DecodeReduced(const uint8_t* data, size_t size, int format, const TargetSize& target)
{
    return decode(data, size, format, &target);
}

bool KitImage::PeekJpegSize(const uint8_t* data, size_t size, QSize* full)
{
    return data && full && kit::peekJpegSize(kit::Bytes(data, size), full);
}

bool KitImage::PeekSize(const uint8_t* data, size_t size, int format, QSize* full)
{
    if (!data || !full)
        return false;
    // Detection can still give IMGFMT_UNKNOWN; findCodec then finds no row and the call returns
    // false.
    if (format == IMGFMT_UNKNOWN)
        format = DetectImageFormat(data, size);
    if (format == IMGFMT_JPG)
        return kit::peekJpegSize(kit::Bytes(data, size), full);
    const Codec* codec = findCodec(format);
    if (!codec)
        return false;
    QSize probed;
    {
        // The decoder's result and image are both dropped: success rests on whether a usable size
        // arrived in probed. Default limits apply here.
        kit::SizeProbeScope probe(&probed);
        QImage image;
        codec->decode(kit::Bytes(data, size), KitLimits(), &image);
    }
    if (!probed.isValid() || probed.isEmpty())
        return false;
    *full = probed;
    return true;
}

bool KitImage::decode(const uint8_t* data, size_t size, int format, const TargetSize* target)
{
    Destroy();
    // Null data with size 0 passes as empty input; null with a size is a caller's mistake.
    if (!data && size)
        return fail(KitError::InvalidArgument);
    if (format == IMGFMT_UNKNOWN) {
        format = DetectImageFormat(data, size);
        if (format == IMGFMT_UNKNOWN)
            return fail(KitError::UnknownFormat);
    }
    const Codec* codec = findCodec(format);
    if (!codec)
        return fail(format == IMGFMT_EMF ? KitError::Unsupported : KitError::UnknownFormat);
    // The same bound that load sets for files, so bytes from memory are treated alike.
    if (static_cast<int64_t>(size) > MaxPictureFileBytes(m_limits))
        return fail(KitError::OverLimit);
    QImage image;
    QSize full;
    kit::LargePictureHold hold;
    KitError error;
    {
        kit::LargePictureScope scope(&hold);
        error = target && codec->reduce ? codec->reduce(kit::Bytes(data, size), m_limits, target, &image, &full)
                                        : codec->decode(kit::Bytes(data, size), m_limits, &image);
    }
    // Nothing has been stored yet, so after an error the picture stays empty with an unknown type.
    if (error != KitError::None)
        return fail(error);
    m_image = std::move(image);
    // The hold moves in with the pixels, so it outlives this call and ends in Destroy or in a
    // Resample to a small enough size.
    m_largeHold = std::move(hold);
    // Reducing codecs report the size before reduction: a 4000 x 3000 JPEG wanted at 500 x 375 is
    // decoded at one eighth, yet its source size stays 4000 x 3000.
    m_sourceSize = full.isValid() ? full : m_image.size();
    m_type = format;
    m_lastError = KitError::None;
    return true;
}

bool KitImage::Encode(std::vector<uint8_t>* out, int format) const
{
    if (!out)
        return fail(KitError::InvalidArgument);
    if (m_image.isNull())
        return fail(KitError::EmptyImage);
    const Codec* codec = findCodec(format);
    if (!codec)
        return fail(format == IMGFMT_EMF ? KitError::Unsupported : KitError::UnknownFormat);
    if (!codec->encode)
        return fail(KitError::Unsupported);
    // Encoded into a local buffer first, so a failing codec leaves the caller's data untouched.
    // Existing content of out is kept and the new bytes follow it.
    std::vector<uint8_t> bytes;
    const KitError error = codec->encode(m_image, &bytes);
    if (error != KitError::None)
        return fail(error);
    // Moved, not copied, into an empty buffer: an encoded large picture is as large as it.
    if (out->empty())
        *out = std::move(bytes);
    else
        out->insert(out->end(), bytes.begin(), bytes.end());
    m_lastError = KitError::None;
    return true;
}

bool KitImage::Save(const std::string& path, int format) const
{
    std::vector<uint8_t> bytes;
    // Encoding is complete before the path is touched, so a picture that cannot be encoded does
    // not disturb a file already there.
    if (!Encode(&bytes, format))
        return false;
    const OutputResult written =
        WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return written.ok() || fail(KitError::WriteFailed);
}

// Mode 1, nearest neighbour, is the one mode accepted. The picture changes only after the whole
// target is filled; its type and source size stay as they were.
bool KitImage::Resample(int width, int height, int mode)
{
    if (mode != 1 || width <= 0 || height <= 0)
        return fail(KitError::InvalidArgument);
    if (m_image.isNull())
        return fail(KitError::EmptyImage);
    if (KitError e = kit::checkSize(width, height, m_limits); e != KitError::None)
        return fail(e);
    // The target takes the source's format, so pixels can be copied unchanged. The copy reads them
    // as QRgb and so relies on 32-bit pixels.
    QImage target(width, height, m_image.format());
    if (target.isNull())
        return fail(KitError::OutOfMemory);
    const int srcW = m_image.width(), srcH = m_image.height();
    // Source column of each target column, computed once; then plain copies per row.
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<size_t>(x)] = kit::nearestSource(x, srcW, width);
    const int* cols = columns.data();
    for (int y = 0; y < height; ++y) {
        const int sy = kit::nearestSource(y, srcH, height);
        const auto* src = reinterpret_cast<const QRgb*>(m_image.constScanLine(sy));
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = src[cols[x]];
    }
    m_image = std::move(target);
    // Tested after the old pixels have been replaced, so the gate opens once the picture left is
    // no longer large.
    if (m_image.sizeInBytes() <= kit::kLargePictureBytes)
        m_largeHold.reset();
    m_lastError = KitError::None;
    return true;
}

QImage KitImage::MakeBitmap() const
{
    return kit::flattenOnWhite(m_image);
}

bool KitImage::CreateFromBitmap(const QImage& bitmap)
{
    Destroy();
    if (bitmap.isNull())
        return fail(KitError::EmptyImage);
    // Brings palette, grey and other layouts to 32 bits a pixel, which Resample's row copies need,
    // and keeps alpha where the source has it.
    QImage image = bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
    if (image.isNull())
        return fail(KitError::OutOfMemory);
    // The type stays IMGFMT_UNKNOWN from Destroy, as these pixels came from no file format.
    m_image = std::move(image);
    m_sourceSize = m_image.size();
    m_lastError = KitError::None;
    return true;
}
