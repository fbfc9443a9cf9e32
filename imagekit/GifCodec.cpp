// GIF through giflib: the first frame on its logical screen; writing with a palette, quantised
// when the picture has more than 256 colours.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include <QImage>

#include <gif_lib.h>

#include "imagekit/CodecSupport.h"

namespace kit {
namespace {

// decodeGif and encodeGif drive giflib through the two callbacks below, which read from a byte
// span and append to a vector. The owner structs close giflib's handles on each early return.
// Decoding walks the records up to the first picture, reads all its rows as palette indices and
// only then allocates and paints the canvas. Encoding goes the other way: it settles on a palette
// and one index per pixel, then writes a single frame into a buffer of its own and hands that over
// once giflib has closed without error.
struct GifInput {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Returns fewer bytes than asked for at the end of the data, which giflib takes as a read error.
// pos does not pass size, so the subtraction cannot wrap, and a negative length counts as 0.
int readGif(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* in = static_cast<GifInput*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), in->size - in->pos);
    std::copy_n(in->data + in->pos, n, buffer);
    in->pos += n;
    return static_cast<int>(n);
}

int writeGif(GifFileType* gif, const GifByteType* buffer, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), buffer, buffer + length);
    return length;
}

struct GifReaderOwner {
    GifFileType* gif = nullptr;
    ~GifReaderOwner()
    {
        if (gif) {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    }
};

struct GifWriterOwner {
    GifFileType* gif = nullptr;
    ~GifWriterOwner()
    {
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
};

// Needed on the error paths too; GifFreeMapObject accepts null.
struct ColorMapOwner {
    ColorMapObject* map = nullptr;
    ~ColorMapOwner() { GifFreeMapObject(map); }
};

KitError fromGifError(int code)
{
    switch (code) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON: return KitError::Truncated;
    case D_GIF_ERR_NOT_GIF_FILE: return KitError::NotThisFormat;
    case D_GIF_ERR_NOT_ENOUGH_MEM: return KitError::OutOfMemory;
    default: return KitError::InvalidData;
    }
}

} // namespace

KitError decodeGif(Bytes data, const KitLimits& limits, QImage* out)
{
    if (data.size() < 6 || (std::memcmp(data.data(), "GIF87a", 6) != 0 &&
                            std::memcmp(data.data(), "GIF89a", 6) != 0))
        return KitError::NotThisFormat;
    // Declared before the owner, so it is still alive when the owner's destructor closes the file.
    GifInput input{data.data(), data.size(), 0};
    GifReaderOwner owner;
    int error = 0;
    owner.gif = DGifOpen(&input, readGif, &error);
    if (!owner.gif)
        return fromGifError(error);
    GifFileType* gif = owner.gif;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return fromGifError(gif->Error);
        if (type == TERMINATE_RECORD_TYPE)
            return KitError::InvalidData; // no picture in the file
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) != GIF_OK)
                return fromGifError(gif->Error);
            // The first byte is the block's length, so 4 or more means ext[4] is there. Bit 0 of
            // the flags says whether the index counts. A later control block before the picture
            // overrides an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                transparent = (ext[1] & 1) ? ext[4] : -1;
            // The remaining sub-blocks must be read off, or the next record type would be taken
            // from the middle of the extension.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) != GIF_OK)
                    return fromGifError(gif->Error);
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            return KitError::InvalidData;
        if (DGifGetImageDesc(gif) != GIF_OK)
            return fromGifError(gif->Error);
        break;
    }
    const GifImageDesc& desc = gif->Image;
    if (KitError e = checkSize(desc.Width, desc.Height, limits); e != KitError::None)
        return e;
    // A logical screen without a size falls back to the size of the frame.
    const int canvasW = gif->SWidth > 0 ? gif->SWidth : desc.Width;
    const int canvasH = gif->SHeight > 0 ? gif->SHeight : desc.Height;
    // The frame's own colour table takes precedence over the shared one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map)
        return KitError::InvalidData;
    if (KitError e = checkSize(canvasW, canvasH, limits); e != KitError::None)
        return e;

    // The frame's indices first, row by row: a cut-off file fails before the canvas is made.
    const size_t frameW = static_cast<size_t>(desc.Width);
    std::vector<GifPixelType> indices;
    static const int kPassStart[4] = {0, 4, 2, 1};
    static const int kPassStep[4] = {8, 8, 4, 2};
    std::vector<int> rowOrder;
    // An interlaced frame stores its rows in four passes. At height 10 rowOrder becomes 0, 8, then
    // 4, then 2, 6, then 1, 3, 5, 7, 9; otherwise it simply counts up.
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int row = desc.Interlace ? kPassStart[pass] : 0; row < desc.Height;
             row += desc.Interlace ? kPassStep[pass] : 1)
            rowOrder.push_back(row);
    std::vector<GifPixelType> line(frameW);
    // The claimed size is not trusted for the reservation: a 1000-byte file reserves at most 8000
    // indices up front, and the vector grows if the rows really come.
    indices.reserve(std::min<size_t>(frameW * size_t(desc.Height), data.size() * 8));
    for (size_t i = 0; i < rowOrder.size(); ++i) {
        if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK)
            return fromGifError(gif->Error);
        indices.insert(indices.end(), line.begin(), line.end());
    }

    QImage image;
    if (KitError e = allocateImage(canvasW, canvasH, transparent >= 0, limits, &image);
        e != KitError::None)
        return e;
    QRgb background = qRgb(0, 0, 0);
    // Transparency beats the stored background colour, so canvas the frame does not cover shows
    // through.
    if (transparent >= 0)
        background = qRgba(0, 0, 0, 0);
    else if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = qRgb(c.Red, c.Green, c.Blue);
    }
    image.fill(background);

    QRgb palette[256];
    // An index is a byte, so the table has all 256 entries even when the map is shorter; the extra
    // ones are black. This also keeps the transparent index below within bounds.
    for (int i = 0; i < 256; ++i) {
        if (i < map->ColorCount)
            palette[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        else
            palette[i] = qRgb(0, 0, 0);
    }
    if (transparent >= 0)
        palette[transparent] = qRgba(0, 0, 0, 0);

    for (size_t i = 0; i < rowOrder.size(); ++i) {
        // The frame may reach beyond the canvas, and what lies outside is cropped: with Top 8 and
        // a canvas 10 high, frame rows 0 and 1 are drawn and row 2 is skipped. Columns are treated
        // alike.
        const int y = desc.Top + rowOrder[i];
        if (y < 0 || y >= canvasH)
            continue;
        const GifPixelType* src = indices.data() + i * frameW;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int col = 0; col < desc.Width; ++col) {
            const int x = desc.Left + col;
            if (x >= 0 && x < canvasW)
                target[x] = palette[src[col]];
        }
    }
    *out = std::move(image);
    return KitError::None;
}

// Appends one frame to *out, or leaves it untouched on failure. GIF has no partial transparency,
// so alpha below 128 becomes fully transparent and the rest opaque.
KitError encodeGif(const QImage& image, std::vector<uint8_t>* out)
{
    if (image.isNull())
        return KitError::EmptyImage;
    // Sizes are stored in 16 bits.
    if (image.width() > 65535 || image.height() > 65535)
        return KitError::OverLimit;
    const QImage src = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    if (src.isNull())
        return KitError::OutOfMemory;
    const int w = src.width(), h = src.height();
    const size_t count = size_t(w) * size_t(h);
    std::vector<GifByteType> indices(count);

    // Exact palette when the colours fit; fully transparent pixels share one extra entry.
    bool anyTransparent = false;
    // Maps each colour to its palette index, numbered in order of first appearance.
    std::unordered_map<QRgb, int> colors;
    bool fits = true;
    for (int y = 0; y < h && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) < 128) {
                anyTransparent = true;
                continue;
            }
            // With alpha forced to opaque, pixels that differ only in alpha share one entry. The
            // lookup further down must build its key the same way.
            const QRgb c = line[x] | 0xFF000000u;
            if (colors.find(c) == colors.end()) {
                // A 257th colour ends the count at once; the quantiser takes over.
                if (colors.size() >= 256) {
                    fits = false;
                    break;
                }
                colors.emplace(c, static_cast<int>(colors.size()));
            }
        }
    }
    // The transparent entry needs a slot too: 255 colours and transparency fit, 256 do not.
    if (fits && anyTransparent && colors.size() >= 256)
        fits = false;

    std::vector<GifColorType> palette;
    int transparentIndex = -1;
    if (fits) {
        palette.resize(colors.size());
        // The map's iteration order does not matter, because each colour carries its own index.
        for (const auto& [c, i] : colors)
            palette[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(c)),
                                               static_cast<GifByteType>(qGreen(c)),
                                               static_cast<GifByteType>(qBlue(c))};
        if (anyTransparent) {
            transparentIndex = static_cast<int>(palette.size());
            palette.push_back({0, 0, 0});
        }
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            GifByteType* row = indices.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                row[x] = qAlpha(line[x]) < 128
                             ? static_cast<GifByteType>(transparentIndex)
                             : static_cast<GifByteType>(colors[line[x] | 0xFF000000u]);
        }
    } else {
        // The quantiser wants the three channels in separate arrays.
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                red[i] = static_cast<GifByteType>(qRed(line[x]));
                green[i] = static_cast<GifByteType>(qGreen(line[x]));
                blue[i] = static_cast<GifByteType>(qBlue(line[x]));
            }
        }
        // One slot is held back for the transparent entry, so the palette cannot exceed 256 after
        // it is added.
        int mapSize = anyTransparent ? 255 : 256;
        palette.resize(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &mapSize,
                              red.data(), green.data(), blue.data(), indices.data(),
                              palette.data()) != GIF_OK)
            return KitError::EncodeFailed;
        // The quantiser writes the number of entries it used back to mapSize.
        palette.resize(static_cast<size_t>(std::clamp(mapSize, 1, 256)));
        if (anyTransparent) {
            transparentIndex = static_cast<int>(palette.size());
            palette.push_back({0, 0, 0});
            // The quantiser knew nothing of alpha, so the indices it chose for transparent pixels
            // are replaced.
            for (int y = 0; y < h; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    if (qAlpha(line[x]) < 128)
                        indices[size_t(y) * size_t(w) + size_t(x)] =
                            static_cast<GifByteType>(transparentIndex);
            }
        }
    }

    // A colour table's length is a power of two: 5 colours need 3 bits and are filled up to 8
    // entries with black. A single colour still gets 1 bit and 2 entries.
    const int bits = std::max(1, GifBitSize(static_cast<int>(palette.size())));
    palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});
    ColorMapOwner map;
    map.map = GifMakeMapObject(1 << bits, palette.data());
    if (!map.map)
        return KitError::OutOfMemory;

    // Must outlive the writer, since closing the file in its destructor can still write to it. The
    // separate buffer also keeps a half-written file out of *out.
    std::vector<uint8_t> buffer;
    GifWriterOwner writer;
    int error = 0;
    writer.gif = EGifOpen(&buffer, writeGif, &error);
    if (!writer.gif)
        return KitError::EncodeFailed;
    GifFileType* gif = writer.gif;
    // The transparency extension belongs to GIF89a, so that version is asked for only when it is
    // used.
    EGifSetGifVersion(gif, transparentIndex >= 0);
    if (EGifPutScreenDesc(gif, w, h, bits, 0, map.map) != GIF_OK)
        return KitError::EncodeFailed;
    if (transparentIndex >= 0) {
        // The flag bit that makes the index count, two bytes of delay, and the index. It has to
        // come before the image descriptor it applies to.
        const GifByteType control[4] = {0x01, 0, 0, static_cast<GifByteType>(transparentIndex)};
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_OK)
            return KitError::EncodeFailed;
    }
    // No local colour table, so the shared one applies, and no interlacing, so the rows go out
    // from top to bottom.
    if (EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_OK)
        return KitError::EncodeFailed;
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(gif, indices.data() + size_t(y) * size_t(w), w) != GIF_OK)
            return KitError::EncodeFailed;
    // Closed by hand because the last bytes are written here and a failure must be reported, which
    // the destructor could not do.
    const int closeResult = EGifCloseFile(gif, &error);
    writer.gif = nullptr; // closed (and freed) whatever the result
    if (closeResult != GIF_OK)
        return KitError::EncodeFailed;
    out->insert(out->end(), buffer.begin(), buffer.end());
    return KitError::None;
}

// For 12800 pixels this is 12800 + 6400 + 100 + 4096 = 23396 bytes. The side plays no part, as
// rows are not padded.
int64_t maxEncodedGif(int64_t pixels, int64_t)
{
    // LZW codes of at most 12 bits take at least one pixel each: half as much again as a byte a
    // pixel, plus clear codes and the length byte of every 255 (under 1/128 of a byte a pixel);
    // the rest is the headers and the colour table.
    return pixels + pixels / 2 + pixels / 128 + 4096;
}

} // namespace kit
