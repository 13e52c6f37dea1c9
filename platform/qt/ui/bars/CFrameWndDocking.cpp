// The frame's side of docking: the edges it offers and where a tool bar is docked.
#include "CFrameWnd.h"

#include <QMainWindow>
#include <QToolBar>

#include "CControlBar.h"
#include "ControlBarStyles.h"
#include "BarDocking.h"
#include "WidgetOf.h"

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    QMainWindow* mainWindow = AfxMainWindowOf(this);
    if (mainWindow == nullptr)
        return;
    SetFrameDockStyle(mainWindow, m_dwDockStyle);
    // Bars that were given their edges before the frame offered any take them up now.
    for (QToolBar* toolBar : mainWindow->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (auto* pBar = dynamic_cast<CControlBar*>(AfxWndOfWidget(toolBar)))
            ApplyBarDocking(pBar);
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    QMainWindow* mainWindow = AfxMainWindowOf(this);
    auto* toolBar = pBar != nullptr ? qobject_cast<QToolBar*>(AfxWidgetOf(pBar)) : nullptr;
    if (mainWindow == nullptr || toolBar == nullptr)
        return;
    Qt::ToolBarArea area = PreferredToolBarArea(pBar->GetBarStyle());
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: area = Qt::TopToolBarArea; break;
    case AFX_IDW_DOCKBAR_BOTTOM: area = Qt::BottomToolBarArea; break;
    case AFX_IDW_DOCKBAR_LEFT: area = Qt::LeftToolBarArea; break;
    case AFX_IDW_DOCKBAR_RIGHT: area = Qt::RightToolBarArea; break;
    default: break;
    }
    const bool visible = !toolBar->isHidden();
    mainWindow->addToolBar(area, toolBar);
    toolBar->setVisible(visible);
}
