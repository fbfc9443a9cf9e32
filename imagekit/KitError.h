#pragma once
// Error codes of the image kit and their descriptions. Any thread.

#include <cstdint>

enum class KitError {
    None = 0,
    OpenFailed,    // the file could not be opened or read
    WriteFailed,   // the file could not be written
    UnknownFormat, // no such format code, or content of no known format
    NotThisFormat, // the data is not of the requested format
    Truncated,     // the data ends before the picture does
    InvalidData,   // malformed data
    OverLimit,     // the picture or a buffer exceeds the set limits
    OutOfMemory,   // an allocation within the limits failed
    Unsupported,   // the format is known but this operation or variant is not supported
    EmptyImage,    // nothing to save, resample or convert
    EncodeFailed,  // the encoder refused the picture
    InvalidArgument,
};

// A short English description of the error ("picture exceeds the size limit", ...).
const char* DescribeKitError(KitError error);

// Bounds that every decoder checks before it allocates.
struct KitLimits {
    int maxSide = 65535;                   // width or height in pixels
    int64_t maxPixels = 250000000;         // width x height: a stitched panorama or a large camera's photo
    // Each working buffer besides the picture and the file. A file may be as large as the largest
    // the kit writes within the pixel bounds (MaxPictureFileBytes), whatever this says.
    int64_t maxBytes = int64_t(512) << 20;
};

// None when a width x height picture fits the limits, else the decoders' error for it; for
// holders that draw pictures the kit does not decode (metafiles).
KitError CheckKitLimits(int64_t width, int64_t height, const KitLimits& limits);
