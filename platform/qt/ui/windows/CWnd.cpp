/*
 * Ties a CWnd to the Qt widget it owns and carries out window calls on that widget. The link runs
 * both ways: a QPointer in the window's state, and a property on the widget holding the CWnd's
 * address. AttachWidget sets both and DestroyWindow clears both before deleting the widget.
 * Because Qt may delete the widget first, the methods here check the pointer and do without a
 * widget when it is null.
 */
#include "CWnd.h"

#include <QVariant>
#include <QWidget>

#include "BackingStorePages.h"
#include "CString.h"
#include "CWinApp.h"
#include "QtString.h"
#include "WindowStyles.h"
#include "CWndState.h"
#include "ViewWidget.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

const char* const kWndProperty = "afxWnd";

}  // namespace

BOOL CWndState::RequestClose(CWnd* pWnd)
{
    return pWnd ? pWnd->OnCloseRequest() : TRUE;
}

QWidget* native::WidgetOf(const CWnd* pWnd)
{
    return pWnd ? pWnd->GetWndState().widget.data() : nullptr;
}

void native::AttachWidget(CWnd* pWnd, QWidget* pWidget)
{
    if (!pWnd)
        return;
    // Any earlier widget is deleted first, so pWidget must not be the one already attached.
    pWnd->DestroyWindow();
    pWnd->GetWndState().widget = pWidget;
    if (pWidget)
        pWidget->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(pWnd)));
}

CWnd* native::WndOfWidget(const QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    // The address was stored from a CWnd pointer, so it must be cast back to exactly that type. A
    // widget without the property gives null.
    return static_cast<CWnd*>(pWidget->property(kWndProperty).value<void*>());
}

QWidget* native::MainWidget()
{
    const CWinApp* pApp = AfxGetApp();
    QWidget* pWidget = pApp ? native::WidgetOf(pApp->m_pMainWnd) : nullptr;
    return pWidget ? pWidget->window() : nullptr;
}

CWnd::CWnd() : m_pState(std::make_unique<CWndState>()) {}

CWnd::~CWnd()
{
    DestroyWindow();
}

BOOL CWnd::DestroyWindow()
{
    QWidget* pWidget = m_pState->widget.data();
    // Both links are cut before the delete, so code that runs while the widget is being destroyed
    // finds no window through it.
    m_pState->widget = nullptr;
    if (!pWidget)
        return FALSE;
    pWidget->setProperty(kWndProperty, QVariant());
    // The window owns its widget unless a Qt parent destroyed it first, which the QPointer shows.
    delete pWidget;
    return TRUE;
}

void* CWnd::GetSafeHwnd() const
{
    return m_pState->widget.data();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* pWidget = m_pState->widget.data();
    if (!pWidget)
        return FALSE;
    const BOOL bWasVisible = pWidget->isVisible() ? TRUE : FALSE;
    // This also holds when a hidden top-level window is shown again, not only the very first time.
    const bool bFirstShowing = !bWasVisible && nCmdShow != SW_HIDE && pWidget->isWindow();
    // The views' first pictures are drawn while the window is created, laid out and mapped.
    if (bFirstShowing)
        DrawingAhead::StartIn(pWidget);
    // The first paint writes the whole backing store; its pages come in meanwhile. A window that
    // changes its size on showing gets another store when painted, so only one that keeps it.
    PagesPopulatedAhead storePages;
    // storePages is declared outside this block so that it lives through the show call below and
    // goes when the function returns.
    if (bFirstShowing && nCmdShow != SW_SHOWMINIMIZED && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMAXIMIZED)
        storePages = memory::PopulateBackingStoreAhead(*pWidget);
    switch (nCmdShow) {
    case SW_HIDE:
        pWidget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        pWidget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        pWidget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        pWidget->showNormal();
        break;
    default:
        pWidget->show();
        break;
    }
    return bWasVisible;
}

void CWnd::UpdateWindow()
{
    QWidget* pWidget = m_pState->widget.data();
    // repaint paints at once, whereas the update in Invalidate only queues a paint.
    if (pWidget && pWidget->isVisible())
        pWidget->repaint();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    // When DrawingAhead supplies the rectangle, the widget's present size is not consulted.
    if (!lpRect || DrawingAhead::ClientRect(this, lpRect))
        return;
    const QWidget* pWidget = m_pState->widget.data();
    *lpRect = RECT{0, 0, pWidget ? pWidget->width() : 0, pWidget ? pWidget->height() : 0};
}

void CWnd::Invalidate(BOOL)
{
    QWidget* pWidget = m_pState->widget.data();
    // A picture drawn ahead shows the old state, so it is discarded before a new paint is queued.
    if (auto* pView = dynamic_cast<ViewWidget*>(pWidget))
        pView->Ahead().Discard();
    if (pWidget)
        pWidget->update();
}

BOOL CWnd::IsWindowVisible() const
{
    const QWidget* pWidget = m_pState->widget.data();
    return pWidget && pWidget->isVisible() ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (QWidget* pWidget = m_pState->widget.data())
        pWidget->setWindowTitle(utf8::ToQString(lpszString ? lpszString : ""));
}

void CWnd::GetWindowText(CString& rString) const
{
    const QWidget* pWidget = m_pState->widget.data();
    rString = pWidget ? CString(utf8::FromQString(pWidget->windowTitle())) : CString();
}

LPARAM CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM)
{
    // Closing and commands run the program's code, which the view may still be drawing with.
    DrawingAhead::FinishAll();
    if (message == WM_CLOSE) {
        if (QWidget* pWidget = m_pState->widget.data())
            return pWidget->close() ? 1 : 0;
        // With no widget to close, the window's own answer is returned.
        return OnCloseRequest();
    }
    // The command id is the low 16 bits of wParam: 0x1E100 gives 0xE100.
    if (message == WM_COMMAND)
        return OnCmdMsg(static_cast<UINT>(wParam & 0xFFFFu), CN_COMMAND, nullptr, nullptr);
    return 0;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::OnIdleUpdateCmdUI() {}

int CWnd::SendCreateMessage(LPCREATESTRUCT lpCreateStruct)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_CREATE);
    // A window without a create handler counts as created; a handler returns -1 to refuse.
    return pEntry ? (this->*pEntry->pfnCreate)(lpCreateStruct) : 0;
}

BOOL CWnd::OnCloseRequest()
{
    return TRUE;
}
