// A rectangle; right and bottom lie just outside it, as in classic device contexts.
#pragma once

#include <cstdint>

#include "CPoint.h"
#include "CSize.h"
#include "Geometry.h"

// Adds construction, measuring, moving and comparison to RECT but no data. Sums and differences of
// coordinates are taken in long long and pass through Saturate, so they stop at the int limits
// instead of overflowing. Edges are stored as given and not swapped into order, so a width or
// height can be negative.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, Saturate(static_cast<long long>(topLeft.x) + size.cx),
               Saturate(static_cast<long long>(topLeft.y) + size.cy)}
    {}

    // Saturated, so a rectangle spanning the whole coordinate range still has a width.
    int Width() const { return Saturate(static_cast<long long>(right) - left); }
    int Height() const { return Saturate(static_cast<long long>(bottom) - top); }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Reversed edges count as empty too: left 10 and right 5 give a Width of -5 and true here.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // Each edge saturates on its own, so a move past the limit narrows the rectangle: left
    // 2147483600 and right 2147483640 moved by 20 become 2147483620 and 2147483647, a width of 27
    // instead of 40.
    void OffsetRect(int dx, int dy)
    {
        left = Saturate(static_cast<long long>(left) + dx);
        right = Saturate(static_cast<long long>(right) + dx);
        top = Saturate(static_cast<long long>(top) + dy);
        bottom = Saturate(static_cast<long long>(bottom) + dy);
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    bool operator==(const RECT& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const RECT& other) const { return !(*this == other); }

private:
    static int Saturate(long long value)
    {
        return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
    }
};
