#pragma once
// Picture format codes and the mapping from file extensions to them.
// Free functions, any thread.

#include <cstddef>
#include <cstdint>
#include <string>

// The editor's numbering of picture formats; the image kit loads and saves by these codes.
// The JPEG-2000 and WBMP codes lie outside the numbers that extensions map to.
enum ImageFormat {
    IMGFMT_UNKNOWN = 0,
    IMGFMT_BMP = 1,
    IMGFMT_GIF = 2,
    IMGFMT_JPG = 3,
    IMGFMT_PNG = 4,
    IMGFMT_ICO = 5,
    IMGFMT_TIF = 6,
    IMGFMT_TGA = 7,
    IMGFMT_PCX = 8,
    IMGFMT_WMF = 10,
    IMGFMT_JP2 = 11,
    IMGFMT_J2K = 12,
    IMGFMT_WBMP = 13,
    IMGFMT_EMF = 99,
};

// The editor's build: lower-cases the extension of `path`; an empty extension returns false and
// leaves *format alone; an unknown one returns false with *format = -1.
bool ImageFormatFromExtension(const std::string& path, int* format);

// The viewer's build of the same function, with the viewer's numbering (bmp 0, gif 1, jpg 2,
// png 3, ico 4, tif 5, tga 6, pcx 7, wmf 9, emf 99).
bool ViewerImageFormatFromExtension(const std::string& path, int* format);

// Between the two numberings; -1 when the code has no counterpart.
int EditorFormatFromViewerFormat(int viewerFormat);
int ViewerFormatFromEditorFormat(int editorFormat);

// The format whose signature starts `data`, or IMGFMT_UNKNOWN. Formats without a signature
// (TGA, WBMP) are recognised by a plausible header only; they are tried last.
int DetectImageFormat(const uint8_t* data, size_t size);

// Short lower-case name of a format code ("jpg", "png", ...); "" for an unknown code.
const char* ImageFormatName(int format);
