#pragma once
// Plays a Windows metafile (with or without the placeable header) onto a QPainter: shapes,
// text, bitmaps, clipping and the saved-state stack of the records real files use.
// Holds a copy of the metafile bytes; owned by its user; one thread at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QRect>
#include <QSize>

#include "imagekit/KitError.h"

class QPainter;
class QRectF;

class WmfPlayer {
public:
    // Parses the headers and checks that every record lies inside the data.
    bool Load(const uint8_t* data, size_t size);
    bool IsLoaded() const { return !m_data.empty(); }
    KitError GetLastError() const { return m_error; }

    bool IsPlaceable() const { return m_placeable; }
    // The picture's frame in logical units: the placeable bounding box, otherwise the first
    // window origin and extent the records set.
    QRect Frame() const { return m_frame; }
    // Logical units per inch (placeable files), 0 when the file does not say.
    int UnitsPerInch() const { return m_unitsPerInch; }
    // Physical size in 0.01 mm (HIMETRIC); files without units per inch count 96 per inch.
    QSize SizeHimetric() const;
    // Size in pixels at `dpi`, rounded as MulDiv does.
    QSize SizeInPixels(int dpi) const;

    // Draws the frame into `target` (device coordinates of the painter).
    bool Play(QPainter& painter, const QRectF& target) const;

private:
    std::vector<uint8_t> m_data;
    size_t m_firstRecord = 0;
    bool m_placeable = false;
    QRect m_frame;
    int m_unitsPerInch = 0;
    int m_objectCount = 0;
    KitError m_error = KitError::None;
};
