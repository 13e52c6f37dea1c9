/*
 * Wraps a QPainter in a CDC, so that code written for device contexts can draw on a Qt surface or
 * into an image. RenderToImage returns a null image when the size is refused.
 */
#include "platform/qt/PainterDC.h"

#include <QPainter>

#include "platform/CDC.h"
#include "platform/qt/PainterTarget.h"

std::unique_ptr<DcTarget> CreatePainterTarget(QPainter& painter)
{
    return std::make_unique<PainterTarget>(painter);
}

std::unique_ptr<CDC> CreatePainterDC(QPainter& painter)
{
    return std::make_unique<CDC>(CreatePainterTarget(painter));
}

QImage RenderToImage(int cx, int cy, const std::function<void(CDC*)>& draw)
{
    if (!ImageSizeFits(cx, cy)) {
        return QImage();
    }
    QImage image(cx, cy, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    // Declared after painter, so it is destroyed while the painter still exists.
    const std::unique_ptr<CDC> dc = CreatePainterDC(painter);
    if (draw) {
        draw(dc.get());
    }
    return image;
}

bool ImageSizeFits(int cx, int cy)
{
    // Beyond this the raster painter's coordinates and a sane amount of memory both run out.
    constexpr long long kMaxSide = 32767;
    constexpr long long kMaxPixels = 16384LL * 16384LL;
    // Both limits count: 32767 x 8192 passes, 32767 x 8193 has too many pixels.
    return cx > 0 && cy > 0 && cx <= kMaxSide && cy <= kMaxSide && static_cast<long long>(cx) * cy <= kMaxPixels;
}
