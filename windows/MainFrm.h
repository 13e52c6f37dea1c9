// The main frame: menu, the view in its client area, a dockable tool bar and a status bar.
#pragma once

#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"

class CDumpContext;

class CMainFrame : public CFrameWnd {
protected:
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    ~CMainFrame() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
