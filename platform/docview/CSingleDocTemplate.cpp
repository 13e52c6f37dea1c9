/*
 * Builds document, frame and view together on the first OpenDocumentFile and later loads new
 * contents into the same objects. The template owns document and frame through unique_ptr; the
 * view is reached through the frame. CloseAllDocuments takes them down and empties both pointers,
 * so the next OpenDocumentFile builds them anew.
 */
#include "CSingleDocTemplate.h"

#include "CCreateContext.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "Diagnostics.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {

// A new object of pClass when it is creatable and of kind pRequired, else nullptr.
template <class T>
std::unique_ptr<T> CreateOfKind(CRuntimeClass* pClass, const CRuntimeClass* pRequired)
{
    // The kind check makes the static_cast below valid.
    if (!pClass || !pClass->IsDerivedFrom(pRequired))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(pClass->CreateObject()));
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAllDocuments();
}

BOOL CSingleDocTemplate::CreateDocumentAndFrame()
{
    std::unique_ptr<CDocument> pDocument = CreateOfKind<CDocument>(m_pDocClass, RUNTIME_CLASS(CDocument));
    if (!pDocument) {
        TRACE0("Failed to create the document\n");
        return FALSE;
    }
    pDocument->SetDocTemplate(this);
    std::unique_ptr<CFrameWnd> pFrame = CreateOfKind<CFrameWnd>(m_pFrameClass, RUNTIME_CLASS(CFrameWnd));
    if (!pFrame) {
        TRACE0("Failed to create the frame\n");
        return FALSE;
    }
    CCreateContext context{m_pViewClass, pDocument.get()};
    if (!pFrame->LoadFrame(m_nIDResource, &context)) {
        TRACE0("Failed to create the frame window\n");
        // The view goes while the local document it was given still exists; on return the frame
        // goes before the document, being declared later.
        pFrame->DestroyView();
        return FALSE;
    }
    // The members are set only when everything was created, so a failure leaves the template
    // without a document.
    m_pDocument = std::move(pDocument);
    m_pFrame = std::move(pFrame);
    CWinApp* pApp = AfxGetApp();
    if (pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = m_pFrame.get();
    return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL)
{
    const bool bCreated = !m_pDocument;
    if (bCreated) {
        if (!CreateDocumentAndFrame())
            return nullptr;
    } else if (!m_pDocument->SaveModified()) {
        // The user cancelled or the save failed, so the open document stays.
        return nullptr;
    }

    BOOL bOk = FALSE;
    if (!lpszPathName) {
        SetDefaultTitle(m_pDocument.get());
        bOk = m_pDocument->OnNewDocument();
    } else {
        bOk = m_pDocument->OnOpenDocument(lpszPathName);
        if (bOk) {
            // The name changes only after a successful open, so a failed one keeps the old path
            // and title.
            m_pDocument->SetPathName(lpszPathName);
            AddToRecentFileList(m_pDocument.get());
        }
    }
    if (!bOk) {
        // A document that failed its very first New or Open takes its windows with it.
        if (bCreated)
            CloseAllDocuments();
        return nullptr;
    }
    if (bCreated) {
        if (CView* pView = m_pFrame->GetActiveView())
            pView->OnInitialUpdate();
    }
    m_pFrame->OnUpdateFrameTitle(TRUE);
    return m_pDocument.get();
}

void CSingleDocTemplate::CloseAllDocuments()
{
    CWinApp* pApp = AfxGetApp();
    // The view goes first, then the frame, then the document they use; the null checks let a
    // second call, as from the destructor, do nothing.
    if (m_pFrame) {
        m_pFrame->DestroyView();
        if (pApp && pApp->m_pMainWnd == m_pFrame.get())
            pApp->m_pMainWnd = nullptr;
        m_pFrame.reset();
    }
    m_pDocument.reset();
}
