// A document template: binds a resource set to the classes of document, frame and view.
#pragma once

#include "CCmdTarget.h"

class CDocument;
class CFrameWnd;
class CString;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the template's string, counted from 0, separated by line feeds.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;

    // TRUE when the field exists and is not empty.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // Opens lpszPathName, or starts a new document when it is null; the document on success,
    // nullptr on failure (already reported to the user).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* GetDocument() const = 0;
    virtual CFrameWnd* GetFrame() const = 0;
    // Destroys view, frame and document, in that order.
    virtual void CloseAllDocuments() = 0;
    // pDocument was just saved under its path name, which goes to the top of the recent-file list.
    virtual void OnDocumentSaved(CDocument* pDocument);

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    // The default title of a new document: field 2, else "Untitled".
    void SetDefaultTitle(CDocument* pDocument) const;
    // Puts pDocument's path name at the top of the application's recent-file list.
    void AddToRecentFileList(const CDocument* pDocument) const;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
};
