// The DcTarget that draws with a QPainter on a widget's image, a printer, an SVG or a PDF
// (private to the framework). Device units are the painter's own coordinates.
#pragma once

#include <cstdint>
#include <span>

#include "DcTarget.h"
#include "Fonts.h"

class QPainter;
class QRectF;

class PainterTarget : public DcTarget {
public:
    // The painter must stay active for the life of the target.
    explicit PainterTarget(QPainter& painter);

    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                  COLORREF crBack) override;
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override;
    void FillRect(const RECT& dest, COLORREF crColor) override;

private:
    // The part of the painter's coordinates that reaches the device, grown by a margin.
    QRectF VisibleArea(qreal margin) const;
    // Whether the painter draws on an image rather than a page or a picture.
    bool IsRaster() const;
    // Copies the visible part of the source's pixels, stretched by nearest pixel, onto an image.
    void DrawBitmapPixels(std::span<const std::uint32_t> pixels, int stride, const RECT& source, const RECT& dest);

    QPainter& m_painter;
    FontResolver m_fonts;
};
