/*
 * Reads the template's fields from one resource string and passes saved documents' paths on to the
 * application's recent-file list. Without an application object the list is simply left alone.
 */
#include "CDocTemplate.h"

#include <string_view>

#include "CDocument.h"
#include "CString.h"
#include "CWinApp.h"
#include "ResourceLookup.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass)
{}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::OnDocumentSaved(CDocument* pDocument)
{
    AddToRecentFileList(pDocument);
}

void CDocTemplate::AddToRecentFileList(const CDocument* pDocument) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pDocument)
        pApp->AddToRecentFileList(pDocument->GetPathName());
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    const std::optional<std::string_view> text = AfxFindString(m_nIDResource);
    if (!text)
        return FALSE;
    std::string_view rest = *text;
    // Each round drops one field and its line feed: with "Main\nNote\nText" and docName, which is
    // 1, one round leaves "Note\nText", cut to "Note" below. Too few fields give FALSE with
    // rString empty.
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const std::size_t nBreak = rest.find('\n');
        if (nBreak == std::string_view::npos)
            return FALSE;
        rest.remove_prefix(nBreak + 1);
    }
    rString = CString(rest.substr(0, rest.find('\n')));
    return rString.IsEmpty() ? FALSE : TRUE;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) const
{
    CString strTitle;
    // An empty name field counts as missing, so it gives "Untitled" too.
    if (!GetDocString(strTitle, docName))
        strTitle = "Untitled";
    pDocument->SetTitle(strTitle);
}
