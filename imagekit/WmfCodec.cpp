// Metafiles through the kit: played at 96 dpi onto white.
#include <QImage>
#include <QPainter>

#include "imagekit/CodecSupport.h"
#include "imagekit/WmfPlayer.h"

namespace kit {

KitError decodeWmf(Bytes data, const KitLimits& limits, QImage* out)
{
    WmfPlayer player;
    // The player keeps its own copy of the data and records why loading failed.
    if (!player.Load(data.data(), data.size()))
        return player.GetLastError();
    const QSize size = player.SizeInPixels(96);
    QImage image;
    if (KitError e = allocateImage(size.width(), size.height(), false, limits, &image);
        e != KitError::None)
        return e;
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is moved out, since a QImage must not
        // be handed on while being painted.
        QPainter painter(&image);
        player.Play(painter, QRectF(0, 0, size.width(), size.height()));
    }
    *out = std::move(image);
    return KitError::None;
}

} // namespace kit
