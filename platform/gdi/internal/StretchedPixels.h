// Which source pixel each device pixel of a stretched copy of a picture takes (private to the
// framework), for every target that copies pixels onto pixels, so that they copy alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "AfxTypes.h"
#include "Geometry.h"

// Calls row once for each device row of dest inside clip, top to bottom, with the row's y, the
// first device column inside clip, the source row it takes, and the source column each device
// column from there takes. Each device pixel takes the source pixel under its centre, counted
// in whole numbers from dest's own corner, so a picture drawn in parts is the same pixel for
// pixel as drawn whole. pixels hold the picture's rows of stride pixels each; source lies inside
// the picture and neither rectangle is empty.
void ForEachStretchedRow(std::span<const std::uint32_t> pixels, int stride, const RECT& source, const RECT& dest,
                         const RECT& clip,
                         const std::function<void(LONG y, LONG left, const std::uint32_t* sourceRow,
                                                  std::span<const std::size_t> columns)>& row);
