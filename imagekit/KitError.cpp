/*
 * Gives each error code a fixed English text, and offers the codecs' own size check to callers
 * outside the kit namespace.
 */
#include "imagekit/KitError.h"

#include "imagekit/CodecSupport.h"

const char* DescribeKitError(KitError error)
{
    switch (error) {
    case KitError::None: return "no error";
    case KitError::OpenFailed: return "the file could not be opened or read";
    case KitError::WriteFailed: return "the file could not be written";
    case KitError::UnknownFormat: return "unknown picture format";
    case KitError::NotThisFormat: return "the data is not in the requested format";
    case KitError::Truncated: return "the picture data is truncated";
    case KitError::InvalidData: return "the picture data is malformed";
    case KitError::OverLimit: return "the picture exceeds the size limit";
    case KitError::OutOfMemory: return "not enough memory for the picture";
    case KitError::Unsupported: return "this format or variant is not supported";
    case KitError::EmptyImage: return "the picture is empty";
    case KitError::EncodeFailed: return "the picture could not be encoded";
    case KitError::InvalidArgument: return "invalid argument";
    }
    // Reached just by a value outside the enumeration, such as an integer cast to it. The switch
    // has no default, so a compiler that warns about unhandled enumerators can point out a new
    // code that lacks a text.
    return "unknown error";
}

KitError CheckKitLimits(int64_t width, int64_t height, const KitLimits& limits)
{
    return kit::checkSize(width, height, limits);
}
