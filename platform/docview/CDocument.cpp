/*
 * Loads and saves a document through Serialize and keeps its path name, title, modified flag and
 * list of attached views. Loading runs a CArchive over a stream opened on the file; storing runs
 * one over a memory buffer, whose bytes go to AfxWriteFile only after Serialize has finished. Save
 * and Save As meet in DoSave, which finds a name, calls OnSaveDocument and then adopts the path. A
 * view and its document point at each other, so attaching, detaching and destruction update both
 * sides.
 */
#include "CDocument.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "AtomicFile.h"
#include "CArchive.h"
#include "CDocTemplate.h"
#include "CView.h"
#include "DocumentReadStream.h"
#include "DocumentWriteBuffer.h"
#include "FileDialog.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// An empty file holds nothing to lose, whoever wrote it.
bool HoldsContent(const CString& strPathName)
{
    // With an error code file_size does not throw; a missing file counts as holding nothing, so
    // Save may create it without asking.
    std::error_code error;
    const std::uintmax_t nSize = std::filesystem::file_size(strPathName.str(), error);
    return !error && nSize > 0;
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views are not owned and may outlive the document, so their back pointers are cleared
    // here.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so a flag that an override sets while emptying does not
    // survive.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == '\0') {
        AfxMessageBox("Cannot open a document without a file name.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (const FileResult read = ReadDocumentFile(lpszPathName); !read) {
        const std::string message = std::string("Cannot open \"") + lpszPathName + "\": " + read.Message() + ".";
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

FileResult CDocument::ReadDocumentFile(LPCTSTR lpszPathName)
{
    FileResult result = FileResult::Success();
    std::unique_ptr<DocumentReadStream> pStream = DocumentReadStream::Open(lpszPathName ? lpszPathName : "", result);
    if (!pStream)
        return result;
    // The old contents go only once the stream is open; from here on a failure leaves an empty
    // document, not the former one.
    DeleteContents();
    CArchive ar(*pStream, CArchive::load);
    Serialize(ar);
    // Tested before the refusal: a read cut short can also make Serialize refuse, and the read
    // error is then the real cause.
    if (ar.HasFailed())
        result = FileResult::Failure("a read error occurred", FileFailure::System);
    else if (!ar.GetRefusal().empty())
        result = FileResult::Failure(ar.GetRefusal(), FileFailure::Contents);
    else
        return result;
    DeleteContents();
    return result;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    DocumentWriteBuffer buffer;
    {
        CArchive ar(buffer, CArchive::store);
        Serialize(ar);
        if (ar.HasFailed()) {
            const std::string message =
                std::string("Cannot save \"") + lpszPathName + "\": the document could not be written.";
            AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    if (lpszPathName == nullptr || *lpszPathName == '\0') {
        AfxMessageBox("Cannot save a document without a file name.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const std::vector<std::uint8_t>& bytes = buffer.GetBytes();
    const FileResult written = AfxWriteFile(lpszPathName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!written) {
        const std::string message = std::string("Cannot save \"") + lpszPathName + "\": " + written.Message() + ".";
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// An override must cope with an already empty document, since a failed read calls this twice.
void CDocument::DeleteContents() {}

BOOL CDocument::IsOwnFile(CArchive&)
{
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const std::string message = std::string("Save changes to ") + static_cast<LPCTSTR>(m_strTitle) + "?";
    switch (AfxMessageBox(message.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A save that fails or whose file dialog is cancelled also gives FALSE, so the caller
        // stops and the changes are not lost.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* pView : m_views) {
        if (pView != pSender) {
            pView->OnUpdate(pSender, lHint, pHint);
            pView->TellAccessibleChange();
        }
    }
}

void CDocument::AddView(CView* pView)
{
    // Null and repeated views are ignored, which keeps each view in the list once and lets
    // RemoveView erase a single entry.
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    std::error_code error;
    std::filesystem::path path(lpszPathName ? lpszPathName : "");
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    // Purely textual: "sub/../a.txt" opened in /tmp becomes /tmp/a.txt with the title "a.txt", and
    // symbolic links are not resolved.
    absolute = absolute.lexically_normal();
    m_strPathName = CString(absolute.string());
    SetTitle(absolute.filename().string().c_str());
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = CString(lpszTitle ? lpszTitle : "");
    for (CView* pView : m_views)
        pView->OnDocumentTitleChanged();
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A copy, because DoFileSave passes the text of m_strPathName, which SetPathName replaces
    // below.
    std::string path = lpszPathName ? lpszPathName : "";
    if (path.empty()) {
        const std::string proposed = m_strPathName.IsEmpty() ? std::string(m_strTitle.view()) : m_strPathName.str();
        std::optional<std::string> chosen = AfxGetFileName(FileDialogKind::SaveAs, proposed);
        if (!chosen || chosen->empty())
            return FALSE;
        path = *chosen;
    }
    if (!OnSaveDocument(path.c_str()))
        return FALSE;
    if (bReplace) {
        // The path is set before the template is told, because the template takes the name for the
        // recent-file list from the document.
        SetPathName(path.c_str());
        if (m_pDocTemplate)
            m_pDocTemplate->OnDocumentSaved(this);
    }
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    const auto isOwnFile = [this] {
        FileResult opened = FileResult::Success();
        const std::unique_ptr<DocumentReadStream> pStream = DocumentReadStream::Open(m_strPathName.str(), opened);
        if (!pStream)
            return false;
        CArchive ar(*pStream, CArchive::load);
        return IsOwnFile(ar) && !ar.HasFailed();
    };
    // The file is opened for the check only when it has content; an unreadable one counts as
    // foreign and leads to the file dialog.
    if (m_strPathName.IsEmpty() || (HoldsContent(m_strPathName) && !isOwnFile()))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
