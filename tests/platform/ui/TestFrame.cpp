/*
 * Builds a whole small program for a test to drive. Constructing TestProgram loads the frame,
 * whose creation handler makes the docked tool bar and the status bar, then shows the window and
 * waits for it to appear. Failure shows in created, which a test checks before it goes on.
 * Tear-down destroys the view, then the frame, and the document last.
 */
#include "TestFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "AfxRes.h"
#include "TestResources.h"
#include "CCreateContext.h"
#include "CDC.h"
#include "CRect.h"
#include "GdiConstants.h"
#include "WidgetOf.h"

namespace {

CTestApp theTestApp;

const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(testres::ID_TEST_GO, OnGo)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void CTestView::OnDraw(CDC* pDC)
{
    if (m_draw) {
        m_draw(pDC);
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetViewportExt(rect.Width(), rect.Height());
    pDC->SetWindowExt(800, 600);
    // Turns the client rectangle into logical units, so the red fill spans 800 x 600 at whatever
    // size the window has. In a 640 x 480 client area the black quarter starts at pixel 320, 240.
    pDC->DPtoLP(&rect);
    pDC->FillSolidRect(rect, RGB(255, 0, 0));
    pDC->FillSolidRect(CRect(400, 300, 800, 600), RGB(0, 0, 0));
}

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(testres::IDR_TESTFRAME))
        return -1;
    // The 4 must match the length of indicators. Returning -1 makes the creation of the frame
    // fail.
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) || !m_wndStatusBar.SetIndicators(indicators, 4))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

TestProgram::TestProgram() : doc(std::make_unique<CTestDoc>()), frame(std::make_unique<CTestFrame>())
{
    doc->SetTitle("Drawing");
    CCreateContext context{RUNTIME_CLASS(CTestView), doc.get()};
    created = frame->LoadFrame(testres::IDR_TESTFRAME, &context);
    if (!created)
        return;
    AfxGetApp()->m_pMainWnd = frame.get();
    QWidget* window = native::WidgetOf(frame.get());
    window->resize(640, 480);
    window->show();
    created = QTest::qWaitForWindowExposed(window) ? TRUE : FALSE;
}

TestProgram::~TestProgram()
{
    // Cleared first, so the application doesn't keep a pointer to the frame freed below.
    AfxGetApp()->m_pMainWnd = nullptr;
    if (frame)
        frame->DestroyView();
    frame.reset();
}

CTestView* TestProgram::View() const
{
    // The cast is unchecked; it holds because the constructor's context names CTestView as the
    // view class.
    return static_cast<CTestView*>(frame->GetActiveView());
}
