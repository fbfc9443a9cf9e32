/*
 * Runs each JPEG job as one libjpeg session that turns a fatal error into a false result. The
 * error handler and the setjmp point are set before the create call, because that call and the
 * later ones may jump back through BareErrorExit, after which the codec object is destroyed. Both
 * encoders share EncodeInto and differ in where the finished bytes go. Pixels are packed rows of w
 * * 4 bytes with no padding, so BareDecode's output can go straight to BareNearest or BareEncode.
 */
#include "BareJpeg.h"

#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>

namespace {

// libjpeg's errors jump back to the call instead of ending the program.
struct BareError {
    // Must stay the first member: cinfo->err points at pub, and BareErrorExit casts that address
    // to the whole BareError.
    jpeg_error_mgr pub;
    jmp_buf jump;
};
void BareErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<BareError*>(cinfo->err)->jump, 1); }

// Encodes at quality 75 into libjpeg's own buffer and hands it to take.
bool EncodeInto(const uint8_t* pixels, int w, int h, const std::function<void(const unsigned char*, unsigned long)>& take)
{
    jpeg_compress_struct cinfo;
    BareError err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = BareErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // From a null buffer of size 0 libjpeg allocates with malloc and grows as needed, hence
    // std::free below; both values are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // Reads in_color_space, so that is set first, and resets the quantization tables, so the
    // quality is set after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels + size_t(cinfo.next_scanline) * size_t(w) * 4);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are freed right after this call, so take must copy or write them before it
    // returns.
    take(buffer, size);
    std::free(buffer);
    return true;
}

} // namespace

bool BareDecode(const std::vector<uint8_t>& in, std::vector<uint8_t>* pixels, int* w, int* h,
                const BareTarget& target, int* fullW, int* fullH)
{
    jpeg_decompress_struct cinfo;
    BareError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = BareErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, in.data(), in.size());
    jpeg_read_header(&cinfo, TRUE);
    if (target) {
        *fullW = int(cinfo.image_width);
        *fullH = int(cinfo.image_height);
        int tw = 0, th = 0;
        target(*fullW, *fullH, &tw, &th);
        int n = 1;
        // Sides round up as libjpeg rounds its scaled output. For 3000 x 2000 and a target of 1000
        // x 667, n = 2 gives 750 x 500, too small, and n = 3 gives 1125 x 750, which covers it. A
        // target above the full size stops at n = 8.
        while (n < 8 && ((*fullW * n + 7) / 8 < tw || (*fullH * n + 7) / 8 < th))
            ++n;
        cinfo.scale_num = unsigned(n);
        cinfo.scale_denom = 8;
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    *w = int(cinfo.output_width);
    *h = int(cinfo.output_height);
    pixels->resize(size_t(*w) * size_t(*h) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels->data() + size_t(cinfo.output_scanline) * size_t(*w) * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool BareSize(const std::vector<uint8_t>& in, int* w, int* h)
{
    jpeg_decompress_struct cinfo;
    BareError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = BareErrorExit;
    *w = *h = 0;
    // A jump out of the header read skips the assignments, so the size stays 0 x 0.
    if (!setjmp(err.jump)) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, in.data(), in.size());
        jpeg_read_header(&cinfo, TRUE);
        *w = int(cinfo.image_width);
        *h = int(cinfo.image_height);
    }
    jpeg_destroy_decompress(&cinfo);
    return *w > 0 && *h > 0;
}

void BareNearest(const std::vector<uint8_t>& src, int w, int h, int tw, int th, std::vector<uint8_t>* out)
{
    out->resize(size_t(tw) * size_t(th) * 4);
    auto* d = reinterpret_cast<uint32_t*>(out->data());
    const auto* s = reinterpret_cast<const uint32_t*>(src.data());
    for (int y = 0; y < th; ++y) {
        // Rounds down, so the index stays below h: from 2000 rows to 100, y = 99 reads row 1980.
        // The 64-bit product cannot overflow on large pictures.
        const uint32_t* row = s + size_t(int64_t(y) * h / th) * size_t(w);
        for (int x = 0; x < tw; ++x)
            d[size_t(y) * tw + x] = row[int64_t(x) * w / tw];
    }
}

bool BareEncode(const uint8_t* pixels, int w, int h, std::vector<uint8_t>* out)
{
    return EncodeInto(pixels, w, h, [&](const unsigned char* bytes, unsigned long size) { out->assign(bytes, bytes + size); });
}

bool BareEncodeToFile(const uint8_t* pixels, int w, int h, const std::string& path)
{
    return EncodeInto(pixels, w, h, [&](const unsigned char* bytes, unsigned long size) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    });
}
