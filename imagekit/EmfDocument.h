#pragma once
// An enhanced metafile, converted once to SVG and drawn with Qt's SVG renderer.
// Owned by its user (the picture holder); GUI thread, since drawing text needs fonts.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QSize>

#include "imagekit/KitError.h"

class QPainter;
class QRectF;
class QSvgRenderer;

class EmfDocument {
public:
    EmfDocument();
    ~EmfDocument();
    EmfDocument(const EmfDocument&) = delete;
    EmfDocument& operator=(const EmfDocument&) = delete;

    // Checks the header and the record chain, then converts the records.
    bool Load(const uint8_t* data, size_t size);
    bool IsLoaded() const { return m_renderer != nullptr; }
    KitError GetLastError() const { return m_error; }

    // The header's frame in 0.01 mm (HIMETRIC).
    QSize SizeHimetric() const { return m_himetric; }
    bool Render(QPainter& painter, const QRectF& target) const;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
    QSize m_himetric;
    KitError m_error = KitError::None;
};
