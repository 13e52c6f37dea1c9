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
// An icon file with one opaque square image of one colour for each size, in the order given.
std::vector<std::uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF colour);

}  // namespace testbmp
