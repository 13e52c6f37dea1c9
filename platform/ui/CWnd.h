// A window whose native side lives in the framework's Qt layer (CWndState), goes with it, and
// is missing harmlessly: a CWnd without one answers every call.
#pragma once

#include <memory>

#include "CCmdTarget.h"
#include "CreateStruct.h"
#include "Geometry.h"

class CString;
struct CWndState;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // Returns TRUE when the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    // Paints any pending part of the window now.
    void UpdateWindow();
    // (0, 0)-(width, height) of the client area in pixels; empty without a window.
    void GetClientRect(LPRECT lpRect) const;
    // The whole client area is painted again at the next paint.
    void Invalidate(BOOL bErase = TRUE);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    // Destroys the native window; TRUE when there was one.
    BOOL DestroyWindow();
    // An opaque handle of the native window, or nullptr when it has none.
    void* GetSafeHwnd() const;

    // WM_CLOSE closes the window as its close box does; WM_COMMAND runs command wParam.
    LPARAM SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Child-window id: a dialog control's id or a control bar's id.
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called when the program is idle, so bars can bring their items up to date.
    virtual void OnIdleUpdateCmdUI();

    // The framework's native side of this window.
    CWndState& GetWndState() const { return *m_pState; }

protected:
    // Runs the first WM_CREATE handler of the message maps; 0 when there is none.
    int SendCreateMessage(LPCREATESTRUCT lpCreateStruct);
    // The close box or WM_CLOSE; the default destroys nothing and lets the window close.
    virtual BOOL OnCloseRequest();

private:
    friend struct CWndState;

    std::unique_ptr<CWndState> m_pState;
    UINT m_nID = 0;
};
