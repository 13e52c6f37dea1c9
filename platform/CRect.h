// A rectangle; right and bottom lie just outside it, as in classic device contexts.
#pragma once

#include "platform/CPoint.h"
#include "platform/CSize.h"
#include "platform/Geometry.h"

// Adds construction, measuring, moving and comparison to the four edges inherited from RECT; edges
// are kept as given and never sorted, so swapped ones measure negative.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // Position (10, 20) with size 30 by 40 gives right 40 and bottom 60, so Width() returns 30
    // again.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Swapped edges count as empty too: (10, 0, 5, 20) has width -5.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }

    // Points at this object itself, so a callee writing through it changes this rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Compares edges, not extent: two empty rectangles at different positions are unequal.
    bool operator==(const RECT& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const RECT& other) const { return !(*this == other); }
};
