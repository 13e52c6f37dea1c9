#include "CView.h"

#include "CFrameWnd.h"

// A view that adds nothing of its own prepares with the print dialog and brackets the job with nothing.
BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::CanDrawOnAnyThread() const
{
    return FALSE;
}

CString CView::GetAccessibleName() const
{
    return CString();
}

CString CView::GetAccessibleDescription() const
{
    return CString();
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnDocumentTitleChanged()
{
    if (m_pFrame)
        m_pFrame->OnUpdateFrameTitle(TRUE);
}
