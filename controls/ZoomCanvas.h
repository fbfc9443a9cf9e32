#pragma once
// The picture area of the image preview and of the viewer: paints the visible part of its
// owner's picture, stretched by the owner's zoom and scroll offset, centred where
// it fits, with a black surround. Holds no picture; child widget of its owner, GUI thread.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// What the canvas reads from its owner on every paint; it never changes any of it.
class ZoomCanvasOwner {
public:
    virtual ~ZoomCanvasOwner() = default;
    virtual int GetZoom() const = 0;            // percent, 5..5000
    virtual QRect GetViewRect() const = 0;      // the canvas in the owner; only its size counts
    virtual QRect GetPictureRect() const = 0;   // (0, 0, picture width, picture height)
    // The picture at natural size, or smaller (then stretched over the picture rectangle), or null.
    virtual const QImage* GetPictureBitmap() const = 0;
    virtual QPoint GetScrollOffset() const = 0; // zoomed pixels left of and above the view
    // Shown in place of the picture while there is none (a picture that could not be shown).
    virtual QString GetPictureMessage() const { return QString(); }
};

// Where the picture goes in the canvas and which part of the bitmap fills it.
struct ZoomCanvasGeometry {
    bool empty = true; // nothing of the picture is visible
    QRect dest;        // in canvas pixels
    QRect source;      // in picture pixels
};

// The arithmetic of one paint: destination from the zoomed picture rectangle cut to the view,
// centred on each axis where the whole zoomed picture fits, source from the scroll offset.
// A zoom of 0 or less gives an empty result.
ZoomCanvasGeometry ComputeZoomCanvasGeometry(int zoom, QSize view, QRect picture, QPoint scroll);

class CZoomCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CZoomCanvas(QWidget* parent = nullptr);

    void SetOwner(const ZoomCanvasOwner* owner) { m_owner = owner; }
    const ZoomCanvasOwner* GetOwner() const { return m_owner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ZoomCanvasOwner* m_owner = nullptr;
};
