// A point in logical or device units.
#pragma once

#include "Geometry.h"

// Adds constructors and comparison to POINT but no data, so a plain POINT converts implicitly and
// compares directly with a CPoint.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(const POINT& pt) : POINT(pt) {}

    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    bool operator!=(const POINT& other) const { return !(*this == other); }
};
