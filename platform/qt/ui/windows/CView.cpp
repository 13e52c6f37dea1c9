#include "CView.h"

#include <QMainWindow>

#include "CDocument.h"
#include "CFrameWnd.h"
#include "WindowStyles.h"
#include "ViewWidget.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    // The widget paints through this object, so it goes before the view's own parts.
    DestroyWindow();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

BOOL CView::Create(CFrameWnd* pParentFrame, CDocument* pDoc)
{
    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER);
    cs.dwExStyle = WS_EX_CLIENTEDGE;
    if (!PreCreateWindow(cs))
        return FALSE;
    QMainWindow* pWindow = AfxMainWindowOf(pParentFrame);
    if (!pWindow)
        return FALSE;
    auto* pWidget = new ViewWidget(this);
    AfxAttachWidget(this, pWidget);
    pWindow->setCentralWidget(pWidget);
    m_pFrame = pParentFrame;
    if (pDoc)
        pDoc->AddView(this);
    return TRUE;
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
