// Drawing an area strip by strip along one direction, so that Qt's raster engine keeps the work
// on the painting thread (private).
#pragma once

#include <functional>

#include <Qt>

class QPainter;
class QRect;

namespace strips {

// Qt's raster engine hands a batch of more than 95 spans to its thread pool in pieces, and the
// first such batch starts the pool's threads, one for each processor: a one-pixel line across a
// tool bar is one span a pixel, so the first paint of the bar would start them all for a few
// hundred pixels. Calls draw once for each strip of area along the direction, the painter clipped
// to the strip, with strips at most 64 device pixels long; what draw paints lands on each pixel
// once, as without the strips.
void DrawAlong(QPainter& painter, const QRect& area, Qt::Orientation direction, const std::function<void()>& draw);

}  // namespace strips
