// Formats whose codecs are still being written.
#include "imagekit/CodecSupport.h"

namespace kit {
KitError decodeWmf(Bytes, const KitLimits&, QImage*) { return KitError::Unsupported; }
} // namespace kit
