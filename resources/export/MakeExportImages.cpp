// Draws the files that the web export copies from beside the editor: the five navigation
// buttons of the picture pages (button/otiznav?.gif) and the disc icon (ie.ico). Run by the
// build: make_export_images <bin folder>. Everything here is drawn from simple shapes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gif_lib.h>

namespace {

// DrawButton and WriteGif share this size. The glyph shapes are fixed pixel offsets from the
// centre, up to 8 across and 7 down, so they do not scale with it.
constexpr int kButtonW = 32;
constexpr int kButtonH = 24;

// Palette indexes of the buttons.
enum : uint8_t { BG = 0, EDGE = 1, FACE_LIGHT = 2, FACE_DARK = 3, GLYPH = 4, SHINE = 5 };

enum class Glyph { Up, First, Previous, Next, Last };

using Raster = std::vector<uint8_t>;

// Takes the sign of the cross product of the point against each edge. A point inside lies on the
// same side of all three, so the corners may be given in either winding.
bool InsideTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy)
{
    auto side = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3);
    };
    const double d1 = side(px, py, ax, ay, bx, by);
    const double d2 = side(px, py, bx, by, cx, cy);
    const double d3 = side(px, py, cx, cy, ax, ay);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // A zero agrees with both signs, so a point exactly on an edge counts as inside.
    return !(neg && pos);
}

// Returns one palette index per pixel, row by row from the top. Face, shine and glyph are painted
// in that order and each overwrites what lies below it.
Raster DrawButton(Glyph glyph)
{
    Raster r(kButtonW * kButtonH, BG);
    auto at = [&](int x, int y) -> uint8_t& { return r[y * kButtonW + x]; };

    // Rounded face with a vertical two-tone fill and a one-pixel edge.
    const int radius = 4;
    for (int y = 0; y < kButtonH; ++y) {
        for (int x = 0; x < kButtonW; ++x) {
            // Distance into the corner zone: 0 in the middle columns, otherwise 1 to 4. With
            // radius 4, x = 3 and x = 28 give 1, x = 0 and x = 31 give 4.
            const int dx = x < radius ? radius - x : (x >= kButtonW - radius ? x - (kButtonW - radius - 1) : 0);
            const int dy = y < radius ? radius - y : (y >= kButtonH - radius ? y - (kButtonH - radius - 1) : 0);
            const double dist = std::sqrt(double(dx * dx + dy * dy));
            // Cuts the corners: (0,0) has distance 5.66 and stays BG, while (3,0) has 4.12 and is
            // drawn.
            if (dist > radius + 0.3)
                continue;
            // The last test closes the outline round the corners, where no coordinate is on the
            // border: (1,1) has distance 4.24 and becomes EDGE.
            const bool edge = x == 0 || y == 0 || x == kButtonW - 1 || y == kButtonH - 1 || dist > radius - 0.7;
            at(x, y) = edge ? EDGE : (y < kButtonH / 2 ? FACE_LIGHT : FACE_DARK);
        }
    }
    for (int x = 3; x < kButtonW - 3; ++x)
        at(x, 2) = SHINE;

    // The arrow glyph, centred.
    const double cx = kButtonW / 2.0, cy = kButtonH / 2.0;
    for (int y = 0; y < kButtonH; ++y) {
        for (int x = 0; x < kButtonW; ++x) {
            // Sampling at pixel centres keeps the glyphs symmetric, since cx = 16 falls on the
            // boundary between columns 15 and 16.
            const double px = x + 0.5, py = y + 0.5;
            bool on = false;
            // Up joins a triangle to a stem six pixels wide; First and Last add a bar three pixels
            // wide beyond the tip. First's tip is at 13 and its bar fills columns 8 to 10, which
            // leaves a gap between them.
            switch (glyph) {
            case Glyph::Up:
                on = InsideTriangle(px, py, cx, cy - 7, cx - 7, cy + 1, cx + 7, cy + 1) ||
                     (std::fabs(px - cx) <= 2.5 && py >= cy && py <= cy + 7);
                break;
            case Glyph::Previous:
                on = InsideTriangle(px, py, cx - 6, cy, cx + 5, cy - 7, cx + 5, cy + 7);
                break;
            case Glyph::Next:
                on = InsideTriangle(px, py, cx + 6, cy, cx - 5, cy - 7, cx - 5, cy + 7);
                break;
            case Glyph::First:
                on = InsideTriangle(px, py, cx - 3, cy, cx + 7, cy - 7, cx + 7, cy + 7) ||
                     (px >= cx - 8 && px <= cx - 5 && std::fabs(py - cy) <= 7);
                break;
            case Glyph::Last:
                on = InsideTriangle(px, py, cx + 3, cy, cx - 7, cy - 7, cx - 7, cy + 7) ||
                     (px >= cx + 5 && px <= cx + 8 && std::fabs(py - cy) <= 7);
                break;
            }
            if (on)
                at(x, y) = GLYPH;
        }
    }
    return r;
}

// Encodes the whole image before the file is opened, so a failed encoding leaves a file already at
// the path as it was. The raster must hold kButtonW * kButtonH indexes.
bool WriteGif(const std::filesystem::path& path, const Raster& raster)
{
    // The order must match the palette indexes above. The two black entries fill the table up to
    // 8, because a GIF colour table needs a power of two.
    static const GifColorType colours[8] = {
        {255, 255, 255}, // background (transparent)
        {40, 70, 130},   // edge
        {214, 228, 247}, // upper face
        {170, 197, 235}, // lower face
        {24, 52, 112},   // glyph
        {245, 249, 255}, // shine
        {0, 0, 0},       {0, 0, 0},
    };
    // Written through memory so the file gets the usual permissions (giflib creates it 0600).
    std::string bytes;
    // giflib compares the returned count with the one it asked for; returning len reports a
    // complete write.
    auto sink = [](GifFileType* g, const GifByteType* data, int len) {
        static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), size_t(len));
        return len;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, sink, &error);
    if (!gif)
        return false;
    bool ok = true;
    ColorMapObject* map = GifMakeMapObject(8, colours);
    // Transparency needs the 89a format, and the version goes out with the screen descriptor, so
    // it has to be set first.
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, kButtonW, kButtonH, 8, BG, map) == GIF_OK;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.DelayTime = 0;
    gcb.TransparentColor = BG;
    GifByteType ext[4];
    const size_t extLen = EGifGCBToExtension(&gcb, ext);
    // A graphics control extension applies to the image that follows it, so it must be written
    // before the image descriptor.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extLen), ext) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, kButtonW, kButtonH, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < kButtonH; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(raster.data() + y * kButtonW), kButtonW) == GIF_OK;
    // giflib works from its own copy of the map, so this one is released on success and failure
    // alike.
    GifFreeMapObject(map);
    // Closing also frees the encoder, so it runs after an earlier error too. It writes the end of
    // the GIF, hence its result counts.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok)
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

// Low byte first, as the icon format requires, whatever the byte order of the host.
void Put16(std::string& out, unsigned v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 32x32 globe: a blue disc with lighter meridians and parallels, transparent around it.
bool WriteIcon(const std::filesystem::path& path)
{
    constexpr int size = 32;
    // Zero is alpha 0: pixels the loop skips stay transparent, and the mask below is derived from
    // that.
    std::vector<uint32_t> argb(size * size, 0);
    const double c = (size - 1) / 2.0, radius = 14.5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > radius + 0.5)
                continue;
            uint8_t red = 30, green = 110, blue = 200;
            // Lighter towards the upper left, as if lit from there.
            const double light = std::max(0.0, 1.0 - std::sqrt((dx + 5) * (dx + 5) + (dy + 5) * (dy + 5)) / 22.0);
            // light is at most 1, so the sums reach at most 150, 220 and 255 and fit in a byte.
            red = uint8_t(red + light * 120);
            green = uint8_t(green + light * 110);
            blue = uint8_t(std::min(255.0, blue + light * 55));
            const double nx = dx / radius, ny = dy / radius;
            // Half the width of the disc in this row, as a fraction of the radius. The curved
            // meridians sit at 0.55 of it and so draw together towards the poles.
            const double rowHalf = std::sqrt(std::max(0.0, 1.0 - ny * ny));
            bool line = std::fabs(ny) < 0.045 || std::fabs(std::fabs(ny) - 0.5) < 0.045 || std::fabs(nx) < 0.045;
            if (rowHalf > 0.05 && std::fabs(std::fabs(nx) - 0.55 * rowHalf) < 0.06)
                line = true;
            // The rim is tested first so that the grid lines do not break through it.
            if (d > radius - 1.2)
                red = 15, green = 60, blue = 130;
            else if (line)
                red = 190, green = 230, blue = 255;
            argb[y * size + x] = 0xFF000000u | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
        }
    }

    const uint32_t maskRowBytes = 4; // 32 pixels, one bit each, rows padded to 32 bits
    // 40 header bytes, 4096 of colour and 128 of mask make 4264. The 6-byte file header and the
    // 16-byte entry before them give the offset 22.
    const uint32_t imageBytes = 40 + size * size * 4 + size * maskRowBytes;
    std::string out;
    Put16(out, 0); // reserved
    Put16(out, 1); // icon
    Put16(out, 1); // one image
    out.push_back(char(size));
    out.push_back(char(size));
    out.push_back(0); // no palette
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 32); // bits per pixel
    Put32(out, imageBytes);
    Put32(out, 22); // offset of the image
    // BITMAPINFOHEADER; the height counts the colour and the mask rows.
    Put32(out, 40);
    Put32(out, size);
    Put32(out, size * 2);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, size * size * 4 + size * maskRowBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // Bitmap rows are stored from the bottom up, in the colour data and in the mask.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            Put32(out, argb[y * size + x]); // little-endian ARGB is BGRA on disk
    // A set mask bit means transparent, and the highest bit is the leftmost pixel. The bytes
    // therefore go out high byte first, unlike in Put32.
    for (int y = size - 1; y >= 0; --y) {
        uint32_t bits = 0;
        for (int x = 0; x < size; ++x)
            if ((argb[y * size + x] >> 24) == 0)
                bits |= 0x80000000u >> x;
        out.push_back(char(bits >> 24));
        out.push_back(char(bits >> 16));
        out.push_back(char(bits >> 8));
        out.push_back(char(bits));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file);
}

} // namespace

// Returns 2 for a wrong argument count and 1 at the first file that cannot be written, leaving the
// later ones undone.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bin folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path bin = argv[1];
    std::error_code ec;
    // The error code is not looked at: if the folder is really missing, the first WriteGif fails
    // and reports it.
    std::filesystem::create_directories(bin / "button", ec);
    struct Button {
        const char* name;
        Glyph glyph;
    };
    const Button buttons[] = {
        {"otiznavt.gif", Glyph::Up},   {"otiznavf.gif", Glyph::First}, {"otiznavp.gif", Glyph::Previous},
        {"otiznavn.gif", Glyph::Next}, {"otiznavl.gif", Glyph::Last},
    };
    for (const Button& b : buttons) {
        if (!WriteGif(bin / "button" / b.name, DrawButton(b.glyph))) {
            std::fprintf(stderr, "cannot write %s\n", (bin / "button" / b.name).c_str());
            return 1;
        }
    }
    if (!WriteIcon(bin / "ie.ico")) {
        std::fprintf(stderr, "cannot write %s\n", (bin / "ie.ico").c_str());
        return 1;
    }
    return 0;
}
