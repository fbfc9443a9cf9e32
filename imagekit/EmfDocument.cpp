/*
 * Load checks the header, walks the record chain, converts the records to SVG and keeps a renderer
 * that Render draws with. The renderer doubles as the loaded flag: it is dropped at the start of
 * Load and set only after the last step succeeds, so a failed load leaves the document empty, with
 * the reason in m_error.
 */
#include "imagekit/EmfDocument.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <emf2svg.h>

#include "imagekit/CodecSupport.h"

namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr size_t kMinHeader = 88;

// Frees the converter's C buffer on each way out of Load; freeing null does nothing.
struct MallocOwner {
    char* p = nullptr;
    ~MallocOwner() { std::free(p); }
};

} // namespace

// Defined here because destroying the unique_ptr needs the full QSvgRenderer type, which the
// header only declares.
EmfDocument::EmfDocument() = default;
EmfDocument::~EmfDocument() = default;

bool EmfDocument::Load(const uint8_t* data, size_t size)
{
    m_renderer.reset();
    m_himetric = QSize();
    // Null data becomes an empty span, so the first read fails and the memcmp below is not
    // reached.
    kit::ByteReader r(kit::Bytes(data, data ? size : 0));
    uint32_t type = 0, headerSize = 0;
    if (!r.u32(&type) || !r.u32(&headerSize) || type != kEmrHeader || size < 44 ||
        std::memcmp(data + 40, " EMF", 4) != 0) {
        m_error = KitError::NotThisFormat;
        return false;
    }
    if (size < kMinHeader || headerSize < kMinHeader || headerSize > size) {
        m_error = KitError::Truncated;
        return false;
    }
    int32_t left, top, right, bottom;
    // The reads below go unchecked, since at least 88 bytes are known to be there.
    r.seek(24);
    r.i32(&left);
    r.i32(&top);
    r.i32(&right);
    r.i32(&bottom);
    const int64_t w = int64_t(right) - left, h = int64_t(bottom) - top;
    // Opposite extremes give a difference of up to 4294967295, which fits in 64 bits but not in
    // the int of a QSize.
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) {
        m_error = KitError::InvalidData;
        return false;
    }
    // Every record must lie inside the data and the chain must reach its end record: the
    // converter is handed only a checked chain.
    size_t pos = 0;
    bool sawEnd = false;
    while (pos + 8 <= size) {
        uint32_t recType = 0, recSize = 0;
        r.seek(pos);
        r.u32(&recType);
        r.u32(&recSize);
        // A size of 0 would keep the loop on the same record for ever, and one beyond the rest
        // would carry pos past the end.
        if (recSize < 8 || recSize % 4 != 0 || recSize > size - pos) {
            m_error = KitError::Truncated;
            return false;
        }
        pos += recSize;
        if (recType == kEmrEof) {
            sawEnd = true;
            break;
        }
    }
    if (!sawEnd) {
        m_error = KitError::Truncated;
        return false;
    }
    // Copied only up to and including the end record; bytes behind it do not reach the converter.
    std::vector<char> records(data, data + pos);
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    MallocOwner svg;
    size_t svgLength = 0;
    if (!emf2svg(records.data(), records.size(), &svg.p, &svgLength, &options) || !svg.p) {
        m_error = KitError::InvalidData;
        return false;
    }
    // QByteArray copies the text, so the buffer may be freed when Load returns.
    auto renderer = std::make_unique<QSvgRenderer>(QByteArray(svg.p, static_cast<qsizetype>(svgLength)));
    if (!renderer->isValid()) {
        m_error = KitError::InvalidData;
        return false;
    }
    m_renderer = std::move(renderer);
    m_himetric = QSize(static_cast<int>(w), static_cast<int>(h));
    m_error = KitError::None;
    return true;
}

bool EmfDocument::Render(QPainter& painter, const QRectF& target) const
{
    if (!m_renderer)
        return false;
    m_renderer->render(&painter, target);
    return true;
}
