/*
 * Ties a control bar to its frame: SetUpBar records the frame, without which idle updates do
 * nothing, and docking calls go to the QToolBar behind the bar.
 */
#include "CControlBar.h"

#include <QMainWindow>
#include <QToolBar>

#include "CFrameWnd.h"
#include "ControlBarStyles.h"
#include "BarDocking.h"
#include "FloatingBarFrame.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() = default;

BOOL CControlBar::SetUpBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // A null or non-frame parent casts to null and is refused before anything is stored;
    // CStatusBar::Create relies on the main window existing afterwards.
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (pFrame == nullptr || native::MainWindowOf(pFrame) == nullptr)
        return FALSE;
    m_pDockSite = pFrame;
    m_dwStyle = dwStyle;
    SetDlgCtrlID(nID);
    return TRUE;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    ApplyBarDocking(qobject_cast<QToolBar*>(native::WidgetOf(this)), m_dwDockStyle);
}

BOOL CControlBar::IsFloating() const
{
    // The cast gives null for a bar with another widget, as CStatusBar has.
    return bars::IsToolBarFloating(qobject_cast<QToolBar*>(native::WidgetOf(this))) ? TRUE : FALSE;
}

void CControlBar::OnIdleUpdateCmdUI()
{
    // Hidden bars show nothing, so they are brought up to date when they are shown again.
    if (m_pDockSite != nullptr && IsWindowVisible())
        OnUpdateCmdUI(m_pDockSite, TRUE);
}
