// A small program on the framework, on the tests' own resources: an application, a document that
// handles the menu bar's Go command, a view that draws a two-colour page, and a frame that builds its bars as the main
// frame does.
#pragma once

#include <functional>
#include <memory>

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CView.h"
#include "CWinApp.h"

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("SinelogUiTest") {}
};

class CTestDoc : public CDocument {
public:
    CTestDoc() = default;
    int m_nGoCalls = 0;
    // Runs inside the test command, where a program would show its dialog.
    std::function<void()> m_onGo;
    afx_msg void OnGo()
    {
        ++m_nGoCalls;
        if (m_onGo)
            m_onGo();
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// Red over the whole 800 x 600 logical space, black in its lower-right quarter, unless a test
// gives a drawing of its own.
class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC* pDC) override;
    std::function<void(CDC*)> m_draw;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(pInfo); }
    int m_nBeginCalls = 0;
    int m_nEndCalls = 0;
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBeginCalls; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEndCalls; }

protected:
    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
public:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

protected:
    DECLARE_MESSAGE_MAP()
};

// A frame with its view and document, shown at a fixed size and made the main window.
struct TestProgram {
    TestProgram();
    ~TestProgram();
    std::unique_ptr<CTestDoc> doc;
    std::unique_ptr<CTestFrame> frame;
    BOOL created = FALSE;
    CTestView* View() const;
};
