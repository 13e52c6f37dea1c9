/*
 * Wraps CDC's drawing, selection and mapping calls so that a test can read back what was asked of
 * the context. An override lets the base do the work first and then appends a record, so the old
 * value, start point or converted rectangle that the base yields can go into it. The records share
 * one growing vector, in call order, and GetStrokes and GetTexts rebuild lines and texts from it
 * afterwards. Objects are kept as bare pointers that own nothing, so a record identifies a pen or
 * font but does not keep it alive.
 */
#include "RecordingDC.h"

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "DcTarget.h"

RecordingDC::RecordingDC() = default;

RecordingDC::RecordingDC(std::unique_ptr<DcTarget> target) : CDC(std::move(target)) {}

// The returned reference points into m_records, so the caller must finish filling it in before
// anything else is recorded or the records are cleared; either can leave it dangling.
DcRecord& RecordingDC::Add(DcCall call, std::vector<long long> args)
{
    m_records.push_back(DcRecord{call, std::move(args), {}, {}, nullptr, nullptr, nullptr});
    return m_records.back();
}

// Needs no drawing state, since LineTo stored the start point in result and the pen in object.
// MoveTo(10, 20) followed by LineTo(30, 20) gives one stroke from (10, 20) to (30, 20).
std::vector<DcStroke> RecordingDC::GetStrokes() const
{
    std::vector<DcStroke> strokes;
    for (const DcRecord& record : m_records) {
        if (record.call == DcCall::LineTo) {
            strokes.push_back(DcStroke{CPoint(static_cast<int>(record.result[0]), static_cast<int>(record.result[1])),
                                       CPoint(static_cast<int>(record.args[0]), static_cast<int>(record.args[1])),
                                       static_cast<const CPen*>(record.object)});
        }
    }
    return strokes;
}

std::vector<DcText> RecordingDC::GetTexts() const
{
    std::vector<DcText> texts;
    for (const DcRecord& record : m_records) {
        if (record.call == DcCall::TextOut) {
            texts.push_back(DcText{CPoint(static_cast<int>(record.args[0]), static_cast<int>(record.args[1])),
                                   record.text, static_cast<const CFont*>(record.object)});
        }
    }
    return texts;
}

// The base selection runs while the arguments are evaluated, so its return value is known before
// Selected adds the record and hands that same pointer back.
CPen* RecordingDC::SelectObject(CPen* pPen)
{
    return Selected(DcCall::SelectPen, pPen, CDC::SelectObject(pPen));
}

CBrush* RecordingDC::SelectObject(CBrush* pBrush)
{
    return Selected(DcCall::SelectBrush, pBrush, CDC::SelectObject(pBrush));
}

CFont* RecordingDC::SelectObject(CFont* pFont)
{
    return Selected(DcCall::SelectFont, pFont, CDC::SelectObject(pFont));
}

CBitmap* RecordingDC::SelectObject(CBitmap* pBitmap)
{
    return Selected(DcCall::SelectBitmap, pBitmap, CDC::SelectObject(pBitmap));
}

int RecordingDC::SetBkMode(int nBkMode)
{
    const int previous = CDC::SetBkMode(nBkMode);
    Add(DcCall::SetBkMode, {nBkMode}).result = {previous};
    return previous;
}

COLORREF RecordingDC::SetTextColor(COLORREF crColor)
{
    const COLORREF previous = CDC::SetTextColor(crColor);
    Add(DcCall::SetTextColor, {crColor}).result = {previous};
    return previous;
}

COLORREF RecordingDC::SetBkColor(COLORREF crColor)
{
    const COLORREF previous = CDC::SetBkColor(crColor);
    Add(DcCall::SetBkColor, {crColor}).result = {previous};
    return previous;
}

CPoint RecordingDC::MoveTo(int x, int y)
{
    const CPoint previous = CDC::MoveTo(x, y);
    Add(DcCall::MoveTo, {x, y}).result = {previous.x, previous.y};
    return previous;
}

BOOL RecordingDC::LineTo(int x, int y)
{
    // Read before the base call, because drawing the line moves the current position to its end
    // point.
    const CPoint from = GetCurrentPosition();
    const BOOL ok = CDC::LineTo(x, y);
    DcRecord& record = Add(DcCall::LineTo, {x, y});
    // GetStrokes reads these two values as the start point, so the BOOL goes only to the caller
    // and a failed call is recorded like a successful one.
    record.result = {from.x, from.y};
    record.object = GetCurrentPen();
    return ok;
}

BOOL RecordingDC::TextOut(int x, int y, const CString& str)
{
    const BOOL ok = CDC::TextOut(x, y, str);
    DcRecord& record = Add(DcCall::TextOut, {x, y});
    // Copies the characters, so the record stays valid after the caller's string changes or goes
    // away.
    record.text = str.str();
    record.object = GetCurrentFont();
    return ok;
}

void RecordingDC::FillSolidRect(const RECT& rect, COLORREF crColor)
{
    CDC::FillSolidRect(rect, crColor);
    Add(DcCall::FillSolidRect, {rect.left, rect.top, rect.right, rect.bottom, crColor});
}

BOOL RecordingDC::CreateCompatibleDC(CDC* pDC)
{
    const BOOL ok = CDC::CreateCompatibleDC(pDC);
    DcRecord& record = Add(DcCall::CreateCompatibleDC, {});
    record.object = pDC;
    record.result = {ok};
    return ok;
}

BOOL RecordingDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    const BOOL ok = CDC::BitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
    // The source context is left out of the integers, so xSrc is args[4], ySrc args[5] and dwRop
    // args[6].
    DcRecord& record = Add(DcCall::BitBlt, {x, y, nWidth, nHeight, xSrc, ySrc, dwRop});
    record.object = pSrcDC;
    // Noted at the time of the call, since the source context may have another bitmap selected by
    // the time a test looks.
    record.sourceBitmap = pSrcDC ? pSrcDC->GetCurrentBitmap() : nullptr;
    record.result = {ok};
    return ok;
}

int RecordingDC::SetMapMode(int nMapMode)
{
    const int previous = CDC::SetMapMode(nMapMode);
    Add(DcCall::SetMapMode, {nMapMode}).result = {previous};
    return previous;
}

CSize RecordingDC::SetViewportExt(int cx, int cy)
{
    const CSize previous = CDC::SetViewportExt(cx, cy);
    Add(DcCall::SetViewportExt, {cx, cy}).result = {previous.cx, previous.cy};
    return previous;
}

CSize RecordingDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = CDC::SetWindowExt(cx, cy);
    Add(DcCall::SetWindowExt, {cx, cy}).result = {previous.cx, previous.cy};
    return previous;
}

CPoint RecordingDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = CDC::SetViewportOrg(x, y);
    Add(DcCall::SetViewportOrg, {x, y}).result = {previous.x, previous.y};
    return previous;
}

CPoint RecordingDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = CDC::SetWindowOrg(x, y);
    Add(DcCall::SetWindowOrg, {x, y}).result = {previous.x, previous.y};
    return previous;
}

void RecordingDC::DPtoLP(LPRECT lpRect) const
{
    // A null rectangle is neither converted nor recorded.
    if (!lpRect) {
        return;
    }
    // The conversion overwrites the rectangle in place, so its device coordinates must be copied
    // out first.
    std::vector<long long> before{lpRect->left, lpRect->top, lpRect->right, lpRect->bottom};
    CDC::DPtoLP(lpRect);
    // Add is not const, so this const method appends directly, which m_records allows by being
    // mutable. The braces follow DcRecord's field order: call, args, result, text and the three
    // pointers.
    m_records.push_back(DcRecord{DcCall::DPtoLP,
                                 std::move(before),
                                 {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom},
                                 {},
                                 nullptr,
                                 nullptr,
                                 nullptr});
}

void RecordingDC::LPtoDP(LPRECT lpRect) const
{
    if (!lpRect) {
        return;
    }
    // Holds the logical coordinates, which the base call is about to replace with device ones.
    std::vector<long long> before{lpRect->left, lpRect->top, lpRect->right, lpRect->bottom};
    CDC::LPtoDP(lpRect);
    m_records.push_back(DcRecord{DcCall::LPtoDP,
                                 std::move(before),
                                 {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom},
                                 {},
                                 nullptr,
                                 nullptr,
                                 nullptr});
}
