#pragma once
// Holds one picture loaded the way the system picture loader of the original did: BMP, GIF
// (first frame), JPEG, ICO, placeable WMF and EMF, recognised by content; other formats are
// refused so that callers take their image-kit path. Renders upright into a painter; metafiles
// measure themselves through their HIMETRIC extents. Move-only, owned by its user; GUI thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include "imagekit/KitError.h"
#include "imagekit/KitImage.h"

class EmfDocument;
class QPaintDevice;
class QPainter;
class WmfPlayer;

// HIMETRIC (0.01 mm) to device pixels at `dpi`, rounded half away from zero.
int HimetricToPixels(int himetric, int dpi);

// Brings a picture read reduced to exactly the size `shown` gives for its full size (a JPEG comes
// at the DCT scale at or above it); a size no smaller than the picture leaves it as it is. False
// when the resample fails (the picture's error says why).
bool ResampleToShownSize(KitImage& image, const KitImage::TargetSize& shown);

class COlePicture {
public:
    COlePicture();
    ~COlePicture();
    COlePicture(COlePicture&& other) noexcept;
    COlePicture& operator=(COlePicture&& other) noexcept;
    COlePicture(const COlePicture&) = delete;
    COlePicture& operator=(const COlePicture&) = delete;

    // Releases the held picture, if any.
    void Free();
    bool IsLoaded() const;

    // The "IMAGE" resource with this id from the current resource module; false when there is
    // none (the held picture is then released).
    bool LoadFromResource(int id);
    // A file that cannot be opened returns false and keeps the held picture. The name is taken
    // as the bytes it is, so any name the folder holds opens. With `shown`, for a picture shown
    // smaller: a raster picture is held at the size `shown` gives for its full size (never
    // larger), decoded reduced where the kit can; a metafile stays whole, as it draws at any size.
    bool LoadFromFile(const std::string& path, const KitImage::TargetSize& shown = {});
    // Releases the held picture first; data of no accepted format leaves the holder empty.
    bool LoadFromData(const uint8_t* data, size_t size, const KitImage::TargetSize* shown = nullptr);
    bool LoadFromData(const QByteArray& data);

    // The raster picture, handed over (the holder is then empty); null for a metafile.
    QImage TakeRaster();

    // Draws into `rect`; an all-zero rectangle means (0, 0, size) on the painter's device.
    // False, drawing nothing, when the holder is empty.
    bool Render(QPainter& painter, const QRect& rect = QRect()) const;

    // Size in pixels: a raster picture's own pixels on any device; a metafile's HIMETRIC frame at
    // `device`'s logical dpi, or at 96 dpi without one; (0, 0) when empty.
    QSize GetImageSize(const QPaintDevice* device = nullptr) const;
    QSize GetSizeHimetric() const { return m_himetric; }
    // A raster picture's size in its file (larger than GetImageSize when held reduced); else as
    // GetImageSize.
    QSize GetSourceSize(const QPaintDevice* device = nullptr) const;

    // Bounds for decoding raster pictures and for the size of metafiles at 96 dpi (the image
    // kit's defaults unless set); a picture over them is refused like unreadable data.
    void SetLimits(const KitLimits& limits) { m_limits = limits; }
    // Why the last load failed (KitError::OverLimit for a picture or file over the limits).
    KitError GetLastError() const { return m_error; }

private:
    // False when a metafile of this frame, measured at 96 dpi, is over the decode limits.
    bool WithinLimits(const QSize& himetric);

    QImage m_raster; // BMP, GIF, JPEG, ICO
    QSize m_rasterSource; // m_raster's size in its file
    std::unique_ptr<WmfPlayer> m_wmf;
    std::unique_ptr<EmfDocument> m_emf;
    QSize m_himetric;
    KitLimits m_limits;
    KitError m_error = KitError::None;
};
