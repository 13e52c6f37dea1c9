/*
 * Converts logical coordinates to device pixels and hands the drawing calls to the target. The
 * window and viewport origins and extents are the state behind each conversion, and MulDiv does
 * the scaling for both directions. Selected objects are plain pointers that the context does not
 * own, so they must outlive their selection. Without a target, drawing has no effect, but the
 * current position still moves. A memory context is such a context whose selected bitmap serves as
 * the source of another context's BitBlt.
 */
#include "CDC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CRect.h"
#include "CString.h"
#include "DcTarget.h"
#include "GdiConstants.h"

namespace {

// An object that was never created cannot be selected; otherwise it takes the slot and the one
// it replaces is returned.
template <class T>
T* SelectInto(T*& rSlot, T* pObject)
{
    if (!pObject || !pObject->IsCreated())
        return nullptr;
    return std::exchange(rSlot, pObject);
}

// Device coordinates stay well inside what painters handle in fixed point, so even absurd
// logical values draw (or miss the device) quickly instead of overflowing.
constexpr std::int64_t kMaxDevice = std::int64_t{1} << 27;
constexpr std::int64_t kMaxLogical = INT32_MAX;
constexpr std::int64_t kMaxPenWidth = 4096;
constexpr std::int64_t kMaxFontHeight = 16384;

std::int64_t Clamp(std::int64_t value, std::int64_t limit)
{
    return std::clamp(value, -limit, limit);
}

// a * b / c rounded to the nearest integer, halves away from zero, in 128 bits so nothing
// overflows; a zero divisor gives 0 instead of a fault.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0) {
        return 0;
    }
    const __int128 product = static_cast<__int128>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 divisor = c < 0 ? -static_cast<__int128>(c) : c;
    // Half the divisor is added to the magnitude before dividing and the sign is put back
    // afterwards, so 5 * 1 / 2 gives (5 + 1) / 2 = 3 and -5 * 1 / 2 gives -3.
    __int128 quotient = (magnitude + divisor / 2) / divisor;
    // Callers clamp further and may still add an origin, so the result keeps well inside 64 bits.
    const __int128 limit = std::int64_t{1} << 62;
    quotient = std::min(quotient, limit);
    return static_cast<std::int64_t>(negative ? -quotient : quotient);
}

// The range is symmetric, -2147483647 to 2147483647, so a result can be negated without overflow.
LONG ToLong(std::int64_t value)
{
    return static_cast<LONG>(Clamp(value, kMaxLogical));
}

}  // namespace

CDC::CDC() : CDC(std::unique_ptr<DcTarget>{}) {}

// The stock objects fill all four selections from the start, which is why the drawing code uses
// the pointers without a null check. Extents of 1 x 1 and origins of 0 make logical and device
// units equal.
CDC::CDC(std::unique_ptr<DcTarget> target)
    : m_target(std::move(target)),
      m_pPen(CPen::GetStockPen()),
      m_pBrush(CBrush::GetStockBrush()),
      m_pFont(CFont::GetStockFont()),
      m_pBitmap(CBitmap::GetStockBitmap()),
      m_nBkMode(OPAQUE),
      m_crText(RGB(0, 0, 0)),
      m_crBack(RGB(255, 255, 255)),
      m_current(0, 0),
      m_nMapMode(MM_TEXT),
      m_viewportExt(1, 1),
      m_windowExt(1, 1),
      m_viewportOrg(0, 0),
      m_windowOrg(0, 0)
{}

// Defined here because the header only declares DcTarget, and deleting the target needs the
// complete type.
CDC::~CDC() = default;

// An object whose creation failed cannot be selected; the selection stays as it was.
CPen* CDC::SelectObject(CPen* pPen)
{
    return SelectInto(m_pPen, pPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return SelectInto(m_pBrush, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return SelectInto(m_pFont, pFont);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return SelectInto(m_pBitmap, pBitmap);
}

int CDC::SetBkMode(int nBkMode)
{
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) {
        return 0;
    }
    return std::exchange(m_nBkMode, nBkMode);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    // Only the 24 colour bits are kept, so nothing in the top byte reaches the target or a later
    // caller.
    return std::exchange(m_crText, crColor & 0xFFFFFFu);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return std::exchange(m_crBack, crColor & 0xFFFFFFu);
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(m_current, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y)
{
    // The position moves even when there is no target or the pen is PS_NULL, so a chain of lines
    // continues from the right point.
    const CPoint from = std::exchange(m_current, CPoint(x, y));
    if (m_target && m_pPen->GetStyle() != PS_NULL) {
        // A pen of width 0 stays one pixel wide at any scale. Other widths are scaled but kept at
        // 1 or more, so a pen of width 3 at a scale of 1 to 10 rounds to 0 and is still drawn 1
        // pixel wide.
        int width = 1;
        if (m_pPen->GetWidth() > 0) {
            // A geometric pen's width follows the horizontal scale, as classic contexts do.
            const std::int64_t scaled = std::llabs(MulDiv(m_pPen->GetWidth(), m_viewportExt.cx, m_windowExt.cx));
            width = static_cast<int>(std::clamp<std::int64_t>(scaled, 1, kMaxPenWidth));
        }
        m_target->DrawLine(ToDevice(from.x, from.y), ToDevice(x, y), m_pPen->GetStyle(), width, m_pPen->GetColor());
    }
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    if (!m_target || str.IsEmpty()) {
        return TRUE;
    }
    const FontParameters& params = m_pFont->GetParameters();
    // A height or width of 0 is passed on as 0, meaning the default. Other sizes are held at 1 or
    // more after scaling, since one that shrank to 0 would look like that default.
    DeviceFont font{&params, 0, 0};
    if (params.height != 0) {
        const std::int64_t scaled = std::llabs(MulDiv(std::llabs(params.height), m_viewportExt.cy, m_windowExt.cy));
        const auto magnitude = static_cast<int>(std::clamp<std::int64_t>(scaled, 1, kMaxFontHeight));
        // The sign tells cell height from character height, so it is taken off for scaling and put
        // back: -12 at a scale of 2 becomes -24, even when the vertical axis is flipped.
        font.height = params.height < 0 ? -magnitude : magnitude;
    }
    if (params.width != 0) {
        const std::int64_t scaled = std::llabs(MulDiv(std::llabs(params.width), m_viewportExt.cx, m_windowExt.cx));
        font.width = static_cast<int>(std::clamp<std::int64_t>(scaled, 1, kMaxFontHeight));
    }
    m_target->DrawText(ToDevice(x, y), str.view(), font, m_crText, m_nBkMode, m_crBack);
    return TRUE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF crColor)
{
    if (!m_target) {
        return;
    }
    // Extents of opposite sign flip an axis, so the edges are sorted after the conversion. With a
    // flipped y axis, top 0 and bottom 10 become 0 and -10, and the fill runs from -10 to 0.
    const CRect device(ToDevice(rect));
    const CRect normal(std::min(device.left, device.right), std::min(device.top, device.bottom),
                       std::max(device.left, device.right), std::max(device.top, device.bottom));
    if (!normal.IsRectEmpty()) {
        m_target->FillRect(normal, crColor & 0xFFFFFFu);
    }
}

// The other context is not consulted, so null will do. A repeated call puts the stock bitmap and
// the plain mapping back; pen, brush, font and colours stay as they are.
BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    if (m_target) {
        return FALSE;
    }
    m_bMemory = true;
    m_pBitmap = CBitmap::GetStockBitmap();
    m_nMapMode = MM_TEXT;
    m_viewportExt = CSize(1, 1);
    m_windowExt = CSize(1, 1);
    m_viewportOrg = CPoint(0, 0);
    m_windowOrg = CPoint(0, 0);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // Copies go from a memory context to one that is not. These checks come first, so a wrong
    // operation or source gives FALSE even where nothing would be drawn.
    if (dwRop != SRCCOPY || !pSrcDC || !pSrcDC->m_bMemory || m_bMemory) {
        return FALSE;
    }
    if (!m_target || nWidth <= 0 || nHeight <= 0) {
        return TRUE;
    }
    const CBitmap& bitmap = *pSrcDC->m_pBitmap;
    const CSize bitmapSize = bitmap.GetSize();

    // The requested block in the source's device pixels, cut down to the bitmap.
    const CRect source(
        pSrcDC->ToDevice(CRect(xSrc, ySrc, ToLong(std::int64_t{xSrc} + nWidth), ToLong(std::int64_t{ySrc} + nHeight))));
    // The edges are sorted in case the source mapping is flipped, then cut to the bitmap. On a
    // bitmap 16 pixels wide, a block from -5 to 20 becomes 0 to 16, and one from 20 to 30 ends up
    // with right below left and counts as empty.
    const CRect clipped(std::max<LONG>(std::min(source.left, source.right), 0),
                        std::max<LONG>(std::min(source.top, source.bottom), 0),
                        std::min<LONG>(std::max(source.left, source.right), bitmapSize.cx),
                        std::min<LONG>(std::max(source.top, source.bottom), bitmapSize.cy));
    if (clipped.IsRectEmpty()) {
        return TRUE;
    }

    // The same block in this context: back to source logical units, shifted to (x, y), to device.
    const CRect logical(pSrcDC->ToLogical(clipped));
    // Whatever was cut off moves the destination edge by the same distance instead of stretching
    // the rest: with x 100 and xSrc 5, a block cut to start at 8 lands at 103. The sums are made
    // in 64 bits and clamped.
    const CRect dest(ToDevice(
        CRect(ToLong(std::int64_t{x} + logical.left - xSrc), ToLong(std::int64_t{y} + logical.top - ySrc),
              ToLong(std::int64_t{x} + logical.right - xSrc), ToLong(std::int64_t{y} + logical.bottom - ySrc))));
    const CRect normal(std::min(dest.left, dest.right), std::min(dest.top, dest.bottom),
                       std::max(dest.left, dest.right), std::max(dest.top, dest.bottom));
    if (!normal.IsRectEmpty()) {
        m_target->DrawBitmap(bitmap, clipped, normal);
    }
    return TRUE;
}

int CDC::SetMapMode(int nMapMode)
{
    if (nMapMode != MM_TEXT && nMapMode != MM_ANISOTROPIC) {
        return 0;
    }
    // The origins survive a change of mode. Changing to MM_ANISOTROPIC also keeps the extents,
    // which are 1 x 1 when coming from MM_TEXT.
    if (nMapMode == MM_TEXT) {
        m_viewportExt = CSize(1, 1);
        m_windowExt = CSize(1, 1);
    }
    return std::exchange(m_nMapMode, nMapMode);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize previous = m_viewportExt;
    // Each extent is a divisor in one direction of the mapping, so a pair with a 0 in it is
    // refused whole; the valid half is not taken either.
    if (m_nMapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        m_viewportExt = CSize(cx, cy);
    }
    return previous;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = m_windowExt;
    if (m_nMapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        m_windowExt = CSize(cx, cy);
    }
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_viewportOrg, CPoint(x, y));
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_windowOrg, CPoint(x, y));
}

// Subtracts the window origin, scales by viewport over window extent, then adds the viewport
// origin. With origins 10 and 5 and extents 100 (window) and 50 (viewport), x = 30 gives 20 * 50 /
// 100 + 5 = 15.
POINT CDC::ToDevice(int x, int y) const
{
    const std::int64_t dx = MulDiv(std::int64_t{x} - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x;
    const std::int64_t dy = MulDiv(std::int64_t{y} - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y;
    return POINT{static_cast<LONG>(Clamp(dx, kMaxDevice)), static_cast<LONG>(Clamp(dy, kMaxDevice))};
}

// The reverse of ToDevice, with the extents exchanged, but rounding can keep a round trip from
// being exact. With origins 0 and the extents 100 and 50, 31 becomes 16, which comes back as 32.
POINT CDC::ToLogical(int x, int y) const
{
    const std::int64_t lx = MulDiv(std::int64_t{x} - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x;
    const std::int64_t ly = MulDiv(std::int64_t{y} - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y;
    return POINT{ToLong(lx), ToLong(ly)};
}

// The two corners are converted separately and not sorted, so a flipped axis gives right below
// left or bottom below top.
RECT CDC::ToDevice(const RECT& rect) const
{
    const POINT topLeft = ToDevice(rect.left, rect.top);
    const POINT bottomRight = ToDevice(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT CDC::ToLogical(const RECT& rect) const
{
    const POINT topLeft = ToLogical(rect.left, rect.top);
    const POINT bottomRight = ToLogical(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    if (lpRect) {
        *lpRect = ToLogical(*lpRect);
    }
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    if (lpRect) {
        *lpRect = ToDevice(*lpRect);
    }
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    // A null array or a count of 0 or less converts nothing.
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i] = ToLogical(lpPoints[i].x, lpPoints[i].y);
    }
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i] = ToDevice(lpPoints[i].x, lpPoints[i].y);
    }
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return m_target ? m_target->GetDeviceCaps(nIndex) : 0;
}
