// TIFF through libtiff on a memory buffer: reading every layout libtiff's RGBA interface knows
// (LZW, deflate, JPEG, PackBits ...), the first page; writing RGB(A) with LZW.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QImage>

#include <tiffio.h>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// One of readData and writeData is set, and the callbacks choose by whether readData is null. Both
// point to memory the caller owns, which has to outlive the TIFF handle using it.
struct MemFile {
    const uint8_t* readData = nullptr; // reading
    std::vector<uint8_t>* writeData = nullptr; // writing
    size_t size = 0;
    size_t pos = 0;
    // Holds the first error libtiff reports; empty means none was reported.
    std::string error;
};

// Copies what is left when less than n remains and reports the shorter count: with size 10, pos 8
// and n 4 it copies 2 bytes and leaves pos at 10. At or past the end it returns 0, which libtiff
// treats as a failed read.
tmsize_t memRead(thandle_t h, void* buf, tmsize_t n)
{
    auto* f = static_cast<MemFile*>(h);
    const uint8_t* base = f->readData ? f->readData : f->writeData->data();
    const size_t size = f->readData ? f->size : f->writeData->size();
    if (n < 0 || f->pos >= size)
        return 0;
    const size_t count = std::min(static_cast<size_t>(n), size - f->pos);
    std::memcpy(buf, base + f->pos, count);
    f->pos += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t memWrite(thandle_t h, void* buf, tmsize_t n)
{
    auto* f = static_cast<MemFile*>(h);
    if (!f->writeData || n < 0)
        return -1;
    std::vector<uint8_t>& out = *f->writeData;
    // The buffer grows but never shrinks here, because libtiff goes back to patch offsets it wrote
    // earlier. A write beyond the end after a seek leaves zero bytes in the gap.
    if (f->pos + static_cast<size_t>(n) > out.size())
        out.resize(f->pos + static_cast<size_t>(n));
    std::memcpy(out.data() + f->pos, buf, static_cast<size_t>(n));
    f->pos += static_cast<size_t>(n);
    return n;
}

// The position may land past the end: a later read then yields nothing and a later write extends
// the buffer.
toff_t memSeek(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemFile*>(h);
    const size_t size = f->readData ? f->size : f->writeData->size();
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = size;
    // The offset type is unsigned, so a backward step arrives as a huge number and works by
    // wrapping: pos 10 with -4 gives 6. A result below zero stays huge and is caught by the 2^40
    // limit that follows.
    const uint64_t target = base + offset;
    if (target > (uint64_t(1) << 40))
        return static_cast<toff_t>(-1);
    f->pos = static_cast<size_t>(target);
    return target;
}

// Nothing to release, since the bytes belong to the caller.
int memClose(thandle_t) { return 0; }

toff_t memSize(thandle_t h)
{
    auto* f = static_cast<MemFile*>(h);
    return f->readData ? f->size : f->writeData->size();
}

// Returning 0 says that mapping is not offered, so libtiff goes through memRead and memSeek.
int memMap(thandle_t, void**, toff_t*) { return 0; }
void memUnmap(thandle_t, void*, toff_t) {}

// Keeps the first message because later ones tend to be consequences of it; decodeTiff hands it to
// classify. Text beyond 511 characters is cut.
int onTiffError(TIFF*, void* user, const char* module, const char* fmt, va_list ap)
{
    auto* f = static_cast<MemFile*>(user);
    if (f && f->error.empty()) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, fmt, ap);
        f->error = buffer;
    }
    return 1; // handled: nothing goes to stderr
}

int onTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The options are needed only while the file is being opened, as libtiff copies them into the
// handle.
struct OptionsOwner {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    ~OptionsOwner() { TIFFOpenOptionsFree(options); }
};

// Closes the handle on early returns. TIFFClose can still call back into the MemFile, so declare
// this after the MemFile and its buffer, which are then destroyed later.
struct TiffOwner {
    TIFF* tif = nullptr;
    ~TiffOwner()
    {
        if (tif)
            TIFFClose(tif);
    }
};

TIFF* openMem(MemFile* file, const char* mode, int64_t maxAlloc)
{
    OptionsOwner opts;
    if (!opts.options)
        return nullptr;
    // Makes libtiff refuse a single allocation above this size, which keeps a false size in a
    // damaged file from claiming huge memory.
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts.options, static_cast<tmsize_t>(maxAlloc));
    TIFFOpenOptionsSetErrorHandlerExtR(opts.options, onTiffError, file);
    TIFFOpenOptionsSetWarningHandlerExtR(opts.options, onTiffWarning, file);
    return TIFFClientOpenExt("memory", mode, file, memRead, memWrite, memSeek, memClose, memSize,
                             memMap, memUnmap, opts.options);
}

// Sorts libtiff's message text into an error code, so it depends on that wording and on letter
// case. Signs of missing data are tested before memory trouble, and text that matches neither
// group counts as invalid data.
KitError classify(const std::string& message)
{
    if (message.find("Read error") != std::string::npos ||
        message.find("end of file") != std::string::npos ||
        message.find("EOF") != std::string::npos ||
        message.find("past end") != std::string::npos)
        return KitError::Truncated;
    if (message.find("Memory") != std::string::npos || message.find("memory") != std::string::npos)
        return KitError::OverLimit;
    return KitError::InvalidData;
}

} // namespace

KitError decodeTiff(Bytes data, const KitLimits& limits, QImage* out)
{
    // Classic TIFF in either byte order: 42 is stored as 42, 0 after "II" and as 0, 42 after "MM".
    // BigTIFF carries 43 there and is therefore turned away as another format.
    if (data.size() < 8 || !((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                             (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
        return KitError::NotThisFormat;
    MemFile file;
    file.readData = data.data();
    file.size = data.size();
    TiffOwner owner;
    // The "m" in the mode switches memory mapping off for reading.
    owner.tif = openMem(&file, "rm", limits.maxBytes);
    if (!owner.tif)
        return file.error.empty() ? KitError::InvalidData : classify(file.error);
    TIFF* tif = owner.tif;
    uint32_t w = 0, h = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h))
        return KitError::InvalidData;
    // Has to come before the narrowing to int and the allocation below, because both dimensions
    // come straight from the file.
    if (KitError e = checkSize(w, h, limits); e != KitError::None)
        return e;
    char message[1024] = {0};
    // Separates a valid file whose layout the RGBA interface cannot convert from a damaged one.
    if (!TIFFRGBAImageOK(tif, message))
        return KitError::Unsupported;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    // Without the tag this yields a count of 0, so the picture is treated as opaque. The array
    // belongs to libtiff and must not be freed.
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    const bool alpha = extraCount > 0 && extraTypes;
    const bool associated = alpha && extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
    QImage image;
    if (KitError e = allocateImage(static_cast<int>(w), static_cast<int>(h), true, limits, &image);
        e != KitError::None)
        return e;
    // 32-bit rows have no padding, so the picture's buffer serves as libtiff's raster.
    auto* raster = reinterpret_cast<uint32_t*>(image.bits());
    // The requested orientation puts the top row first, as QImage stores it. The last argument
    // stops at the first read error instead of delivering a partly filled picture.
    if (!TIFFReadRGBAImageOriented(tif, w, h, raster, ORIENTATION_TOPLEFT, 1))
        return file.error.empty() ? KitError::InvalidData : classify(file.error);
    const size_t count = size_t(w) * size_t(h);
    // Swaps channels in place: libtiff keeps red in the lowest byte, QRgb keeps blue there. Opaque
    // red goes from 0xFF0000FF to 0xFFFF0000.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), alpha ? TIFFGetA(p) : 255);
    }
    if (associated) {
        // Changes only the format label, since these colours are already multiplied by alpha; the
        // conversion after it then does the division.
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        image = image.convertToFormat(QImage::Format_ARGB32);
    } else if (!alpha) {
        // Each alpha byte was set to 255 above, so relabelling is enough to make the image report
        // no alpha channel.
        image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    *out = std::move(image);
    return KitError::None;
}

KitError encodeTiff(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const bool alpha = image.hasAlphaChannel();
    // Converted a row at a time: a whole converted copy of a large picture would not fit beside it.
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (src.isNull())
        return KitError::OutOfMemory;
    // Encoded apart from the caller's vector, so a failure leaves that vector untouched and file
    // offsets count from 0. Declared before the owner because closing may still write here.
    std::vector<uint8_t> buffer;
    MemFile file;
    file.writeData = &buffer;
    TiffOwner owner;
    owner.tif = openMem(&file, "w", int64_t(1) << 30);
    if (!owner.tif)
        return KitError::EncodeFailed;
    TIFF* tif = owner.tif;
    const uint16_t samples = alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(src.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(src.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Must follow the compression tag: the predictor tag exists only once the LZW codec is
    // selected.
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0f);
    if (alpha) {
        // Format_ARGB32 holds colours not multiplied by alpha, and this tag tells readers so.
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // The default is worked out from the scanline size, so width, sample count and bit depth have
    // to be set already.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    // Packed without padding: a row of 5 pixels with alpha takes 20 bytes, without alpha 15.
    std::vector<uint8_t> row(size_t(src.width()) * samples);
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uint8_t* to = row.data();
        for (int x = 0; x < src.width(); ++x) {
            *to++ = uint8_t(qRed(line[x]));
            *to++ = uint8_t(qGreen(line[x]));
            *to++ = uint8_t(qBlue(line[x]));
            if (alpha)
                *to++ = uint8_t(qAlpha(line[x]));
        }
        if (TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) < 0)
            return KitError::EncodeFailed;
    }
    // Written explicitly because TIFFClose returns no result, so a failure there would go
    // unnoticed.
    if (!TIFFWriteDirectory(tif))
        return KitError::EncodeFailed;
    // Closing flushes what is pending into the buffer, so it has to happen before the buffer is
    // moved. Clearing the pointer keeps the owner from closing a second time.
    TIFFClose(tif);
    owner.tif = nullptr;
    // Bytes already in the output are kept and the file is appended after them.
    if (out->empty())
        *out = std::move(buffer);
    else
        out->insert(out->end(), buffer.begin(), buffer.end());
    return KitError::None;
}

// For 10000 pixels and a side of 100 this gives 60000 + 39 + 1600 + 4096 = 65735 bytes.
int64_t maxEncodedTiff(int64_t pixels, int64_t side)
{
    // LZW takes at least one byte per code of at most 12 bits, so at worst half as much again as
    // the 4 bytes a pixel has, plus its clear codes (well under 1/256 of a byte a pixel). Each
    // strip (at least one row) adds its clear and end codes, its padding, its offset and length.
    return 6 * pixels + pixels / 256 + 16 * side + 4096;
}

} // namespace kit
