/*
 * Builds a main window from the resources under one id, owns the view inside it and routes
 * commands between view, frame and application. LoadFrame makes the widget, menus and accelerators
 * first, then sends the create message, through which OnCreate and OnCreateClient make the view.
 * Afterwards the event dispatcher drives OnIdleUpdateCmdUI, which asks the same command route for
 * the state of menu items and bars. Drawing ahead is finished before a command runs, a close is
 * decided or the view is destroyed.
 */
#include "CFrameWnd.h"

#include <QAbstractEventDispatcher>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "AfxRes.h"
#include "CCmdUI.h"
#include "CControlBar.h"
#include "CCreateContext.h"
#include "CDocument.h"
#include "CView.h"
#include "CWinApp.h"
#include "ControlBarStyles.h"
#include "CreationSeam.h"
#include "ResourceLookup.h"
#include "WindowStyles.h"
#include "BarDocking.h"
#include "DrawingAhead.h"
#include "Fonts.h"
#include "FrameMenus.h"
#include "FrameWidget.h"
#include "ScreenPlacement.h"
#include "WidgetOf.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolbar)
    ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
END_MESSAGE_MAP()

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// These ids serve both as commands and as the control ids of the bars they toggle, so
// GetControlBar can be given the command id itself.
bool IsBarCommand(UINT nID)
{
    return nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR;
}

}  // namespace

QMainWindow* native::MainWindowOf(const CFrameWnd* pFrame)
{
    return qobject_cast<QMainWindow*>(native::WidgetOf(pFrame));
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The view goes here, before the CWnd destructor deletes the frame widget that holds the
    // view's widget.
    DestroyView();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext)
{
    CREATESTRUCT cs{};
    cs.lpCreateParams = pContext;
    // CW_USEDEFAULT marks a value as not chosen; PreCreateWindow may replace any of the four
    // before they are read below.
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    if (!PreCreateWindow(cs))
        return FALSE;

    // The title is the string up to its first newline: "Editor\nText" gives "Editor". Without a
    // newline, find returns npos and substr takes the whole text.
    if (const std::optional<std::string_view> text = AfxFindString(nIDResource))
        m_strTitle = CString(text->substr(0, text->find('\n')));

    auto* pWindow = new FrameWidget;
    // Attaching comes before the steps below, since SetWindowText and MainWindowOf reach the
    // widget only through this link.
    native::AttachWidget(this, pWindow);
    // Width and height fall back separately: a cx of 1000 with a default cy gives 1000 by 600.
    pWindow->resize(cs.cx == CW_USEDEFAULT ? kDefaultWidth : cs.cx, cs.cy == CW_USEDEFAULT ? kDefaultHeight : cs.cy);
    // A position counts only when both coordinates were chosen; one alone is ignored.
    const bool bPlaced = cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT;
    if (bPlaced)
        pWindow->move(cs.x, cs.y);
    // The first size is kept where the screen has room for it, whatever the scale factor.
    placement::FitInsideScreen(*pWindow, bPlaced);
    if (const MenuResource* pMenu = AfxFindMenu(nIDResource))
        menus::BuildMenuBar(this, pWindow, *pMenu);
    if (const AcceleratorTableResource* pTable = AfxFindAccelerators(nIDResource))
        menus::BuildAccelerators(this, pWindow, *pTable);
    if (const BinaryResource* pIcon = AfxFindIcon(nIDResource))
        menus::SetWindowIcon(pWindow, *pIcon);
    SetWindowText(m_strTitle);
    UpdateRecentFileMenu();
    // aboutToBlock comes when the event loop has run out of work, which serves as idle time. With
    // pWindow as context, the connection ends with the widget, so the captured frame is not called
    // after its window is gone.
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pWindow,
                         [this] { OnIdleUpdateCmdUI(); });
    }

    if (SendCreateMessage(&cs) == -1) {
        // The partly built window goes with its view and bars.
        DestroyView();
        // This deletes the widget only; the CFrameWnd object still belongs to the caller.
        DestroyWindow();
        return FALSE;
    }
    // The view gets its size now, so a frame that is never shown (direct printing) has one too.
    if (QLayout* pLayout = pWindow->layout())
        pLayout->activate();
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (creation::Fails(CreationStep::FrameBaseOnCreate))
        return -1;
    // LoadFrame put its context in lpCreateParams, so the pointer must hold a CCreateContext or
    // null.
    auto* pContext = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    return OnCreateClient(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid: creation succeeds and m_pView stays null.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    CRuntimeClass* pClass = pContext->m_pNewViewClass;
    // This check is what makes the static_cast to CView below valid.
    if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return FALSE;
    // The local pointer deletes a view whose Create fails. m_pView is set only on success, so
    // GetActiveView does not yet return the new view while Create runs.
    std::unique_ptr<CView> pView(static_cast<CView*>(pClass->CreateObject()));
    if (!pView || !pView->Create(this, pContext->m_pCurrentDoc))
        return FALSE;
    m_pView = std::move(pView);
    return TRUE;
}

void CFrameWnd::DestroyView()
{
    // A picture being drawn ahead calls the view's OnDraw, so it is finished while the view is whole.
    DrawingAhead::FinishAll();
    m_pView.reset();
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pView.get();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pView ? m_pView->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The order is the view, which also asks its document, then the frame, then the application;
    // the first to answer TRUE ends the search.
    if (m_pView && m_pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The bar commands count as handled only while their bar exists.
    if (!(IsBarCommand(nID) && !GetControlBar(nID)) && CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::RouteCommand(UINT nID)
{
    // A command may change the document, which a view may still be drawing ahead.
    DrawingAhead::FinishAll();
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

void CFrameWnd::UpdateCmdUI(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    AFX_CMDHANDLERINFO info{nullptr};
    // The route's answer becomes the enabled state, so a command that no target answers is
    // disabled.
    pCmdUI->Enable(OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, &info));
    if (IsBarCommand(pCmdUI->m_nID)) {
        if (const QWidget* pBar = native::WidgetOf(GetControlBar(pCmdUI->m_nID)))
            pCmdUI->SetCheck(pBar->isHidden() ? 0 : 1);
    }
}

CWnd* CFrameWnd::GetControlBar(UINT nID) const
{
    const QMainWindow* pWindow = native::MainWindowOf(this);
    // Id 0 is refused so that it cannot match a window that merely has no id.
    if (!pWindow || nID == 0)
        return nullptr;
    for (const QWidget* pChild : pWindow->findChildren<QWidget*>()) {
        CWnd* pWnd = native::WndOfWidget(pChild);
        // The search covers nested widgets too. Those without a CWnd give null, and the view is
        // passed over even if its id matches.
        if (pWnd && pWnd != m_pView.get() && pWnd->GetDlgCtrlID() == nID)
            return pWnd;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow)
{
    if (QWidget* pWidget = native::WidgetOf(pBar))
        pWidget->setVisible(bShow);
}

void CFrameWnd::ToggleBar(UINT nID)
{
    CWnd* pBar = GetControlBar(nID);
    // A missing bar has no widget, so toggling it does nothing.
    if (const QWidget* pWidget = native::WidgetOf(pBar))
        ShowControlBar(pBar, pWidget->isHidden() ? TRUE : FALSE);
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // Only the alignment bits are kept; other style bits are dropped.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    QMainWindow* mainWindow = native::MainWindowOf(this);
    if (mainWindow == nullptr)
        return;
    SetFrameDockStyle(mainWindow, m_dwDockStyle);
    // Bars that were given their edges before the frame offered any take them up now.
    for (QToolBar* toolBar : mainWindow->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (auto* pBar = dynamic_cast<CControlBar*>(native::WndOfWidget(toolBar)))
            ApplyBarDocking(toolBar, pBar->GetDockStyle());
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    QMainWindow* mainWindow = native::MainWindowOf(this);
    auto* toolBar = pBar != nullptr ? qobject_cast<QToolBar*>(native::WidgetOf(pBar)) : nullptr;
    if (mainWindow == nullptr || toolBar == nullptr)
        return;
    // Without a dock bar id that names a side, the side comes from the bar's own style. The
    // rectangle is ignored.
    Qt::ToolBarArea area = PreferredToolBarArea(pBar->GetBarStyle());
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        area = Qt::TopToolBarArea;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        area = Qt::BottomToolBarArea;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        area = Qt::LeftToolBarArea;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        area = Qt::RightToolBarArea;
        break;
    default:
        break;
    }
    // Whether the bar is hidden is read before the move and restored after it, so docking never
    // reveals a hidden bar.
    const bool visible = !toolBar->isHidden();
    mainWindow->addToolBar(area, toolBar);
    toolBar->setVisible(visible);
}

void CFrameWnd::OnViewToolbar()
{
    ToggleBar(ID_VIEW_TOOLBAR);
}

void CFrameWnd::OnViewStatusBar()
{
    ToggleBar(ID_VIEW_STATUS_BAR);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    const CDocument* pDocument = GetActiveDocument();
    // A document titled "Notes" in a frame titled "Editor" gives "Notes - Editor".
    if (bAddToTitle && pDocument)
        SetWindowText(pDocument->GetTitle() + " - " + m_strTitle);
    else
        SetWindowText(m_strTitle);
}

void CFrameWnd::UpdateRecentFileMenu()
{
    QMainWindow* pWindow = native::MainWindowOf(this);
    if (!pWindow)
        return;
    const CWinApp* pApp = AfxGetApp();
    // The list is remembered as the menu shows it, so that idle updates rebuild the items only
    // after the application's list has changed.
    m_recentFilesShown = pApp ? pApp->GetRecentFileList() : std::vector<std::string>{};
    menus::RebuildRecentFileItems(this, pWindow, m_recentFilesShown);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    QMainWindow* pWindow = native::MainWindowOf(this);
    if (!pWindow)
        return;
    const CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->GetRecentFileList() != m_recentFilesShown)
        UpdateRecentFileMenu();
    commands::UpdateActions(this, pWindow->menuBar()->actions());
    // Bars and other child windows update their own commands. The frame is left out so that it
    // cannot call itself, and the view is left out as well.
    for (const QWidget* pChild : pWindow->findChildren<QWidget*>()) {
        CWnd* pWnd = native::WndOfWidget(pChild);
        if (pWnd && pWnd != this && pWnd != m_pView.get())
            pWnd->OnIdleUpdateCmdUI();
    }
}

BOOL CFrameWnd::OnCloseRequest()
{
    DrawingAhead::FinishAll();
    CDocument* pDocument = GetActiveDocument();
    // SaveModified can refuse the close; a frame without a document closes at once.
    return pDocument ? pDocument->SaveModified() : TRUE;
}
