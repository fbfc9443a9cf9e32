// JPEG 2000 (.jp2 files and bare .j2k code streams) through OpenJPEG on memory streams.
#include <algorithm>
#include <cstring>
#include <vector>

#include <QImage>

#include <openjpeg.h>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// The user data behind the OpenJPEG callbacks, for one direction at a time. A set readData means
// input bounded by size; when it is null, writeData is a buffer that grows and size is not used.
struct MemStream {
    const uint8_t* readData = nullptr;
    std::vector<uint8_t>* writeData = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

OPJ_SIZE_T readStream(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* s = static_cast<MemStream*>(user);
    // OpenJPEG takes -1, not 0, as the end of the stream. A short read before the end is fine.
    if (s->pos >= s->size)
        return static_cast<OPJ_SIZE_T>(-1);
    const size_t count = std::min<size_t>(n, s->size - s->pos);
    std::memcpy(buffer, s->readData + s->pos, count);
    s->pos += count;
    return count;
}

OPJ_SIZE_T writeStream(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* s = static_cast<MemStream*>(user);
    // Grows the buffer only when the write passes its end. After a seek back, as when the library
    // fills in a length it did not know earlier, existing bytes are overwritten in place.
    if (s->pos + n > s->writeData->size())
        s->writeData->resize(s->pos + n);
    std::memcpy(s->writeData->data() + s->pos, buffer, n);
    s->pos += n;
    return n;
}

OPJ_OFF_T skipStream(OPJ_OFF_T n, void* user)
{
    auto* s = static_cast<MemStream*>(user);
    const int64_t target = static_cast<int64_t>(s->pos) + n;
    // Input may move up to its end but not beyond. Output may go past the current end, and the
    // next writeStream then fills the gap with zeros through resize.
    if (target < 0 || (s->readData && static_cast<size_t>(target) > s->size))
        return -1;
    s->pos = static_cast<size_t>(target);
    return n;
}

OPJ_BOOL seekStream(OPJ_OFF_T pos, void* user)
{
    auto* s = static_cast<MemStream*>(user);
    if (pos < 0 || (s->readData && static_cast<size_t>(pos) > s->size))
        return OPJ_FALSE;
    s->pos = static_cast<size_t>(pos);
    return OPJ_TRUE;
}

void quiet(const char*, void*) {}

// This and the next two owners free the library's objects on each return path. They are destroyed
// in reverse order of declaration, so a MemStream must be declared before the StreamOwner that
// uses it.
struct CodecOwner {
    opj_codec_t* codec = nullptr;
    ~CodecOwner()
    {
        if (codec)
            opj_destroy_codec(codec);
    }
};
struct StreamOwner {
    opj_stream_t* stream = nullptr;
    ~StreamOwner()
    {
        if (stream)
            opj_stream_destroy(stream);
    }
};
struct ImageOwner {
    opj_image_t* image = nullptr;
    ~ImageOwner()
    {
        if (image)
            opj_image_destroy(image);
    }
};

// Drops the library's messages; failures reach the callers through return values.
void silence(opj_codec_t* codec)
{
    opj_set_error_handler(codec, quiet, nullptr);
    opj_set_warning_handler(codec, quiet, nullptr);
    opj_set_info_handler(codec, quiet, nullptr);
}

// Returns one component at a picture position as 0 to 255. It relies on decodeJpeg2000 having
// checked that data is set, that w and h are not 0 and that prec is 1 to 31.
int sample(const opj_image_comp_t& c, uint32_t x, uint32_t y)
{
    // A component may be stored at reduced resolution: with dx = 2, picture columns 6 and 7 both
    // read column 3. The clamp holds the last column when the division lands past it.
    const uint32_t cx = std::min(x / std::max(c.dx, 1u), c.w - 1);
    const uint32_t cy = std::min(y / std::max(c.dy, 1u), c.h - 1);
    int v = c.data[size_t(cy) * c.w + cx];
    // Moves signed samples to start at 0: for 8 bits, -128 to 127 becomes 0 to 255.
    if (c.sgnd)
        v += 1 << (c.prec - 1);
    // Deep samples lose their low bits, so 12-bit 4095 >> 4 = 255. Shallow ones are stretched so
    // that their maximum gives 255: 4-bit 5 becomes 5 * 255 / 15 = 85.
    if (c.prec > 8)
        v >>= c.prec - 8;
    else if (c.prec < 8)
        v = v * 255 / ((1 << c.prec) - 1);
    return std::clamp(v, 0, 255);
}

uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Finds the code stream (inside the "jp2c" box of a JP2 file).
Bytes codestreamOf(Bytes data, bool j2kCodestream)
{
    if (j2kCodestream)
        return data;
    size_t pos = 0;
    // Walks the boxes by their lengths, each starting with a 4-byte length and a 4-byte type. The
    // 12-byte signature box at 0 leads to the next box at 12.
    while (pos + 8 <= data.size()) {
        uint64_t length = be32(data.data() + pos);
        size_t header = 8;
        // Length 1 means that a 64-bit length follows the type, making the header 16 bytes. Length
        // 0 means that the box runs to the end of the file.
        if (length == 1) {
            if (pos + 16 > data.size())
                return {};
            length = (uint64_t(be32(data.data() + pos + 8)) << 32) | be32(data.data() + pos + 12);
            header = 16;
        } else if (length == 0) {
            length = data.size() - pos;
        }
        // After this, length is at least header and at most what remains. That keeps the
        // subtraction below from wrapping and makes pos advance each round, so the loop ends.
        if (length < header || length > data.size() - pos)
            length = data.size() - pos; // a cut-off last box
        if (std::memcmp(data.data() + pos + 4, "jp2c", 4) == 0)
            return data.subspan(pos + header, static_cast<size_t>(length) - header);
        pos += static_cast<size_t>(length);
    }
    return {};
}

// Reads the size marker before the library does: the picture and its tile grid must be within
// the limits (the library sets up every tile while reading the header).
KitError checkSizeMarker(Bytes stream, const KitLimits& limits)
{
    constexpr uint64_t kMaxTiles = 4096;
    // The 44 bytes are the start marker and the size marker (4), its length field (2) and the 38
    // bytes of its fixed fields.
    if (stream.size() < 4 + 2 + 38 || stream[0] != 0xFF || stream[1] != 0x4F || stream[2] != 0xFF ||
        stream[3] != 0x51)
        return stream.size() < 44 ? KitError::Truncated : KitError::InvalidData;
    const uint8_t* siz = stream.data() + 6; // after the marker and its length
    const uint64_t xsiz = be32(siz + 2), ysiz = be32(siz + 6), xo = be32(siz + 10),
                   yo = be32(siz + 14), xt = be32(siz + 18), yt = be32(siz + 22),
                   xto = be32(siz + 26), yto = be32(siz + 30);
    // The picture must have an area, and the tile grid must start at or before it. The unsigned
    // subtractions below depend on this.
    if (xsiz <= xo || ysiz <= yo || xt == 0 || yt == 0 || xto > xo || yto > yo)
        return KitError::InvalidData;
    if (KitError e = checkSize(int64_t(xsiz - xo), int64_t(ysiz - yo), limits); e != KitError::None)
        return e;
    // Tiles are counted from the grid's origin, not the picture's, rounding up: a right edge at
    // 1000 with origin 0 and tiles 256 wide gives 1255 / 256 = 4 columns.
    const uint64_t tiles = ((xsiz - xto + xt - 1) / xt) * ((ysiz - yto + yt - 1) / yt);
    return tiles > kMaxTiles ? KitError::OverLimit : KitError::None;
}

} // namespace

// Checks the signature and the size marker, then lets the library read the header and checks again
// what it reports before any samples are decoded. *out is set at the very end, so a failure leaves
// it alone.
KitError decodeJpeg2000(Bytes data, bool j2kCodestream, const KitLimits& limits, QImage* out)
{
    static const uint8_t kJp2[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};
    if (j2kCodestream ? (data.size() < 4 || data[0] != 0xFF || data[1] != 0x4F || data[2] != 0xFF ||
                         data[3] != 0x51)
                      : (data.size() < 12 || std::memcmp(data.data(), kJp2, 12) != 0))
        return KitError::NotThisFormat;
    const Bytes codestream = codestreamOf(data, j2kCodestream);
    if (codestream.empty())
        return KitError::Truncated;
    if (KitError e = checkSizeMarker(codestream, limits); e != KitError::None)
        return e;
    // The library gets the whole data, boxes included; the code stream found above serves the size
    // check alone.
    MemStream input{data.data(), nullptr, data.size(), 0};
    StreamOwner stream;
    stream.stream = opj_stream_default_create(OPJ_TRUE);
    if (!stream.stream)
        return KitError::OutOfMemory;
    opj_stream_set_read_function(stream.stream, readStream);
    opj_stream_set_skip_function(stream.stream, skipStream);
    opj_stream_set_seek_function(stream.stream, seekStream);
    // The null free function leaves input to this function, where it outlives the stream.
    opj_stream_set_user_data(stream.stream, &input, nullptr);
    // The library cannot ask the callbacks for the total length, so it must be told here.
    opj_stream_set_user_data_length(stream.stream, data.size());

    CodecOwner codec;
    codec.codec = opj_create_decompress(j2kCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (!codec.codec)
        return KitError::OutOfMemory;
    silence(codec.codec);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.codec, &parameters))
        return KitError::InvalidData;
    ImageOwner image;
    // If the input was used up when the library failed, the error is reported as Truncated,
    // otherwise as InvalidData. The same rule applies to the decoding step below.
    if (!opj_read_header(stream.stream, codec.codec, &image.image) || !image.image)
        return input.pos >= input.size ? KitError::Truncated : KitError::InvalidData;
    opj_image_t* img = image.image;
    // The corners are unsigned 32-bit values, so they are subtracted in 64 bits.
    const int64_t w = int64_t(img->x1) - img->x0, h = int64_t(img->y1) - img->y0;
    if (KitError e = checkSize(w, h, limits); e != KitError::None)
        return e;
    if (img->numcomps < 1 || img->numcomps > 4)
        return KitError::Unsupported;
    // Each component is decoded into 32-bit samples.
    if (int64_t(img->numcomps) * w * h * 4 > limits.maxBytes)
        return KitError::OverLimit;
    if (!opj_decode(codec.codec, stream.stream, img) || !opj_end_decompress(codec.codec, stream.stream))
        return input.pos >= input.size ? KitError::Truncated : KitError::InvalidData;
    for (uint32_t i = 0; i < img->numcomps; ++i) {
        const opj_image_comp_t& c = img->comps[i];
        // sample divides and shifts by these values without checks of its own: a width of 0 would
        // wrap in c.w - 1, and a precision of 0 would shift by -1.
        if (!c.data || c.w == 0 || c.h == 0 || c.prec < 1 || c.prec > 31)
            return KitError::InvalidData;
    }
    // The component count picks the layout: 1 is gray, 2 gray with alpha, 3 colour, 4 colour with
    // alpha. Alpha is the last component.
    const bool gray = img->numcomps <= 2;
    const bool alpha = img->numcomps == 2 || img->numcomps == 4;
    QImage result;
    if (KitError e = allocateImage(static_cast<int>(w), static_cast<int>(h), alpha, limits, &result);
        e != KitError::None)
        return e;
    for (uint32_t y = 0; y < uint32_t(h); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < uint32_t(w); ++x) {
            const int r = sample(img->comps[0], x, y);
            const int g = gray ? r : sample(img->comps[1], x, y);
            const int b = gray ? r : sample(img->comps[2], x, y);
            const int a = alpha ? sample(img->comps[img->numcomps - 1], x, y) : 255;
            line[x] = qRgba(r, g, b, a);
        }
    }
    *out = std::move(result);
    return KitError::None;
}

// Fills an OpenJPEG image with 8-bit samples, compresses it into a local buffer and appends that
// to out on success.
KitError encodeJpeg2000(const QImage& image, bool j2kCodestream, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    const bool alpha = image.hasAlphaChannel();
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (src.isNull())
        return KitError::OutOfMemory;
    const uint32_t comps = alpha ? 4 : 3;
    opj_image_cmptparm_t params[4];
    // Clears the fields that the loop below does not set.
    std::memset(params, 0, sizeof params);
    for (uint32_t i = 0; i < comps; ++i) {
        params[i].dx = 1;
        params[i].dy = 1;
        params[i].w = static_cast<OPJ_UINT32>(src.width());
        params[i].h = static_cast<OPJ_UINT32>(src.height());
        params[i].prec = 8;
        params[i].sgnd = 0;
    }
    ImageOwner owned;
    owned.image = opj_image_create(comps, params, OPJ_CLRSPC_SRGB);
    if (!owned.image)
        return KitError::OutOfMemory;
    opj_image_t* img = owned.image;
    img->x0 = 0;
    img->y0 = 0;
    img->x1 = static_cast<OPJ_UINT32>(src.width());
    img->y1 = static_cast<OPJ_UINT32>(src.height());
    // Marks the fourth component as opacity; otherwise it would be just another channel.
    if (alpha)
        img->comps[3].alpha = 1;
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        const size_t base = size_t(y) * size_t(src.width());
        for (int x = 0; x < src.width(); ++x) {
            img->comps[0].data[base + size_t(x)] = qRed(line[x]);
            img->comps[1].data[base + size_t(x)] = qGreen(line[x]);
            img->comps[2].data[base + size_t(x)] = qBlue(line[x]);
            if (alpha)
                img->comps[3].data[base + size_t(x)] = qAlpha(line[x]);
        }
    }
    CodecOwner codec;
    codec.codec = opj_create_compress(j2kCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (!codec.codec)
        return KitError::OutOfMemory;
    silence(codec.codec);
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    parameters.tcp_mct = 1;
    // Small pictures cannot take the default six resolution levels.
    const int smaller = std::min(src.width(), src.height());
    // Each level beyond the first halves the picture, so the smaller side must be at least 2 to
    // the power of levels - 1. For a side of 10, 32 and 16 are too large and 8 fits, which leaves
    // 4 levels.
    while (parameters.numresolution > 1 && (1 << (parameters.numresolution - 1)) > smaller)
        --parameters.numresolution;
    if (!opj_setup_encoder(codec.codec, &parameters, img))
        return KitError::EncodeFailed;
    // The library seeks by absolute position from 0, so it writes to a buffer of its own. out may
    // already hold data, and it stays untouched if encoding fails.
    std::vector<uint8_t> buffer;
    MemStream output{nullptr, &buffer, 0, 0};
    StreamOwner stream;
    stream.stream = opj_stream_create(1 << 16, OPJ_FALSE);
    if (!stream.stream)
        return KitError::OutOfMemory;
    opj_stream_set_write_function(stream.stream, writeStream);
    opj_stream_set_skip_function(stream.stream, skipStream);
    opj_stream_set_seek_function(stream.stream, seekStream);
    opj_stream_set_user_data(stream.stream, &output, nullptr);
    // The three calls must run in this order, and the last one completes the output, so buffer is
    // not usable before it succeeds.
    if (!opj_start_compress(codec.codec, img, stream.stream) ||
        !opj_encode(codec.codec, stream.stream) || !opj_end_compress(codec.codec, stream.stream))
        return KitError::EncodeFailed;
    out->insert(out->end(), buffer.begin(), buffer.end());
    return KitError::None;
}

// An upper bound in bytes: 1000 pixels give 4 * 1000 * 7 / 5 + 65536 = 71136. It counts four
// samples a pixel, so it covers pictures without alpha too.
int64_t maxEncodedJpeg2000(int64_t pixels, int64_t)
{
    // The encoder's own buffer for a tile, 1.4 times its samples (4 with alpha), which it never
    // writes beyond, and room for the boxes and markers around it.
    return 4 * pixels * 7 / 5 + 65536;
}

} // namespace kit
