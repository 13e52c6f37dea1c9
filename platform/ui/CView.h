// A view: a child window of the frame that draws its document through OnDraw, on a white
// background, whenever it is painted.
#pragma once

#include "CString.h"
#include "CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Draws the document for the screen, a printed page or a preview page.
    virtual void OnDraw(CDC* pDC) = 0;
    // TRUE when OnDraw uses nothing but this view, its document and GetClientRect, so that the
    // window's first picture may be drawn on another thread while the window is being shown. OnDraw
    // may change what the document keeps for drawing: no other code of the program runs until that
    // picture is finished (no command by any route, no closing, printing or destroying). The
    // default is FALSE.
    virtual BOOL CanDrawOnAnyThread() const;

    // Creates the native child window inside pParentFrame and attaches the view to pDoc.
    virtual BOOL Create(CFrameWnd* pParentFrame, CDocument* pDoc);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The document changed; the default repaints the whole client area.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnInitialUpdate();
    // The document's title changed; the view's frame shows it.
    void OnDocumentTitleChanged();

    // What a screen reader says of the view: a short name and a description of what it shows.
    // The framework asks whenever a reader does, and tells the reader of a change after each
    // update of the views. The defaults are empty, which leaves the view unnamed.
    virtual CString GetAccessibleName() const;
    virtual CString GetAccessibleDescription() const;

    // Commands go to the view first, then to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Runs the print dialog (or takes the default printer for direct printing); FALSE on cancel.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

protected:
    CView();

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;

    // The document had the view updated: a listening reader hears of a new name or description.
    void TellAccessibleChange();

    CFrameWnd* m_pFrame = nullptr;
};
