// A device context: mapping of logical to device units, the selected pen, brush, font and
// bitmap, and drawing calls that go to a DcTarget. A CDC without a target draws nothing;
// CreateCompatibleDC turns it into a memory device context that holds a bitmap for BitBlt.
// Drawing and mapping calls are virtual so that the recording context can add to them.
#pragma once

#include <memory>

#include "AfxTypes.h"
#include "CPoint.h"
#include "CSize.h"
#include "Geometry.h"

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPen;
class CString;
class DcTarget;

class CDC {
public:
    CDC();
    explicit CDC(std::unique_ptr<DcTarget> target);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Each returns the object selected before, never null (a new context holds stock objects).
    // Selecting null changes nothing and returns null.
    virtual CPen* SelectObject(CPen* pPen);
    virtual CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    virtual CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    CFont* GetCurrentFont() const { return m_pFont; }
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }

    // TRANSPARENT or OPAQUE; returns the previous mode, or 0 for an unknown mode.
    virtual int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_nBkMode; }
    virtual COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_crText; }
    virtual COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_crBack; }

    // Moves the current position; returns the previous one.
    virtual CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_current; }
    // Draws from the current position to (x, y) with the current pen; (x, y) becomes current.
    virtual BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // Draws text in the current font and text colour with the top-left of its cell at (x, y).
    virtual BOOL TextOut(int x, int y, const CString& str);
    virtual void FillSolidRect(const RECT& rect, COLORREF crColor);

    // Makes this context a memory context with its own MM_TEXT mapping and a 1 x 1 stock
    // bitmap selected. FALSE if this context already draws on a target.
    virtual BOOL CreateCompatibleDC(CDC* pDC);
    BOOL IsMemoryDC() const { return m_bMemory ? TRUE : FALSE; }
    // Copies from a memory context's bitmap with SRCCOPY; each side's coordinates are in its own
    // mapping. Only the bitmap's own pixels are copied, the rest of this context is untouched.
    // FALSE for another raster operation or a source that is not a memory context.
    virtual BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

    // MM_TEXT or MM_ANISOTROPIC; returns the previous mode, 0 for an unknown mode (no change).
    // MM_TEXT resets both extents to 1 x 1.
    virtual int SetMapMode(int nMapMode);
    int GetMapMode() const { return m_nMapMode; }
    // Return the previous extents. Ignored under MM_TEXT, and an extent of 0 leaves them unchanged.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CPoint SetWindowOrg(int x, int y);
    CSize GetViewportExt() const { return m_viewportExt; }
    CSize GetWindowExt() const { return m_windowExt; }
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    CPoint GetWindowOrg() const { return m_windowOrg; }

    // Conversions with rounding to the nearest unit; results are clamped to a safe coordinate range.
    virtual void DPtoLP(LPRECT lpRect) const;
    virtual void LPtoDP(LPRECT lpRect) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;

    // From the target: HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY; 0 without a target.
    virtual int GetDeviceCaps(int nIndex) const;
    BOOL IsPrinting() const { return m_bPrinting ? TRUE : FALSE; }
    void SetPrinting(BOOL bPrinting) { m_bPrinting = bPrinting != FALSE; }

protected:
    DcTarget* GetTarget() const { return m_target.get(); }
    // Logical to device for a point, with 64-bit intermediates.
    POINT ToDevice(int x, int y) const;
    POINT ToLogical(int x, int y) const;
    RECT ToDevice(const RECT& rect) const;
    RECT ToLogical(const RECT& rect) const;

private:
    std::unique_ptr<DcTarget> m_target;
    CPen* m_pPen;
    CBrush* m_pBrush;
    CFont* m_pFont;
    CBitmap* m_pBitmap;
    bool m_bMemory = false;
    bool m_bPrinting = false;
    int m_nBkMode;
    COLORREF m_crText;
    COLORREF m_crBack;
    CPoint m_current;
    int m_nMapMode;
    CSize m_viewportExt;
    CSize m_windowExt;
    CPoint m_viewportOrg;
    CPoint m_windowOrg;
};
