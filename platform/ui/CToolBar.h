// A tool bar of buttons loaded from a tool-bar resource and its image strip, each sending its
// command id and taking its tool tip and status-bar prompt from the command's string.
#pragma once

#include <vector>

#include "AfxRes.h"
#include "CControlBar.h"
#include "CRect.h"
#include "ControlBarStyles.h"
#include "WindowStyles.h"

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // Creates the empty bar at the edge named by dwStyle's CBRS_ALIGN_* of the frame pParentWnd;
    // FALSE when pParentWnd is no frame window or the bar cannot be created.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Adds the items of tool-bar resource nIDResource with images cut from bitmap nIDResource;
    // FALSE when the bar has no window or either resource is missing or malformed.
    BOOL LoadToolBar(UINT nIDResource);

    // Items left to right: command ids, 0 for separators.
    int GetCount() const { return static_cast<int>(m_items.size()); }
    UINT GetItemID(int nIndex) const;
    DWORD GetControlStyle() const { return m_dwCtrlStyle; }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    std::vector<UINT> m_items;
    DWORD m_dwCtrlStyle = 0;
};
