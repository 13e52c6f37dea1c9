// The device pixels of one stroke, by the classic line rule: the pixels a Bresenham walk visits
// from the start point up to, but not including, the end point, whatever the direction. Raster
// targets fill exactly these pixels, so a line drawn either way round and a polyline's shared
// points come out the same as on the classic device.
#pragma once

#include <functional>

#include "AfxTypes.h"
#include "Geometry.h"

// Calls fill with the stroke's pixels as rectangles of whole pixels (right and bottom
// exclusive), in order from the start, leaving out those wholly outside clip. A pixel is the
// unit square right of and below its coordinates. The walk steps along the axis in which the
// line is longer, one pixel a step, and takes the pixel nearest to the exact line across it,
// the one nearer the start on a tie. Each step covers nWidth pixels across, widened by the
// slope so that a slanted stroke is as thick as a straight one, centred on the walked pixel
// (an even width has its extra pixel above or to the left). PS_DASH and PS_DOT leave gaps of
// two widths after dashes of four widths or dots of one, counted in steps from the start.
// A stroke from a point to itself covers nothing.
void ForEachLinePixels(POINT from, POINT to, int nWidth, int nPenStyle, const RECT& clip,
                       const std::function<void(const RECT&)>& fill);
