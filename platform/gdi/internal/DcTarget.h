// What a device context draws on, in device units. CDC does the mapping and keeps the
// selections; a target only puts lines, text, pictures and fills on its medium.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "AfxTypes.h"
#include "GdiConstants.h"
#include "Geometry.h"

class CBitmap;
struct FontParameters;

// A font resolved for one text call: the caller's parameters with sizes already in device pixels.
struct DeviceFont {
    const FontParameters* params;
    int height;  // device pixels, same sign convention as FontParameters::height
    int width;   // device pixels, 0 for the face's own aspect
};

class DcTarget {
public:
    DcTarget() = default;
    DcTarget(const DcTarget&) = delete;
    DcTarget& operator=(const DcTarget&) = delete;
    virtual ~DcTarget() = default;

    // Device size and resolution (HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY); 0 for others.
    virtual int GetDeviceCaps(int nIndex) const = 0;
    // A straight line of nWidth device pixels (at least 1) that leaves out its last pixel.
    virtual void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) = 0;
    // Connected lines through the points in order, each as DrawLine draws it; vector targets
    // write the run as one path. The default draws the lines one by one.
    virtual void DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor)
    {
        for (std::size_t i = 1; i < points.size(); ++i) {
            DrawLine(points[i - 1], points[i], nPenStyle, nWidth, crColor);
        }
    }
    // Text whose cell has its top-left corner at topLeft; OPAQUE fills the cell with crBack first.
    virtual void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                          COLORREF crBack) = 0;
    // Copies the bitmap's pixels inside source (bitmap pixels) onto dest (device pixels),
    // stretched by nearest pixel; both rectangles are already clipped and non-empty.
    virtual void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) = 0;
    virtual void FillRect(const RECT& dest, COLORREF crColor) = 0;
};

// GetDeviceCaps of a target cx x cy device pixels large at the screen's nominal 96 pixels per
// inch, as pages, pictures and images are laid out: one device unit per client pixel.
inline int PixelDeviceCaps(int nIndex, int cx, int cy)
{
    switch (nIndex) {
    case HORZRES:
        return cx;
    case VERTRES:
        return cy;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}
