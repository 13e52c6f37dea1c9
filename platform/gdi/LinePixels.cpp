#include "LinePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GdiConstants.h"

namespace {

using Int = std::int64_t;

// One axis of the walk: the coordinate of step 0 and the direction of the steps.
struct Axis {
    Int start;
    Int sign;
};

// The steps i in [0, count) whose coordinate start + sign * i lies in [lo, hi).
void VisibleSteps(Axis axis, Int lo, Int hi, Int count, Int& rFirst, Int& rEnd)
{
    if (axis.sign > 0) {
        rFirst = lo - axis.start;
        rEnd = hi - axis.start;
    } else {
        rFirst = axis.start - hi + 1;
        rEnd = axis.start - lo + 1;
    }
    rFirst = std::max<Int>(rFirst, 0);
    rEnd = std::min(rEnd, count);
}

}  // namespace

void ForEachLinePixels(POINT from, POINT to, int nWidth, int nPenStyle, const RECT& clip,
                       const std::function<void(const RECT&)>& fill)
{
    const Int dx = Int{to.x} - from.x;
    const Int dy = Int{to.y} - from.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const Int dMajor = xMajor ? dx : dy;
    const Int dMinor = xMajor ? dy : dx;
    const Axis major{xMajor ? from.x : from.y, dMajor > 0 ? 1 : -1};
    const Axis minor{xMajor ? from.y : from.x, dMinor >= 0 ? 1 : -1};
    // Device coordinates are clamped far inside 2^31, so every product below stays inside 2^63.
    const Int b = std::llabs(dMajor);
    const Int a = std::llabs(dMinor);

    const Int width = std::max(nWidth, 1);
    Int across = width;
    if (width > 1 && a != 0) {
        // The cut across the major axis of a band width pixels thick at this slope.
        across = std::max<Int>(
            1, std::llround(static_cast<double>(width) * std::hypot(static_cast<double>(a), static_cast<double>(b)) /
                            static_cast<double>(b)));
    }
    const Int before = across / 2;

    Int first = 0;
    Int end = 0;
    VisibleSteps(major, xMajor ? clip.left : clip.top, xMajor ? clip.right : clip.bottom, b, first, end);
    if (first >= end) {
        return;
    }
    const Int minorLo = xMajor ? clip.top : clip.left;
    const Int minorHi = xMajor ? clip.bottom : clip.right;

    Int on = 0;
    Int period = 0;
    if (nPenStyle == PS_DASH || nPenStyle == PS_DOT) {
        on = (nPenStyle == PS_DASH ? 4 : 1) * width;
        period = on + 2 * width;
    }

    // Step i lies off(i) pixels across from the start: i * a / b rounded, halves toward the start.
    const auto offset = [a, b](Int i) { return (2 * i * a + b - 1) / (2 * b); };
    // The first step that lies k pixels across.
    const auto firstStepAt = [a, b](Int k) { return k == 0 ? 0 : (2 * b * k - b + 1 + 2 * a - 1) / (2 * a); };

    const auto emit = [&](Int s, Int e, Int lo) {
        const Int p = major.start + major.sign * s;
        const Int q = major.start + major.sign * (e - 1);
        const auto lowMajor = static_cast<LONG>(std::min(p, q));
        const auto highMajor = static_cast<LONG>(std::max(p, q) + 1);
        const auto lowMinor = static_cast<LONG>(lo);
        const auto highMinor = static_cast<LONG>(lo + across);
        fill(xMajor ? RECT{lowMajor, lowMinor, highMajor, highMinor} : RECT{lowMinor, lowMajor, highMinor, highMajor});
    };

    const Int kFirst = offset(first);
    const Int kLast = offset(end - 1);
    for (Int k = kFirst; k <= kLast; ++k) {
        const Int s = std::max(first, a == 0 ? 0 : firstStepAt(k));
        const Int e = std::min(end, a == 0 ? b : firstStepAt(k + 1));
        const Int lo = minor.start + minor.sign * k - before;
        if (s >= e || lo + across <= minorLo || lo >= minorHi) {
            continue;
        }
        if (period == 0) {
            emit(s, e, lo);
            continue;
        }
        // The dashes' pieces inside this run of steps.
        for (Int dash = s - s % period; dash < e; dash += period) {
            const Int ds = std::max(s, dash);
            const Int de = std::min(e, dash + on);
            if (ds < de) {
                emit(ds, de, lo);
            }
        }
    }
}
