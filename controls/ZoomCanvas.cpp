/*
 * Works out and paints the visible part of the owner's picture. Each paint reads zoom, view size,
 * picture rectangle and scroll offset afresh from the owner, turns them into a destination and a
 * source rectangle, draws the picture, and blacks out the rest. Nothing is cached between paints,
 * so the owner must ask for a repaint when any of these change.
 */
#include "controls/ZoomCanvas.h"

#include <cmath>
#include <cstdint>

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace {

int zoomCoordinate(int zoom, int c)
{
    return static_cast<int>(std::trunc(static_cast<double>(zoom) * c * 0.01));
}

} // namespace

// With zoom 50, a 1000 x 2000 picture, an 800 x 600 view and scroll (0, 200), the width fits and
// is centred, giving x = 150 and width 500, while the height is cut to 600 at y = 0. The source is
// then (0, 400), 1000 x 1200.
ZoomCanvasGeometry ComputeZoomCanvasGeometry(int zoom, QSize view, QRect picture, QPoint scroll)
{
    ZoomCanvasGeometry g;
    // The zoom is also the divisor for the source rectangle, so zero must stop here.
    if (zoom <= 0)
        return g;
    // Edges as left/top/right/bottom, right and bottom exclusive.
    int left = zoomCoordinate(zoom, picture.left());
    int top = zoomCoordinate(zoom, picture.top());
    int right = zoomCoordinate(zoom, picture.left() + picture.width());
    int bottom = zoomCoordinate(zoom, picture.top() + picture.height());
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, view.width());
    bottom = std::min(bottom, view.height());
    if (right <= left || bottom <= top)
        return g;
    const int zoomedWidth = static_cast<int>(int64_t(zoom) * picture.width() / 100);
    const int zoomedHeight = static_cast<int>(int64_t(zoom) * picture.height() / 100);
    // An extent still equal to the full zoomed size was not cut by the view, so this axis fits and
    // can be centred. A cut axis stays at the edge and is moved by the scroll offset instead.
    if (right - left == zoomedWidth) {
        const int shift = (view.width() - zoomedWidth) / 2;
        left += shift;
        right += shift;
    }
    if (bottom - top == zoomedHeight) {
        const int shift = (view.height() - zoomedHeight) / 2;
        top += shift;
        bottom += shift;
    }
    g.empty = false;
    g.dest = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    g.source = QRect(static_cast<int>(int64_t(scroll.x()) * 100 / zoom),
                     static_cast<int>(int64_t(scroll.y()) * 100 / zoom),
                     static_cast<int>(int64_t(right - left) * 100 / zoom),
                     static_cast<int>(int64_t(bottom - top) * 100 / zoom));
    return g;
}

CZoomCanvas::CZoomCanvas(QWidget* parent) : QWidget(parent)
{
    // The paint covers every pixel, so no background erase (and no flicker).
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CZoomCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRegion all(rect());
    if (!m_owner) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QSize view = m_owner->GetViewRect().size();
    const QImage* bitmap = m_owner->GetPictureBitmap();
    ZoomCanvasGeometry g;
    // Without a bitmap g keeps its default, empty, and takes the black branch below, so bitmap is
    // known to be usable after it.
    if (bitmap && !bitmap->isNull())
        g = ComputeZoomCanvasGeometry(m_owner->GetZoom(), view, m_owner->GetPictureRect(),
                                      m_owner->GetScrollOffset());
    // Nothing visible: both programs show a black area (an unpainted area would show
    // whatever the window held before).
    if (g.empty) {
        painter.fillRect(rect(), Qt::black);
        // The message appears only when there is no bitmap; a picture that merely has no visible
        // part leaves plain black.
        if (!bitmap || bitmap->isNull()) {
            painter.setPen(Qt::white);
            painter.drawText(rect().adjusted(8, 8, -8, -8), int(Qt::AlignCenter | Qt::TextWordWrap),
                             m_owner->GetPictureMessage());
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A bitmap made smaller than the picture (decoded for a zoom below 100 %) stands for the
    // whole picture rectangle.
    const QRect picture = m_owner->GetPictureRect();
    if (bitmap->size() == picture.size() || picture.isEmpty()) {
        painter.drawImage(g.dest, *bitmap, g.source);
    } else {
        // Source is in picture pixels and has to be scaled to the smaller bitmap. For a 500-wide
        // bitmap of a 1000-wide picture, sx is 0.5 and a source x of 200 becomes 100. QRectF keeps
        // the fractions.
        const double sx = double(bitmap->width()) / picture.width();
        const double sy = double(bitmap->height()) / picture.height();
        painter.drawImage(QRectF(g.dest), *bitmap,
                          QRectF(g.source.x() * sx, g.source.y() * sy, g.source.width() * sx, g.source.height() * sy));
    }
    // The clip leaves out the picture's rectangle, so the black fill cannot cover what was just
    // drawn. The view is joined in because its size comes from the owner and may differ from the
    // widget's.
    painter.setClipRegion(all.united(QRect(QPoint(0, 0), view)).subtracted(QRegion(g.dest)));
    painter.fillRect(all.boundingRect().united(QRect(QPoint(0, 0), view)), Qt::black);
}
