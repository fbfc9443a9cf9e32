/*
 * Checks a metafile's record structure once, then replays its records on a QPainter. Load must
 * succeed before Play draws: it finds the picture's frame and keeps a copy of the bytes, while
 * Play walks them again and hands each record to a Playback. That object keeps the drawing state,
 * a stack of saved states and a table of created objects, which later records select by index.
 * Coordinates stay in the file's logical units, and the painter's transform maps the window onto
 * the target, so a record that changes the window or restores a state must reapply it.
 */
#include "imagekit/WmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringDecoder>
#include <QTransform>

#include <uwmf.h>

#include "imagekit/CodecSupport.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Load reads the first 16 of these bytes and then seeks past the rest.
constexpr size_t kPlaceableSize = 22;
// Nine 16-bit words, the header length Load insists on.
constexpr size_t kHeaderSize = 18;

// a * b / c rounded half away from zero, as the system's MulDiv.
int mulDiv(int64_t a, int64_t b, int64_t c)
{
    // A zero divisor gives -1 instead of a crash.
    if (c == 0)
        return -1;
    const int64_t product = a * b;
    // Adding half the divisor before dividing does the rounding: 1000 * 96 / 2540 is (96000 +
    // 1270) / 2540 = 38. It works on magnitudes, so the sign is put back afterwards.
    const int64_t q = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>((product < 0) != (c < 0) ? -q : q);
}

// Red is in the lowest byte, so 0x0000FF is pure red; the top byte is ignored.
QColor fromColorRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Parameters of one record, read as 16-bit words from its start (after size and function).
class Params {
public:
    // Borrows the bytes; they have to stay alive while the record is handled.
    Params(const uint8_t* p, size_t bytes) : m_p(p), m_bytes(bytes) {}
    size_t words() const { return m_bytes / 2; }
    size_t bytes() const { return m_bytes; }
    // Words are little-endian, and one that is not wholly inside the record reads as 0: with 5
    // bytes, word 1 is read but word 2 gives 0. A short record therefore cannot cause a read past
    // its end here.
    int16_t s(size_t i) const
    {
        return 2 * i + 1 < m_bytes ? static_cast<int16_t>(m_p[2 * i] | (m_p[2 * i + 1] << 8)) : 0;
    }
    uint16_t u(size_t i) const { return static_cast<uint16_t>(s(i)); }
    // The low word comes first.
    uint32_t u32(size_t i) const { return uint32_t(u(i)) | (uint32_t(u(i + 1)) << 16); }
    // Does no range check, unlike the word readers; compare the offset with bytes() before reading
    // through it.
    const uint8_t* at(size_t byteOffset) const { return m_p + byteOffset; }
    // Counts words, not bytes.
    bool has(size_t count) const { return count * 2 <= m_bytes; }

private:
    const uint8_t* m_p;
    size_t m_bytes;
};

// Empty marks a free slot. Other fills a slot for objects that have no effect when selected but
// still use up an index.
enum class ObjectKind { Empty, Pen, Brush, Font, Other };

// Only the members that belong to the kind are meaningful; select copies just those.
struct Object {
    ObjectKind kind = ObjectKind::Empty;
    QPen pen;
    QBrush brush;
    QFont font;
    int escapement = 0; // tenths of a degree
    int charset = 0;
};

// The state that a save record copies and a restore record brings back. The object table is not
// part of it, so created objects outlive a restore.
struct DcState {
    // Width 0 is a cosmetic pen in Qt: one device pixel at any scale.
    QPen pen{QColor(Qt::black), 0};
    QBrush brush{Qt::white};
    QFont font;
    int escapement = 0;
    int charset = 0;
    QColor textColor{Qt::black};
    QColor bkColor{Qt::white};
    bool opaqueBackground = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    // No value means no clip of the metafile's own, whereas an empty path would hide everything.
    std::optional<QPainterPath> clip; // logical coordinates
};

class Playback {
public:
    Playback(QPainter& painter, const QRectF& target, int objectCount, const QRect& frame)
        : m_painter(painter), m_target(target), m_objects(static_cast<size_t>(std::max(objectCount, 0)))
    {
        // The frame serves as the first window, so a file that never sets one still fills the
        // target.
        m_state.windowOrg = frame.topLeft();
        m_state.windowExt = QSizeF(frame.width(), frame.height());
        m_state.font.setPixelSize(12);
    }

    void record(uint16_t function, const Params& p);

    // Qt applies the last step first: a point is moved by the window origin, scaled, then placed
    // in the target. With a 200 x 100 target, window 1000 x 500 and origin (100, 100), the point
    // (600, 350) lands at (100, 50). A negative extent gives a negative scale and so flips that
    // axis.
    void applyTransform()
    {
        QTransform t;
        t.translate(m_target.left(), m_target.top());
        const double sx = m_state.windowExt.width() ? m_target.width() / m_state.windowExt.width() : 1;
        const double sy = m_state.windowExt.height() ? m_target.height() / m_state.windowExt.height() : 1;
        t.scale(sx, sy);
        t.translate(-m_state.windowOrg.x(), -m_state.windowOrg.y());
        // The caller's transform is applied after the window mapping, so the picture stays where
        // the caller's coordinates put it.
        m_painter.setTransform(t * m_base);
        applyClip();
    }
    // Drawing stays inside the target; the metafile's own clip narrows it further.
    void applyClip()
    {
        // The target is given in the caller's coordinates while the clip path is in logical ones,
        // so each is set under its own transform. Setting the rectangle replaces the clip in
        // force, which is how an earlier, narrower one is lifted.
        const QTransform full = m_painter.transform();
        m_painter.setTransform(m_base);
        m_painter.setClipRect(m_target);
        m_painter.setTransform(full);
        if (m_state.clip)
            m_painter.setClipPath(*m_state.clip, Qt::IntersectClip);
    }

private:
    // Takes the lowest free slot. Records name objects by that index, so filling in any other
    // order would make later selections pick the wrong object.
    void addObject(Object object)
    {
        for (Object& slot : m_objects)
            if (slot.kind == ObjectKind::Empty) {
                slot = std::move(object);
                return;
            }
        // A table too small for the file: keep the object anyway, as players do.
        m_objects.push_back(std::move(object));
    }
    // An index outside the table, or an empty slot, leaves the state as it was. The object is
    // copied into the state, so deleting it later does not affect what is already selected.
    void select(size_t index)
    {
        if (index >= m_objects.size())
            return;
        const Object& o = m_objects[index];
        switch (o.kind) {
        case ObjectKind::Pen: m_state.pen = o.pen; break;
        case ObjectKind::Brush: m_state.brush = o.brush; break;
        case ObjectKind::Font:
            m_state.font = o.font;
            m_state.escapement = o.escapement;
            m_state.charset = o.charset;
            break;
        default: break;
        }
    }
    // Called before shapes are drawn, because selecting an object changes the state and not the
    // painter.
    void shapeStyle()
    {
        m_painter.setPen(m_state.pen);
        m_painter.setBrush(m_state.brush);
    }
    static QRectF rectFrom(const Params& p, size_t first)
    {
        // Stored in reverse: bottom, right, top, left.
        const double bottom = p.s(first), right = p.s(first + 1), top = p.s(first + 2),
                     left = p.s(first + 3);
        // Mirrored windows can store the corners swapped, hence the normalizing.
        return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    }
    // A rectangle of the format covers its left and top edges but not its right and bottom
    // ones: one device pixel less than the painter draws for the same corners.
    QRectF withoutFarEdges(const QRectF& logical) const
    {
        // Measured in device pixels because one pixel has no fixed logical size: at a scale of
        // 0.1, a width of 100 covers 10 pixels, shrinks to 9 and comes back as 90.
        const QTransform& toDevice = m_painter.transform();
        QRectF device = toDevice.mapRect(logical);
        // Less than a pixel would turn negative, so it is kept as it is. Past this check neither
        // scale is zero and the transform can be inverted.
        if (device.width() < 1 || device.height() < 1)
            return logical;
        device.adjust(0, 0, -1, -1);
        return toDevice.inverted().mapRect(device);
    }
    // Gives degrees counter-clockwise from the right, from -180 to 180. Dividing by the radii
    // turns the ellipse into a circle first, and y is negated because it grows downwards. In a box
    // 200 wide and 100 high, the point (100, 0) gives 90.
    static double angleOn(const QRectF& r, double x, double y)
    {
        const double rx = r.width() / 2, ry = r.height() / 2;
        // A flat box has no usable angle and would divide by zero.
        if (rx == 0 || ry == 0)
            return 0;
        const QPointF c = r.center();
        return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / M_PI;
    }
    // The words hold the end point, then the start point, then the box. The points give directions
    // only and need not lie on the curve.
    void arcLike(uint8_t type, const Params& p)
    {
        if (!p.has(8))
            return;
        const double yEnd = p.s(0), xEnd = p.s(1), yStart = p.s(2), xStart = p.s(3);
        const QRectF r = rectFrom(p, 4);
        const double a1 = angleOn(r, xStart, yStart);
        double span = angleOn(r, xEnd, yEnd) - a1;
        // The curve runs counter-clockwise from start to end: from 90 to 0 the difference is -90,
        // so the span becomes 270. Identical directions give a full turn of 360.
        if (span <= 0)
            span += 360;
        // Qt counts in sixteenths of a degree, so 90 becomes 1440.
        const int a = static_cast<int>(std::lround(a1 * 16)), s = static_cast<int>(std::lround(span * 16));
        shapeStyle();
        if (type == U_WMR_ARC)
            m_painter.drawArc(r, a, s);
        else if (type == U_WMR_PIE)
            m_painter.drawPie(r, a, s);
        else
            m_painter.drawChord(r, a, s);
    }
    // Points are stored x before y, unlike the single positions in other records. Callers check
    // the count first, since missing words would silently become zeros.
    QPolygonF points(const Params& p, size_t firstWord, size_t count) const
    {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(count));
        for (size_t i = 0; i < count; ++i)
            poly << QPointF(p.s(firstWord + 2 * i), p.s(firstWord + 2 * i + 1));
        return poly;
    }
    QString decodeText(const uint8_t* bytes, size_t count) const
    {
        const char* text = reinterpret_cast<const char*>(bytes);
        const qsizetype n = static_cast<qsizetype>(count);
        // The selected font's charset decides how the bytes are read. Other charsets, and decoders
        // this Qt build lacks, fall back to Latin-1, which maps each byte to one character.
        const char* codec = m_state.charset == 134 ? "GB18030" : m_state.charset == 136 ? "Big5" : nullptr;
        if (codec) {
            QStringDecoder decoder(codec);
            if (decoder.isValid())
                return decoder.decode(QByteArrayView(text, n));
        }
        return QString::fromLatin1(text, n);
    }
    void drawText(double x, double y, const QString& text, const QRectF* opaqueRect, bool clipped);
    void drawDib(const Params& p, size_t dibByteOffset, QRectF dest, QRectF src, bool bottomUpSource);

    QPainter& m_painter;
    // In the painter's coordinates as they were when playback began.
    QRectF m_target;
    // Initialised from m_painter, so it must stay declared after it; it is also read before
    // applyTransform changes the painter.
    QTransform m_base = m_painter.transform();
    std::vector<Object> m_objects;
    DcState m_state;
    std::vector<DcState> m_saved;
};

void Playback::drawText(double x, double y, const QString& text, const QRectF* opaqueRect, bool clipped)
{
    // Text needs the font database, which only a GUI application has.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // With this bit set the record's own coordinates are ignored and the text starts at the
    // current position.
    if (m_state.textAlign & 1) { // TA_UPDATECP
        x = m_state.position.x();
        y = m_state.position.y();
    }
    // The clip, font, shift and turn below apply to this one text and are undone by the restore.
    m_painter.save();
    m_painter.setFont(m_state.font);
    // The font size is in logical units, so the measured widths can be used directly in the
    // transformed painter.
    const QFontMetricsF metrics(m_state.font);
    const double width = metrics.horizontalAdvance(text);
    if (opaqueRect && m_state.opaqueBackground)
        m_painter.fillRect(*opaqueRect, m_state.bkColor);
    if (opaqueRect && clipped)
        m_painter.setClipRect(*opaqueRect, Qt::IntersectClip);
    // Shifting before turning makes the text rotate about its anchor point.
    m_painter.translate(x, y);
    // Tenths of a degree counter-clockwise, while Qt turns clockwise for positive values: 900
    // becomes -90.
    if (m_state.escapement)
        m_painter.rotate(-m_state.escapement / 10.0);
    // The metafile's y axis may point up; text is always drawn upright in it.
    const QTransform t = m_painter.worldTransform();
    // Both tests use the transform copied before either flip, so the first correction cannot
    // influence the second.
    if (t.m22() < 0)
        m_painter.scale(1, -1);
    if (t.m11() < 0)
        m_painter.scale(-1, 1);
    double dx = 0;
    // Two bits, compared together: for a width of 80 the shift is -80 for right, -40 for centre
    // and 0 otherwise.
    switch (m_state.textAlign & 6) {
    case 2: dx = -width; break; // TA_RIGHT
    case 6: dx = -width / 2; break; // TA_CENTER
    default: break;
    }
    // Qt places text by its baseline, so an anchor at the top needs the ascent added.
    double dy = metrics.ascent(); // TA_TOP
    // 24 contains the bit for 8, so the baseline has to be tested before the bottom.
    if ((m_state.textAlign & 24) == 24)
        dy = 0; // TA_BASELINE
    else if (m_state.textAlign & 8)
        dy = -metrics.descent(); // TA_BOTTOM
    // With no rectangle given, the background covers just the text's own box, whose top is one
    // ascent above the baseline.
    if (m_state.opaqueBackground && !opaqueRect)
        m_painter.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), m_state.bkColor);
    m_painter.setPen(m_state.textColor);
    m_painter.drawText(QPointF(dx, dy), text);
    m_painter.restore();
    // Only left-aligned text moves the current position, so that the next piece continues where
    // this one ended.
    if (m_state.textAlign & 1)
        m_state.position.setX(m_state.position.x() + ((m_state.textAlign & 6) == 0 ? width : 0));
}

void Playback::drawDib(const Params& p, size_t dibByteOffset, QRectF dest, QRectF src, bool bottomUpSource)
{
    // Guards the subtraction below, which would wrap round for a larger offset.
    if (dibByteOffset >= p.bytes())
        return;
    QImage image;
    KitLimits limits;
    // 16777216 pixels at most for a bitmap inside a record.
    limits.maxPixels = int64_t(16) << 20;
    // A bitmap that cannot be decoded is left out, and playback goes on with the next record.
    if (kit::decodeDib(kit::Bytes(p.at(dibByteOffset), p.bytes() - dibByteOffset), false, limits,
                       &image) != KitError::None)
        return;
    // Here the source row is counted from the bottom edge: in an image 100 high, top 10 with
    // height 30 becomes 100 - 10 - 30 = 60.
    if (bottomUpSource)
        src.moveTop(image.height() - src.top() - src.height());
    // An empty or negative source size selects the whole bitmap.
    if (src.width() <= 0 || src.height() <= 0)
        src = QRectF(0, 0, image.width(), image.height());
    // A negative size asks for a mirrored picture. The signs have to be read before normalizing,
    // which removes them.
    const bool mirrorX = dest.width() < 0, mirrorY = dest.height() < 0;
    dest = dest.normalized();
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    m_painter.drawImage(dest, image, src);
}

void Playback::record(uint16_t function, const Params& p)
{
    // Only the masked part of the function word tells the kind of record, so the rest must not
    // take part in the comparison.
    const uint8_t type = static_cast<uint8_t>(function & U_WMR_MASK);
    switch (type) {
    case U_WMR_SETWINDOWORG:
        if (p.has(2)) {
            // Parameters are stored in reverse, so y comes before x here and in most position and
            // size records below.
            m_state.windowOrg = QPointF(p.s(1), p.s(0));
            applyTransform();
        }
        break;
    case U_WMR_SETWINDOWEXT:
        // A zero extent would leave no scale to map with, so the earlier window stays.
        if (p.has(2) && p.s(0) && p.s(1)) {
            m_state.windowExt = QSizeF(p.s(1), p.s(0));
            applyTransform();
        }
        break;
    case U_WMR_OFFSETWINDOWORG:
        if (p.has(2)) {
            m_state.windowOrg += QPointF(p.s(1), p.s(0));
            applyTransform();
        }
        break;
    case U_WMR_SCALEWINDOWEXT:
        // Each side is multiplied by its numerator and divided by its denominator: a width of 1000
        // with 1 over 2 becomes 500. A zero denominator skips the record.
        if (p.has(4) && p.s(0) && p.s(2)) {
            // yDenom, yNum, xDenom, xNum
            m_state.windowExt = QSizeF(m_state.windowExt.width() * p.s(3) / p.s(2),
                                       m_state.windowExt.height() * p.s(1) / p.s(0));
            // A zero numerator would give an empty window, so it falls back to 1 x 1.
            if (m_state.windowExt.width() == 0 || m_state.windowExt.height() == 0)
                m_state.windowExt = QSizeF(1, 1);
            applyTransform();
        }
        break;
    case U_WMR_SETBKCOLOR:
        if (p.has(2))
            m_state.bkColor = fromColorRef(p.u32(0));
        break;
    case U_WMR_SETBKMODE:
        // 2 means opaque; other values leave the background behind text unpainted.
        if (p.has(1))
            m_state.opaqueBackground = p.u(0) == 2;
        break;
    case U_WMR_SETTEXTCOLOR:
        if (p.has(2))
            m_state.textColor = fromColorRef(p.u32(0));
        break;
    case U_WMR_SETTEXTALIGN:
        if (p.has(1))
            m_state.textAlign = p.u(0);
        break;
    case U_WMR_SETPOLYFILLMODE:
        // 2 fills by winding number, other values by the odd-even rule.
        if (p.has(1))
            m_state.fillRule = p.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_WMR_SAVEDC: m_saved.push_back(m_state); break;
    case U_WMR_RESTOREDC: {
        if (!p.has(1) || m_saved.empty())
            break;
        const int n = p.s(0);
        // Negative: that many levels back; positive: an absolute level (1 = the first save).
        if (n == 0 || (n < 0 && size_t(-n) > m_saved.size()) || (n > 0 && size_t(n) > m_saved.size()))
            break;
        // With three saves, -1 gives keep = 2, the newest state, and 1 gives keep = 0, the oldest.
        // The restored state and those saved after it are then dropped.
        const size_t keep = n < 0 ? m_saved.size() - size_t(-n) : size_t(n) - 1;
        m_state = m_saved[keep];
        m_saved.resize(keep);
        // Window and clip belong to the state, so the painter has to be brought back in line with
        // them.
        applyTransform();
        break;
    }
    case U_WMR_INTERSECTCLIPRECT:
    case U_WMR_EXCLUDECLIPRECT: {
        if (!p.has(4))
            break;
        QPainterPath rect;
        rect.addRect(rectFrom(p, 0));
        if (type == U_WMR_INTERSECTCLIPRECT) {
            // Without an earlier clip there is nothing to intersect, so the rectangle itself
            // becomes the clip.
            m_state.clip = m_state.clip ? m_state.clip->intersected(rect) : rect;
        } else {
            // Subtracting needs an area to start from. With no clip yet, that is the window
            // widened by 100000 units on each side, so that drawing a little outside it is not cut
            // off.
            QPainterPath all;
            if (m_state.clip)
                all = *m_state.clip;
            else
                all.addRect(QRectF(m_state.windowOrg, m_state.windowExt).normalized().adjusted(
                    -1e5, -1e5, 1e5, 1e5));
            m_state.clip = all.subtracted(rect);
        }
        applyClip();
        break;
    }
    case U_WMR_SELECTCLIPREGION:
        // Regions are not kept by content, so selecting one lifts the metafile's clip and leaves
        // the target as the boundary.
        m_state.clip.reset();
        applyClip();
        break;
    case U_WMR_CREATEPENINDIRECT: {
        if (!p.has(5))
            break;
        Object o;
        o.kind = ObjectKind::Pen;
        // The low four bits hold the line style. Word 1 is the width, word 2 is not used, and
        // words 3 and 4 are the colour.
        const int style = p.u(0) & 0x0F;
        const int width = std::abs(p.s(1));
        if (style == 5) {
            o.pen = QPen(Qt::NoPen);
        } else {
            o.pen = QPen(fromColorRef(p.u32(3)), width);
            // Width 0 stays one device pixel; other widths scale with the picture.
            o.pen.setCosmetic(width == 0);
            o.pen.setCapStyle(Qt::RoundCap);
            o.pen.setJoinStyle(Qt::RoundJoin);
            // Indexed by the style number, so the order matters. Styles above 5 keep the solid
            // line.
            const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
            if (style < 5)
                o.pen.setStyle(styles[style]);
        }
        addObject(std::move(o));
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        if (!p.has(4))
            break;
        Object o;
        o.kind = ObjectKind::Brush;
        const int style = p.u(0);
        const QColor color = fromColorRef(p.u32(1));
        if (style == 1)
            o.brush = QBrush(Qt::NoBrush);
        else if (style == 2) {
            const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // Word 3 picks the hatch; numbers above 5 are held to the last entry so the array is
            // not overrun.
            o.brush = QBrush(color, hatches[std::min<int>(p.u(3), 5)]);
        } else
            o.brush = QBrush(color);
        addObject(std::move(o));
        break;
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        Object o;
        o.kind = ObjectKind::Brush;
        // Grey stands in when the pattern cannot be decoded; the object still takes its slot,
        // which keeps later indices right.
        o.brush = QBrush(Qt::gray);
        QImage pattern;
        KitLimits limits;
        limits.maxPixels = 1 << 20;
        // The bitmap begins after two leading words, hence the offset of 4. Its pixel limit of
        // 1048576 is tighter than the one for drawn pictures.
        if (p.bytes() > 4 && kit::decodeDib(kit::Bytes(p.at(4), p.bytes() - 4), false, limits,
                                            &pattern) == KitError::None)
            o.brush = QBrush(pattern);
        addObject(std::move(o));
        break;
    }
    case U_WMR_CREATEFONTINDIRECT: {
        if (!p.has(9))
            break;
        Object o;
        o.kind = ObjectKind::Font;
        const int height = p.s(0);
        const int weight = p.s(4);
        // Three flag bytes and the charset sit at bytes 10 to 13, inside the 18 bytes checked
        // above.
        const uint8_t* b = p.at(10);
        const bool italic = b[0], underline = b[1], strikeOut = b[2];
        o.charset = b[3];
        std::string face;
        // The name starts at byte 18 and ends at a zero byte, after 32 bytes or with the record,
        // whichever comes first.
        for (size_t i = 18; i < p.bytes() && i < 18 + 32 && *p.at(i); ++i)
            face.push_back(static_cast<char>(*p.at(i)));
        o.font = QFont(QString::fromLatin1(face.c_str()));
        // Negative heights give the character height, positive the cell height.
        const int pixels = height < 0 ? -height : height > 0 ? std::max(1, height * 7 / 8) : 12;
        // A height of -16 gives 16 pixels, 16 gives 14, 1 gives 1 and 0 gives 12. The clamp keeps
        // the size positive, as Qt demands.
        o.font.setPixelSize(std::clamp(pixels, 1, 30000));
        o.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
        o.font.setItalic(italic);
        o.font.setUnderline(underline);
        o.font.setStrikeOut(strikeOut);
        o.escapement = p.s(2);
        addObject(std::move(o));
        break;
    }
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEBITMAPINDIRECT: {
        Object o;
        // These objects are not interpreted, but each must occupy a slot or the following ones
        // would get the wrong index. A pattern brush paints plain grey; selecting the others
        // changes nothing.
        o.kind = type == U_WMR_CREATEPATTERNBRUSH ? ObjectKind::Brush : ObjectKind::Other;
        o.brush = QBrush(Qt::gray);
        addObject(std::move(o));
        break;
    }
    case U_WMR_SELECTOBJECT:
        if (p.has(1))
            select(p.u(0));
        break;
    case U_WMR_DELETEOBJECT:
        // The slot becomes free and goes to the next object created.
        if (p.has(1) && p.u(0) < m_objects.size())
            m_objects[p.u(0)] = Object();
        break;
    case U_WMR_MOVETO:
        if (p.has(2))
            m_state.position = QPointF(p.s(1), p.s(0));
        break;
    case U_WMR_LINETO:
        if (p.has(2)) {
            const QPointF to(p.s(1), p.s(0));
            m_painter.setPen(m_state.pen);
            m_painter.drawLine(m_state.position, to);
            // The end point is where the next line starts.
            m_state.position = to;
        }
        break;
    case U_WMR_RECTANGLE:
        if (p.has(4)) {
            shapeStyle();
            m_painter.drawRect(withoutFarEdges(rectFrom(p, 0)));
        }
        break;
    case U_WMR_ROUNDRECT:
        if (p.has(6)) {
            shapeStyle();
            // Words 0 and 1 give the height and width of the corner ellipse, and Qt wants its
            // radii, hence the halves. The rectangle follows from word 2.
            m_painter.drawRoundedRect(rectFrom(p, 2), std::abs(p.s(1)) / 2.0, std::abs(p.s(0)) / 2.0);
        }
        break;
    case U_WMR_ELLIPSE:
        if (p.has(4)) {
            shapeStyle();
            m_painter.drawEllipse(rectFrom(p, 0));
        }
        break;
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD: arcLike(type, p); break;
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE: {
        if (!p.has(1))
            break;
        const size_t count = p.u(0);
        // One count word plus two words per point; a record too short for its count is skipped
        // whole.
        if (!p.has(1 + 2 * count))
            break;
        const QPolygonF poly = points(p, 1, count);
        if (type == U_WMR_POLYGON) {
            shapeStyle();
            m_painter.drawPolygon(poly, m_state.fillRule);
        } else {
            m_painter.setPen(m_state.pen);
            m_painter.drawPolyline(poly);
        }
        break;
    }
    case U_WMR_POLYPOLYGON: {
        if (!p.has(1))
            break;
        const size_t polygons = p.u(0);
        if (!p.has(1 + polygons))
            break;
        // The point counts of the separate polygons come before their points, so they are summed
        // to check the record first. Polygons of 3 and 4 points need 1 + 2 + 14 = 17 words.
        size_t total = 0;
        for (size_t i = 0; i < polygons; ++i)
            total += p.u(1 + i);
        if (!p.has(1 + polygons + 2 * total))
            break;
        // One path for the lot, so the fill rule works across polygons and an inner one can cut a
        // hole.
        QPainterPath path;
        path.setFillRule(m_state.fillRule);
        size_t word = 1 + polygons;
        for (size_t i = 0; i < polygons; ++i) {
            const size_t n = p.u(1 + i);
            QPolygonF poly = points(p, word, n);
            if (!poly.isEmpty()) {
                // Adding a polygon leaves it open, so the first point is repeated to close the
                // outline.
                poly << poly.first();
                path.addPolygon(poly);
            }
            word += 2 * n;
        }
        shapeStyle();
        m_painter.drawPath(path);
        break;
    }
    case U_WMR_SETPIXEL:
        if (p.has(4))
            m_painter.fillRect(QRectF(p.s(3), p.s(2), 1, 1), fromColorRef(p.u32(0)));
        break;
    case U_WMR_PATBLT:
        if (p.has(6)) {
            const uint32_t rop = p.u32(0);
            // Width and height may be negative, meaning the area extends to the left or upwards.
            const QRectF r = QRectF(p.s(5), p.s(4), p.s(3), p.s(2)).normalized();
            // Two operation codes paint plain white or black whatever the brush; others are all
            // drawn as a brush fill.
            if (rop == 0x00FF0062)
                m_painter.fillRect(r, Qt::white);
            else if (rop == 0x00000042)
                m_painter.fillRect(r, Qt::black);
            else
                m_painter.fillRect(r, m_state.brush);
        }
        break;
    case U_WMR_TEXTOUT: {
        if (!p.has(1))
            break;
        const size_t count = static_cast<size_t>(std::max<int16_t>(p.s(0), 0));
        // The text is padded to whole words and the position follows it. For 5 characters padded
        // is 6, the record needs 2 + 6 + 4 = 12 bytes, and y and x are words 4 and 5.
        const size_t padded = (count + 1) & ~size_t(1);
        if (2 + padded + 4 > p.bytes())
            break;
        const size_t after = 1 + padded / 2;
        drawText(p.s(after + 1), p.s(after), decodeText(p.at(2), count), nullptr, false);
        break;
    }
    case U_WMR_EXTTEXTOUT: {
        if (!p.has(4))
            break;
        const double y = p.s(0), x = p.s(1);
        // A negative count is taken as no text, though an opaque rectangle is still painted.
        const size_t count = static_cast<size_t>(std::max<int16_t>(p.s(2), 0));
        const uint16_t options = p.u(3);
        size_t offset = 8;
        QRectF rect;
        const bool hasRect = (options & 0x0006) != 0;
        if (hasRect) {
            // The rectangle takes words 4 to 7, left and top first, and moves the text from byte 8
            // to byte 16.
            if (!p.has(8))
                break;
            rect = QRectF(QPointF(p.s(4), p.s(5)), QPointF(p.s(6), p.s(7))).normalized();
            offset += 8;
        }
        // Bytes after the text are not read; spacing comes from the font.
        if (offset + count > p.bytes())
            break;
        const bool opaque = options & 0x0002;
        drawText(x, y, decodeText(p.at(offset), count), opaque ? &rect : nullptr, options & 0x0004);
        break;
    }
    case U_WMR_STRETCHDIB:
        // rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
        if (p.has(11))
            drawDib(p, 22, QRectF(p.s(10), p.s(9), p.s(8), p.s(7)),
                    QRectF(p.s(6), p.s(5), p.s(4), p.s(3)), true);
        break;
    case U_WMR_DIBSTRETCHBLT:
        // rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
        if (p.has(10) && p.bytes() > 20 + 12)
            drawDib(p, 20, QRectF(p.s(9), p.s(8), p.s(7), p.s(6)),
                    QRectF(p.s(5), p.s(4), p.s(3), p.s(2)), false);
        break;
    case U_WMR_DIBBITBLT:
        // rop, ySrc, xSrc, h, w, yDest, xDest, DIB
        if (p.has(8) && p.bytes() > 16 + 12)
            drawDib(p, 16, QRectF(p.s(7), p.s(6), p.s(5), p.s(4)),
                    QRectF(p.s(3), p.s(2), p.s(5), p.s(4)), false);
        break;
    default:
        // Mapping modes, viewport records (the target rectangle is the viewport), palettes,
        // escapes and raster operations do not change what a picture shows here.
        break;
    }
}

} // namespace

QSize WmfPlayer::SizeHimetric() const
{
    // Without a usable unit count, one unit is taken as 1/96 inch.
    const int inch = m_unitsPerInch > 0 ? m_unitsPerInch : 96;
    // An inch is 2540 hundredths of a millimetre: 2880 units at 1440 per inch give 5080. Extents
    // can be negative for a flipped axis, and a size cannot.
    return QSize(mulDiv(std::abs(m_frame.width()), 2540, inch),
                 mulDiv(std::abs(m_frame.height()), 2540, inch));
}

QSize WmfPlayer::SizeInPixels(int dpi) const
{
    // Goes through the rounded metric size: 5080 at 96 dpi gives 192 pixels. A tiny frame can
    // round to 0.
    const QSize h = SizeHimetric();
    return QSize(mulDiv(h.width(), dpi, 2540), mulDiv(h.height(), dpi, 2540));
}

bool WmfPlayer::Load(const uint8_t* data, size_t size)
{
    // Cleared first and filled again only at the very end, so after a failed load Play finds
    // nothing to draw.
    m_data.clear();
    m_placeable = false;
    m_frame = QRect();
    m_unitsPerInch = 0;
    // A null pointer is read as empty input and fails at the header.
    kit::ByteReader r(kit::Bytes(data, data ? size : 0));
    uint32_t key = 0;
    size_t headerPos = 0;
    if (r.u32(&key) && key == kPlaceableKey) {
        uint16_t handle, inch;
        int16_t left, top, right, bottom;
        // The key has matched, so a short file from here on is a truncated metafile and not some
        // other format.
        if (!r.u16(&handle) || !r.i16(&left) || !r.i16(&top) || !r.i16(&right) || !r.i16(&bottom) ||
            !r.u16(&inch))
            return (m_error = KitError::Truncated), false;
        m_placeable = true;
        // Built from a size instead of two corners, because QRect counts its right and bottom
        // corner as inside and would come out one unit larger. Flipped frames keep their negative
        // size.
        m_frame = QRect(QPoint(left, top), QSize(right - left, bottom - top));
        m_unitsPerInch = inch;
        headerPos = kPlaceableSize;
    }
    uint16_t type, headerWords, version, objects, params;
    uint32_t fileWords, maxRecord;
    // Without the key, the four bytes already read belong to the plain header, so reading starts
    // over at 0.
    if (!r.seek(headerPos) || !r.u16(&type) || !r.u16(&headerWords) || !r.u16(&version) ||
        !r.u32(&fileWords) || !r.u16(&objects) || !r.u32(&maxRecord) || !r.u16(&params))
        return (m_error = headerPos ? KitError::Truncated : KitError::NotThisFormat), false;
    if ((type != 1 && type != 2) || headerWords != 9)
        return (m_error = headerPos ? KitError::InvalidData : KitError::NotThisFormat), false;
    // Walk the records once: each must lie inside the data.
    size_t pos = headerPos + kHeaderSize;
    bool sawEnd = false;
    std::optional<QPoint> windowOrg;
    std::optional<QSize> windowExt;
    // Six bytes are the size and the function of a record, so the reads below cannot fail.
    while (pos + 6 <= size) {
        uint32_t words = 0;
        uint16_t function = 0;
        r.seek(pos);
        r.u32(&words);
        r.u16(&function);
        // The size counts words and includes its own three, so a smaller value could stall the
        // walk. Comparing with what is left, in 64 bits, avoids overflow.
        if (words < 3 || uint64_t(words) * 2 > size - pos)
            return (m_error = KitError::Truncated), false;
        if ((function & U_WMR_MASK) == U_WMR_EOF) {
            sawEnd = true;
            break;
        }
        const Params p(data + pos + 6, size_t(words) * 2 - 6);
        // Only the first window origin and extent are kept; they describe the frame when no
        // placeable header does.
        if (!windowOrg && (function & U_WMR_MASK) == U_WMR_SETWINDOWORG && p.has(2))
            windowOrg = QPoint(p.s(1), p.s(0));
        if (!windowExt && (function & U_WMR_MASK) == U_WMR_SETWINDOWEXT && p.has(2))
            windowExt = QSize(p.s(1), p.s(0));
        pos += size_t(words) * 2;
    }
    // A missing end record is tolerated if the data stops exactly between two records; a few stray
    // bytes count as truncation.
    if (!sawEnd && pos != size)
        return (m_error = KitError::Truncated), false;
    if (!m_placeable) {
        if (!windowExt || windowExt->width() == 0 || windowExt->height() == 0)
            return (m_error = KitError::Unsupported), false; // no size to show it at
        // An origin that was never set defaults to (0, 0).
        m_frame = QRect(windowOrg.value_or(QPoint()), *windowExt);
    }
    // Later scaling divides by these sizes.
    if (m_frame.width() == 0 || m_frame.height() == 0)
        return (m_error = KitError::InvalidData), false;
    m_firstRecord = headerPos + kHeaderSize;
    m_objectCount = objects;
    // Copied, so the caller may release its buffer before Play is called.
    m_data.assign(data, data + size);
    m_error = KitError::None;
    return true;
}

// Returns false only when nothing is loaded; records that are skipped while playing are not
// reported.
bool WmfPlayer::Play(QPainter& painter, const QRectF& target) const
{
    if (m_data.empty())
        return false;
    // Pairs with the restore at the end, which gives the caller back its transform, clip and
    // hints.
    painter.save();
    // Lines and shape edges are drawn crisp, as the format draws them; only text is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Playback play(painter, target, m_objectCount, m_frame);
    // Needed before the first record, since a file may draw without ever setting a window.
    play.applyTransform();
    size_t pos = m_firstRecord;
    const size_t size = m_data.size();
    while (pos + 6 <= size) {
        const uint8_t* rec = m_data.data() + pos;
        // Put together byte by byte, so neither alignment nor the machine's byte order matters.
        const uint32_t words = uint32_t(rec[0]) | (uint32_t(rec[1]) << 8) | (uint32_t(rec[2]) << 16) |
                               (uint32_t(rec[3]) << 24);
        const uint16_t function = static_cast<uint16_t>(rec[4] | (rec[5] << 8));
        // The same bounds Load enforces, and they keep pos moving forward. The end record stops
        // playback, so anything after it, which Load did not check, is not played.
        if (words < 3 || uint64_t(words) * 2 > size - pos || (function & U_WMR_MASK) == U_WMR_EOF)
            break;
        play.record(function, Params(rec + 6, size_t(words) * 2 - 6));
        pos += size_t(words) * 2;
    }
    painter.restore();
    return true;
}
