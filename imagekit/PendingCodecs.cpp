// Formats whose codecs are still being written.
#include "imagekit/CodecSupport.h"

namespace kit {
KitError decodeTga(Bytes, const KitLimits&, QImage*) { return KitError::Unsupported; }
KitError decodePcx(Bytes, const KitLimits&, QImage*) { return KitError::Unsupported; }
KitError decodeWbmp(Bytes, const KitLimits&, QImage*) { return KitError::Unsupported; }
KitError decodeJpeg2000(Bytes, bool, const KitLimits&, QImage*) { return KitError::Unsupported; }
KitError decodeWmf(Bytes, const KitLimits&, QImage*) { return KitError::Unsupported; }
KitError encodeTga(const QImage&, std::vector<uint8_t>*) { return KitError::Unsupported; }
KitError encodePcx(const QImage&, std::vector<uint8_t>*) { return KitError::Unsupported; }
KitError encodeWbmp(const QImage&, std::vector<uint8_t>*) { return KitError::Unsupported; }
KitError encodeJpeg2000(const QImage&, bool, std::vector<uint8_t>*) { return KitError::Unsupported; }
} // namespace kit
