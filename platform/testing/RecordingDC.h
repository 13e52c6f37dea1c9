// A device context for tests: it keeps every call in order with its logical arguments and the
// identity of the objects selected, and otherwise behaves like a CDC (mapping, selections,
// current position). It draws on nothing unless it is given a target to pass the calls on to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CDC.h"

enum class DcCall {
    SelectPen,
    SelectBrush,
    SelectFont,
    SelectBitmap,
    SetBkMode,
    SetTextColor,
    SetBkColor,
    MoveTo,
    LineTo,
    TextOut,
    FillSolidRect,
    CreateCompatibleDC,
    BitBlt,
    SetMapMode,
    SetViewportExt,
    SetWindowExt,
    SetViewportOrg,
    SetWindowOrg,
    DPtoLP,
    LPtoDP,
};

// One recorded call. args holds the call's integer arguments in their order (a rectangle as
// left, top, right, bottom). result holds what the call gave back: the previous value of a
// setting, the converted rectangle, BOOL results, and for LineTo the point the line started from.
struct DcRecord {
    DcCall call;
    std::vector<long long> args;
    std::vector<long long> result;
    std::string text;                    // TextOut's string
    const void* object = nullptr;        // the selected object, or BitBlt's source context
    const void* previous = nullptr;      // what a selection returned
    const void* sourceBitmap = nullptr;  // BitBlt: the bitmap selected into the source
};

// A straight line as drawn: from the current position to the LineTo point, with the pen used.
struct DcStroke {
    CPoint from;
    CPoint to;
    const CPen* pen;
};

struct DcText {
    CPoint at;
    std::string text;
    const CFont* font;
};

class RecordingDC : public CDC {
public:
    RecordingDC();
    explicit RecordingDC(std::unique_ptr<DcTarget> target);

    const std::vector<DcRecord>& GetRecords() const { return m_records; }
    void ClearRecords() { m_records.clear(); }
    // Every LineTo in order, with the segment it drew.
    std::vector<DcStroke> GetStrokes() const;
    // Every TextOut in order, with the font it used.
    std::vector<DcText> GetTexts() const;

    CPen* SelectObject(CPen* pPen) override;
    CBrush* SelectObject(CBrush* pBrush) override;
    CFont* SelectObject(CFont* pFont) override;
    CBitmap* SelectObject(CBitmap* pBitmap) override;
    int SetBkMode(int nBkMode) override;
    COLORREF SetTextColor(COLORREF crColor) override;
    COLORREF SetBkColor(COLORREF crColor) override;
    CPoint MoveTo(int x, int y) override;
    BOOL LineTo(int x, int y) override;
    BOOL TextOut(int x, int y, const CString& str) override;
    void FillSolidRect(const RECT& rect, COLORREF crColor) override;
    BOOL CreateCompatibleDC(CDC* pDC) override;
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) override;
    int SetMapMode(int nMapMode) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize SetWindowExt(int cx, int cy) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint SetWindowOrg(int x, int y) override;
    void DPtoLP(LPRECT lpRect) const override;
    void LPtoDP(LPRECT lpRect) const override;

    using CDC::DPtoLP;
    using CDC::LineTo;
    using CDC::LPtoDP;
    using CDC::MoveTo;
    using CDC::SetViewportExt;
    using CDC::SetWindowExt;

private:
    DcRecord& Add(DcCall call, std::vector<long long> args);
    // Records a selection that the base has already made, with what it replaced.
    template <class T>
    T* Selected(DcCall call, T* pObject, T* pPrevious)
    {
        DcRecord& record = Add(call, {});
        record.object = pObject;
        record.previous = pPrevious;
        return pPrevious;
    }

    mutable std::vector<DcRecord> m_records;
};
