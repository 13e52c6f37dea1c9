// The BMP reader behind every bitmap resource, on damaged bytes: either refused, or a picture
// with as many pixels as its size says, each readable and opaque.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "CBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CBitmap bitmap;
    if (!bitmap.LoadFromBmp(std::span<const std::uint8_t>(data, size))) {
        if (bitmap.IsCreated())
            std::abort();
        return 0;
    }
    const CSize extent = bitmap.GetSize();
    if (extent.cx <= 0 || extent.cy <= 0 ||
        bitmap.GetPixels().size() != static_cast<std::size_t>(extent.cx) * static_cast<std::size_t>(extent.cy))
        std::abort();
    for (const std::uint32_t pixel : bitmap.GetPixels()) {
        if ((pixel >> 24) != 0xFFu)
            std::abort();
    }
    if (bitmap.GetPixel(extent.cx, extent.cy) != 0)
        std::abort();
    bitmap.GetPixel(extent.cx - 1, extent.cy - 1);
    return 0;
}
