#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "PixelMemory.h"

namespace {

// Every pixel asked for holds the value, in ordinary pages and in huge ones, each time the
// memory is filled again, larger or smaller, and a smaller picture reuses the memory it has.
TEST(PixelMemory, HoldsTheValueInEveryPixelAndKeepsItsMemoryForSmallerPictures)
{
    PixelMemory memory;
    struct Fill {
        std::size_t count;
        std::uint32_t value;
    };
    const Fill fills[] = {{7, 0xFFFFFFFFu}, {3840u * 2160u, 0xFF102030u}, {1000, 0xFFFFFFFFu}, {1, 0u}};
    const std::uint32_t* large = nullptr;
    for (const Fill& fill : fills) {
        const std::uint32_t* pixels = memory.Fill(fill.count, fill.value);
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(std::all_of(pixels, pixels + fill.count, [&fill](std::uint32_t p) { return p == fill.value; }))
            << fill.count << " pixels";
        if (fill.count == 3840u * 2160u) {
            large = pixels;
        } else if (large) {
            EXPECT_EQ(pixels, large) << fill.count << " pixels fit in the memory there is";
        }
    }
}

}  // namespace
