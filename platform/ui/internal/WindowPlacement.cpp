/*
 * Computes window positions in 64-bit integers and saturates them to int when building a
 * rectangle; centring ends in the fitting step, so both obey the same area rules.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <climits>

namespace {

// The start of a span of the given length, moved the least so it lies within [low, high).
long long ClampSpan(long long start, long long length, long long low, long long high)
{
    // The low edge wins if the span is too long; start 90, length 30 in [0, 100) gives 70.
    return std::max(low, std::min(start, high - length));
}

int ToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

CRect placement::FitRectInside(const CRect& rcWindow, const CRect& rcArea)
{
    // Without this exit an inverted area would give clamp an upper bound below zero.
    if (rcArea.IsRectEmpty())
        return rcWindow;
    const long long width = std::clamp<long long>(rcWindow.Width(), 0, rcArea.Width());
    const long long height = std::clamp<long long>(rcWindow.Height(), 0, rcArea.Height());
    const long long left = ClampSpan(rcWindow.left, width, rcArea.left, rcArea.right);
    const long long top = ClampSpan(rcWindow.top, height, rcArea.top, rcArea.bottom);
    return CRect(ToInt(left), ToInt(top), ToInt(left + width), ToInt(top + height));
}

CRect placement::CentreRectOver(const CSize& size, const CRect& rcOwner, const CRect& rcArea)
{
    // Owner 100 to 500 and width 200 give 200; a wider window starts left of its owner.
    const long long left = rcOwner.left + (static_cast<long long>(rcOwner.Width()) - size.cx) / 2;
    const long long top = rcOwner.top + (static_cast<long long>(rcOwner.Height()) - size.cy) / 2;
    const CRect rcCentred(ToInt(left), ToInt(top), ToInt(left + size.cx), ToInt(top + size.cy));
    return placement::FitRectInside(rcCentred, rcArea);
}
