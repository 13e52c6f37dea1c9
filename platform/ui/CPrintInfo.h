// What a print or print-preview job knows about itself: the pages, the current page, the
// printable rectangle and whether it runs without the print dialog or as a preview.
#pragma once

#include "AfxTypes.h"
#include "CRect.h"

class CPrintInfo {
public:
    CPrintInfo() = default;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }

    BOOL m_bDirect = FALSE;           // print without the dialog
    BOOL m_bPreview = FALSE;          // the job is a print preview
    BOOL m_bContinuePrinting = TRUE;  // cleared to stop after the current page
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CRect m_rectDraw;  // the printable area of the page, in device units

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
