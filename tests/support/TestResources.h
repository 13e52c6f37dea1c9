// Ids of the pictures in the tests' own resource module.
#pragma once

#include "AfxTypes.h"

namespace testres {

// 2 x 2, 24-bit: red, green / blue, white.
inline constexpr UINT IDB_QUAD = 501;
// 3 x 2, 4-bit palette: black, red, green / blue, white, red.
inline constexpr UINT IDB_PALETTE = 502;
// A BMP cut short in its pixel rows.
inline constexpr UINT IDB_TRUNCATED = 503;
// Not a BMP at all.
inline constexpr UINT IDB_GARBAGE = 504;
inline constexpr UINT IDB_MISSING = 599;

}  // namespace testres
