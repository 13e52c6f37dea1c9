/*
 * Joins lines that meet end to start in one pen into a single polyline for the inner target, so
 * their corners are drawn as joins. The run waits in m_run until a line that does not continue it,
 * another kind of drawing or Flush sends it on. DrawVectorPage wraps a page this way and flushes
 * the last run before finishing.
 */
#include "LineRunTarget.h"

#include <utility>

#include "CDC.h"
#include "GdiConstants.h"

LineRunTarget::LineRunTarget(std::unique_ptr<DcTarget> inner) : m_inner(std::move(inner)) {}

int LineRunTarget::GetDeviceCaps(int nIndex) const
{
    return m_inner->GetDeviceCaps(nIndex);
}

void LineRunTarget::DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    // (0,0)-(5,0) then (5,0)-(5,5) in the same pen gives one run of three points.
    const bool continues = !m_run.empty() && m_run.back().x == from.x && m_run.back().y == from.y &&
                           nPenStyle == m_nPenStyle && nWidth == m_nWidth && crColor == m_crColor;
    if (!continues) {
        Flush();
        m_run.push_back(from);
        m_nPenStyle = nPenStyle;
        m_nWidth = nWidth;
        m_crColor = crColor;
    }
    m_run.push_back(to);
}

void LineRunTarget::DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor)
{
    // Held lines were drawn earlier, so they must go first to keep the painting order.
    Flush();
    m_inner->DrawPolyline(points, nPenStyle, nWidth, crColor);
}

void LineRunTarget::DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                             COLORREF crBack)
{
    Flush();
    m_inner->DrawText(topLeft, text, font, crText, nBkMode, crBack);
}

void LineRunTarget::DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest)
{
    Flush();
    m_inner->DrawBitmap(bitmap, source, dest);
}

void LineRunTarget::FillRect(const RECT& dest, COLORREF crColor)
{
    Flush();
    m_inner->FillRect(dest, crColor);
}

void LineRunTarget::Flush()
{
    if (m_run.size() >= 2) {
        m_inner->DrawPolyline(m_run, m_nPenStyle, m_nWidth, m_crColor);
    }
    m_run.clear();
}

void DrawVectorPage(std::unique_ptr<DcTarget> page, int cx, int cy, const std::function<void(CDC*)>& draw,
                    const std::function<void()>& finish)
{
    auto runs = std::make_unique<LineRunTarget>(std::move(page));
    // Taken before the CDC receives ownership; valid as long as dc lives.
    LineRunTarget& rRuns = *runs;
    CDC dc(std::move(runs));
    dc.FillSolidRect(RECT{0, 0, cx, cy}, RGB(255, 255, 255));
    if (draw)
        draw(&dc);
    // A run still held here would be absent from the finished page.
    rRuns.Flush();
    finish();
}
