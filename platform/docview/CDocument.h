// A document: its file name and title, the modified flag and the views that show it, read
// and written through Serialize without ever leaving a half-written file.
#pragma once

#include <string>
#include <vector>

#include "CCmdTarget.h"
#include "CString.h"
#include "FileResult.h"

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    // Starts a new, unnamed document; FALSE cancels File New.
    virtual BOOL OnNewDocument();
    // Reads lpszPathName through Serialize, or reports in one message naming the path why it
    // cannot (not a readable regular file, a read error, contents Serialize refused) and gives FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Empties the document and reads lpszPathName through Serialize, showing nothing: success,
    // or the failure with the reason alone (naming not the path); a path that is not a readable
    // regular file is refused before the document is touched.
    FileResult ReadDocumentFile(LPCTSTR lpszPathName);
    // Writes through Serialize to a temporary file beside lpszPathName and renames it over the
    // target when complete; a failure is reported and leaves the target as it was.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void DeleteContents();
    // Asks whether to save a modified document; FALSE when the user cancels.
    virtual BOOL SaveModified();

    // Every view except pSender gets OnUpdate (which repaints it).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }

    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsModified() const { return m_bModified; }

    const CString& GetPathName() const { return m_strPathName; }
    // Makes the path absolute and takes its file name as the title. The recent-file list is the
    // template's to keep, after an open or a save; bAddToMRU stays for callers of the classic form.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    // Saves under lpszPathName, or asks for a name when it is null; FALSE when cancelled or failed.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Save: asks for a name when the document has none, or when its file has content that
    // IsOwnFile does not claim (or that cannot be read to ask it).
    BOOL DoFileSave();

    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    CDocument();

    // Reads as much of the document's existing non-empty file through ar as it needs and says
    // whether Save may replace it unasked, being a file this kind of document writes. The default
    // claims every file, so Save replaces the file the document came from, as a classic one does.
    virtual BOOL IsOwnFile(CArchive& ar);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
    CDocTemplate* m_pDocTemplate = nullptr;
};
