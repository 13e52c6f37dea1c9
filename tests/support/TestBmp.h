// Builds BMP and ICO file images in memory for the bitmap, dialog and window tests.
#pragma once

#include <cstdint>
#include <vector>

#include "AfxTypes.h"

namespace testbmp {

// A 24-bit BMP of the given colours, rows listed top row first; stored bottom-up unless topDown.
std::vector<std::uint8_t> Make24(int width, const std::vector<COLORREF>& pixels, bool topDown = false);
// A 4-bit BMP with a palette; indexes listed top row first.
std::vector<std::uint8_t> Make4(int width, const std::vector<int>& indexes, const std::vector<COLORREF>& palette);
// A 32-bit BMP of 0xAARRGGBB pixels, rows listed top row first, stored bottom-up.
std::vector<std::uint8_t> Make32(int width, const std::vector<std::uint32_t>& pixels);

// An icon file's picture made from a BMP file: without its file header, its height doubled, and
// the AND mask after its rows (true for a transparent pixel, listed top row first; all opaque
// when empty), stored in the same row order as the colours.
std::vector<std::uint8_t> IconPicture(const std::vector<std::uint8_t>& bmp, const std::vector<bool>& transparent = {});
// The first bytes of a PNG file, as a picture stored as PNG starts.
std::vector<std::uint8_t> PngPicture();
// An icon file of the pictures given (IconPicture's, or any bytes), in that order.
std::vector<std::uint8_t> MakeIcoOf(const std::vector<std::vector<std::uint8_t>>& pictures);
// An icon file with one opaque square image of one colour for each size, in the order given.
std::vector<std::uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF colour);

}  // namespace testbmp
