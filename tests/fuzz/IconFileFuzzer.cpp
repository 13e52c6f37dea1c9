// The icon file reader behind the windows' icons, on damaged bytes: either nothing, or no more
// pictures than the directory lists, each with a positive size and as many pixels as that size says.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto images = DecodeIconImages(std::span<const std::uint8_t>(data, size));
    if (images.empty())
        return 0;
    const std::size_t listed = size >= 6 ? data[4] | (static_cast<std::size_t>(data[5]) << 8) : 0;
    if (images.size() > listed)
        std::abort();
    for (const IconImage& image : images) {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
            std::abort();
    }
    return 0;
}
