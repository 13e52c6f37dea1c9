// The status bar: a message pane (ID_SEPARATOR) that shows the highlighted command's prompt,
// else the idle text, and indicator panes that show their string while their key lock is on.
#pragma once

#include <memory>
#include <vector>

#include "AfxRes.h"
#include "CControlBar.h"
#include "ControlBarStyles.h"
#include "WindowStyles.h"

class CString;
struct CStatusBarState;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // Creates the bar at the bottom edge of the frame pParentWnd; FALSE when pParentWnd is no
    // frame window or the bar cannot be created.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id, left to right, an indicator showing the string with its id; FALSE when
    // the bar has no window or an indicator id has no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_indicators.size()); }
    UINT GetItemID(int nIndex) const;
    // What the pane shows now; an indicator whose lock is off shows nothing.
    CString GetPaneText(int nIndex) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    std::vector<UINT> m_indicators;
    std::unique_ptr<CStatusBarState> m_pBarState;
};
