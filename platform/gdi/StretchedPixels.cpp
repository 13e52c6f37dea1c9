/*
 * Maps every visible destination row and column of a stretched picture to a source pixel, then
 * hands the caller one row at a time with a column table built once for all rows.
 */
#include "StretchedPixels.h"

#include <algorithm>
#include <vector>

void ForEachStretchedRow(std::span<const std::uint32_t> pixels, int stride, const RECT& source, const RECT& dest,
                         const RECT& clip,
                         const std::function<void(LONG y, LONG left, const std::uint32_t* sourceRow,
                                                  std::span<const std::size_t> columns)>& row)
{
    const LONG left = std::max(dest.left, clip.left);
    const LONG top = std::max(dest.top, clip.top);
    const LONG right = std::min(dest.right, clip.right);
    const LONG bottom = std::min(dest.bottom, clip.bottom);
    if (left >= right || top >= bottom)
        return;
    const std::int64_t dw = std::int64_t{dest.right} - dest.left;
    const std::int64_t dh = std::int64_t{dest.bottom} - dest.top;
    const std::int64_t sw = std::int64_t{source.right} - source.left;
    const std::int64_t sh = std::int64_t{source.bottom} - source.top;
    std::vector<std::size_t> columns(static_cast<std::size_t>(right - left));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Counted from dest.left, not from the clip, so clipping never changes which source pixel
        // a column shows.
        const std::int64_t x = left + static_cast<std::int64_t>(i) - dest.left;
        // Takes the source pixel under the destination pixel's centre: with sw 2 and dw 4, x 0 to
        // 3 give 0, 0, 1, 1. As 2x + 1 stays below 2dw, the result stays inside source.
        columns[i] = static_cast<std::size_t>(source.left + (2 * x + 1) * sw / (2 * dw));
    }
    for (LONG y = top; y < bottom; ++y) {
        const std::int64_t sourceRow = source.top + (2 * (std::int64_t{y} - dest.top) + 1) * sh / (2 * dh);
        row(y, left, pixels.data() + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(stride), columns);
    }
}
