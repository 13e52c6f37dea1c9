// The view: maps an 800 x 600 logical space onto its client area and has the document's waveform draw into it.
#pragma once

#include "CView.h"

class CDC;
class CDumpContext;
class CPrintInfo;
class CSinelogDoc;

class CSinelogView : public CView {
protected:
    CSinelogView();
    DECLARE_DYNCREATE(CSinelogView)

public:
    CSinelogDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override;
    BOOL CanDrawOnAnyThread() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CString GetAccessibleName() const override;
    CString GetAccessibleDescription() const override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

public:
    ~CSinelogView() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    DECLARE_MESSAGE_MAP()
};
