// The template of a single-document program: one document, one main frame, one view, all
// created by run-time class on the first New or Open and reused afterwards.
#pragma once

#include <memory>

#include "CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetDocument() const override { return m_pDocument.get(); }
    CFrameWnd* GetFrame() const override { return m_pFrame.get(); }
    void CloseAllDocuments() override;

private:
    BOOL CreateDocumentAndFrame();

    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
};
