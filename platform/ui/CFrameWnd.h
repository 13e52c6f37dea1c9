// A main frame window: menu, accelerators, icon and title from a resource set, the view in
// its client area, and the command route view → document → frame → application.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "CWnd.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CView;
struct CCreateContext;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu, accelerators, icon and title of nIDResource, then sends
    // WM_CREATE, which builds the view from pContext; FALSE, with the partly built window
    // destroyed, when PreCreateWindow refuses or OnCreate returns -1.
    virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Dispatches nID along the route; FALSE when nobody handles it (nothing happens then).
    BOOL RouteCommand(UINT nID);
    // Enables pCmdUI when someone on the route handles its command, disables it otherwise;
    // View › Toolbar / Status Bar also get a check mark that follows the bar's visibility.
    void UpdateCmdUI(CCmdUI* pCmdUI);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;
    // The child window (a control bar) whose id is nID, or nullptr.
    CWnd* GetControlBar(UINT nID) const;
    void ShowControlBar(CWnd* pBar, BOOL bShow);

    // Sets the window title to "document title - frame title".
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const CString& GetFrameTitle() const { return m_strTitle; }

    // Docking belongs to the control bars' side of the framework.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);

    // Rebuilds the recent-file entries of the File menu from the application's list.
    void UpdateRecentFileMenu();
    // Brings the recent-file entries, every menu-bar command item and every bar up to date
    // (called when idle).
    void OnIdleUpdateCmdUI() override;

    // Destroys the view; the frame stays.
    void DestroyView();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnViewToolbar();
    afx_msg void OnViewStatusBar();

protected:
    // Creates the view of pContext in the client area; FALSE when it cannot be created.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    BOOL OnCloseRequest() override;

    DECLARE_MESSAGE_MAP()

private:
    void ToggleBar(UINT nID);

    std::unique_ptr<CView> m_pView;
    CString m_strTitle;
    DWORD m_dwDockStyle = 0;
    // The recent-file list as the File menu shows it.
    std::vector<std::string> m_recentFilesShown;
};
