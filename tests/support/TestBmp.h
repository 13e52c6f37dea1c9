// Builds BMP file images in memory for the bitmap tests.
#pragma once

#include <cstdint>
#include <vector>

#include "AfxTypes.h"

namespace testbmp {

// A 24-bit BMP of the given colours, rows listed top row first; stored bottom-up unless topDown.
std::vector<std::uint8_t> Make24(int width, const std::vector<COLORREF>& pixels, bool topDown = false);
// A 4-bit BMP with a palette; indexes listed top row first.
std::vector<std::uint8_t> Make4(int width, const std::vector<int>& indexes, const std::vector<COLORREF>& palette);

}  // namespace testbmp
