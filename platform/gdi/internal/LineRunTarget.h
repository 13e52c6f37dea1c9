// A DcTarget in front of another that gathers lines drawn end to start with the same pen into
// one run and hands each run on as one polyline, so a vector file holds a path per run instead
// of a path and a pen per segment. Anything else drawn ends the run first, keeping the order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "DcTarget.h"

class LineRunTarget : public DcTarget {
public:
    explicit LineRunTarget(std::unique_ptr<DcTarget> inner);

    // Hands on the run still gathered; call it when the drawing is done. Nothing is drawn on
    // destruction, so a drawing given up on an exception ends quietly.
    void Flush();

    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                  COLORREF crBack) override;
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override;
    void FillRect(const RECT& dest, COLORREF crColor) override;

private:
    std::unique_ptr<DcTarget> m_inner;
    std::vector<POINT> m_run;
    int m_nPenStyle = 0;
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
};

class CDC;

// Draws a vector page of cx x cy units onto page: its white background, then the drawing, with
// connected lines handed on as runs; finish completes the page while page still lives.
void DrawVectorPage(std::unique_ptr<DcTarget> page, int cx, int cy, const std::function<void(CDC*)>& draw,
                    const std::function<void()>& finish);
