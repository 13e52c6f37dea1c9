// The pictures of an icon file: one for each size and colour depth it holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct IconImage {
    int width = 0;
    int height = 0;
    // Row-major, top row first, each 0xAARRGGBB with straight (not premultiplied) alpha.
    std::vector<std::uint32_t> pixels;
};

// The bitmap pictures of an ICO file, in the file's order, transparent where its mask says so
// (or by their own alpha, for 32-bit pictures that have one). Pictures stored as PNG, and any
// that are malformed, are left out; a file that is not an icon file gives none.
std::vector<IconImage> DecodeIconImages(std::span<const std::uint8_t> bytes);
