#include "SinelogView.h"

#include "SinelogDoc.h"
#include "AfxRes.h"
#include "CRect.h"
#include "Diagnostics.h"
#include "ClientMapping.h"
#include "PlotDescription.h"

IMPLEMENT_DYNCREATE(CSinelogView, CView)

BEGIN_MESSAGE_MAP(CSinelogView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CSinelogView::CSinelogView() = default;

CSinelogView::~CSinelogView() = default;

BOOL CSinelogView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

void CSinelogView::OnDraw(CDC* pDC)
{
    CSinelogDoc* pDoc = GetDocument();
    ASSERT_VALID(pDoc);

    // The rectangle is the window's client area also when printing, so the page shows the window's size.
    CRect rectClient;
    GetClientRect(rectClient);
    DrawInClientArea(pDC, pDoc->m_waveform, rectClient);
}

// The drawing uses only the document's waveform, whose samples it computes, and the client rectangle.
BOOL CSinelogView::CanDrawOnAnyThread() const
{
    return TRUE;
}

CString CSinelogView::GetAccessibleName() const
{
    return PlotAccessibleName();
}

// A reader hears the coefficients and the values the plot shows, which the picture alone gives.
CString CSinelogView::GetAccessibleDescription() const
{
    return PlotAccessibleDescription(GetDocument()->m_waveform);
}

BOOL CSinelogView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The result decides whether printing goes ahead, so a cancelled print dialog stops it here.
    return DoPreparePrinting(pInfo);
}

void CSinelogView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CSinelogView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CSinelogView::AssertValid() const
{
    CView::AssertValid();
}

void CSinelogView::Dump(CDumpContext& dc) const
{
    CView::Dump(dc);
}

CSinelogDoc* CSinelogView::GetDocument() const
{
    // The assertion is the only check on the type: the cast below tests nothing, so this view must
    // be attached to a CSinelogDoc before anyone calls this.
    ASSERT(m_pDocument != nullptr && m_pDocument->IsKindOf(RUNTIME_CLASS(CSinelogDoc)));
    return static_cast<CSinelogDoc*>(m_pDocument);
}
