// A bar along an edge of its frame, whose child-window id is what View › Toolbar and
// View › Status Bar match against their commands.
#pragma once

#include "CWnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    // Lets the bar be dragged off to float and docked at the edges in dwDockStyle (CBRS_ALIGN_*);
    // 0 keeps it where it is.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    BOOL IsVisible() const { return IsWindowVisible(); }
    // TRUE while the bar floats in a window of its own.
    BOOL IsFloating() const;
    // The frame the bar was created in, or nullptr before Create.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    // Brings the bar's items up to date from pTarget's command state.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    void OnIdleUpdateCmdUI() override;

protected:
    CControlBar();
    // Takes the frame that holds the bar and the bar's style; FALSE when pParentWnd is no frame.
    BOOL SetUpBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

private:
    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};
