#include "platform/qt/PainterDC.h"

#include <QPainter>

#include "platform/CDC.h"
#include "platform/DcTarget.h"

std::unique_ptr<DcTarget> CreatePainterTarget(QPainter&)
{
    return nullptr;
}

std::unique_ptr<CDC> CreatePainterDC(QPainter& painter)
{
    return std::make_unique<CDC>(CreatePainterTarget(painter));
}

QImage RenderToImage(int cx, int cy, const std::function<void(CDC*)>& draw)
{
    QImage image(cx, cy, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    auto dc = CreatePainterDC(painter);
    if (draw) {
        draw(dc.get());
    }
    return image;
}
