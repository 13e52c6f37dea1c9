// How large a picture is drawn and how many rows of a PNG export are drawn at a time (private to
// the framework), the same for every target that draws one.
#pragma once

#include <algorithm>
#include <cstddef>

// A picture of this many bytes of pixels or more is drawn and compressed a block of rows at a
// time, so that an export's memory stays bounded whatever its size (a 16384 x 16384 picture is a
// GiB whole); smaller ones, the window's size among them, are drawn whole as the window draws them.
inline constexpr std::size_t kWholePngBytes = std::size_t{64} << 20;
// A block holds about this many bytes of pixels.
inline constexpr std::size_t kPngBlockBytes = std::size_t{16} << 20;

// The rows of the blocks a cx x cy picture is drawn in (the encoder rounds them up to its bands);
// both must be positive.
inline int PngBlockRows(int cx, int cy)
{
    const std::size_t rowBytes = static_cast<std::size_t>(cx) * 4;
    return rowBytes * static_cast<std::size_t>(cy) < kWholePngBytes
               ? cy
               : static_cast<int>(std::max<std::size_t>(kPngBlockBytes / rowBytes, 1));
}

// Whether a cx x cy picture is positive in size and small enough to allocate and paint: beyond
// this the raster painter's coordinates and a sane amount of memory both run out.
inline bool ImageSizeFits(int cx, int cy)
{
    constexpr long long kMaxSide = 32767;
    constexpr long long kMaxPixels = 16384LL * 16384LL;
    return cx > 0 && cy > 0 && cx <= kMaxSide && cy <= kMaxSide && static_cast<long long>(cx) * cy <= kMaxPixels;
}
