#include "StripPainting.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

namespace {

// A batch of up to 95 spans stays on the painting thread; a line this long leaves room to spare.
constexpr int kStripDevicePixels = 64;

}  // namespace

void strips::DrawAlong(QPainter& painter, const QRect& area, Qt::Orientation direction,
                       const std::function<void()>& draw)
{
    const QPaintDevice* pDevice = painter.device();
    const qreal ratio = pDevice != nullptr ? std::max<qreal>(pDevice->devicePixelRatio(), 1.0) : 1.0;
    // The ratio is at least 1, so the quotient lies between 0 and 64 and converts safely.
    const int step = std::max(1, static_cast<int>(std::floor(kStripDevicePixels / ratio)));
    const bool bHorizontal = direction == Qt::Horizontal;
    const int begin = bHorizontal ? area.left() : area.top();
    const int end = bHorizontal ? area.right() + 1 : area.bottom() + 1;
    for (int at = begin; at < end; at += std::min(step, end - at)) {
        const int length = std::min(step, end - at);
        const QRect strip =
            bHorizontal ? QRect(at, area.top(), length, area.height()) : QRect(area.left(), at, area.width(), length);
        painter.save();
        painter.setClipRect(strip, Qt::IntersectClip);
        draw();
        painter.restore();
    }
}
