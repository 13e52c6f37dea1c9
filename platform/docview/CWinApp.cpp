/*
 * Holds the running application: its document templates, command line, settings path and
 * recent-file list. Startup passes from SetCommandLine through ParseCommandLine to
 * ProcessShellCommand, which opens, creates or prints a document and says whether the program
 * should go on running. Opening goes through the first registered template, and a file that cannot
 * be opened leaves the recent-file list. Changes to that list pass through UpdateRecentFileList,
 * which works on the settings file when LoadRecentFileList found it usable and otherwise on memory
 * alone.
 */
#include "CWinApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "AfxReportError.h"
#include "AfxRes.h"
#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CWnd.h"
#include "DocumentReadStream.h"
#include "FileDialog.h"
#include "MessageMap.h"
#include "ResourceLookup.h"
#include "PrintSetup.h"
#include "PrintableText.h"
#include "RecentFileStore.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Returns a reference, so the constructor and destructor can set the pointer that AfxGetApp reads.
CWinApp*& CurrentApp()
{
    static CWinApp* pApp = nullptr;
    return pApp;
}

}  // namespace

std::string AfxGetConfigHome()
{
    // An unset, empty or relative XDG_CONFIG_HOME means ~/.config; a home that is not an
    // absolute path would put the settings wherever the program happens to run.
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    if (pszConfig && pszConfig[0] == '/')
        return pszConfig;
    const char* pszHome = std::getenv("HOME");
    if (!pszHome || pszHome[0] != '/')
        return {};
    return std::string(pszHome) + "/.config";
}

namespace {

// Keeps the first of each path, in order, and at most nMax of them.
void UniqueRecentFiles(std::vector<std::string>& rFiles, std::size_t nMax)
{
    // The first occurrence wins, so a path inserted at the front displaces its older entry: b, a,
    // b with room for two becomes b, a.
    std::vector<std::string> unique;
    for (std::string& file : rFiles) {
        if (unique.size() < nMax && std::find(unique.begin(), unique.end(), file) == unique.end())
            unique.push_back(std::move(file));
    }
    rFiles = std::move(unique);
}

// Adding and removing both use this form, so a relative name matches its stored entry; if the
// current folder cannot be found, the path is only normalized as given.
std::string AbsolutePath(LPCTSTR lpszPathName)
{
    std::error_code error;
    const std::filesystem::path path(lpszPathName ? lpszPathName : "");
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

}  // namespace

CWinApp* AfxGetApp()
{
    return CurrentApp();
}

void AfxEnableControlContainer(void*) {}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    else if (const std::optional<std::string_view> name = AfxFindString(AFX_IDS_APP_TITLE))
        m_strAppName = CString(*name);
    // Until AfxWinMain hands over the command line, the C runtime's copy of argv[0] names the program.
    m_strExeName = program_invocation_short_name;
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // The templates are destroyed while AfxGetApp still returns this object, so code run by their
    // destructors can reach it.
    m_templates.clear();
    // An application constructed later may have taken the place; its pointer must stay.
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    for (const std::unique_ptr<CDocTemplate>& pTemplate : m_templates)
        pTemplate->CloseAllDocuments();
    // CloseAllDocuments has destroyed the frames, so the main window pointer must not be used any
    // more.
    m_pMainWnd = nullptr;
    return 0;
}

BOOL CWinApp::Enable3dControls()
{
    return TRUE;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
}

// With HOME=/home/u, registry key K and application name A the result is /home/u/.config/K/A.ini;
// without a key the K folder drops out. An empty result means there is nowhere to keep settings.
std::string CWinApp::GetProfilePath() const
{
    std::string path = AfxGetConfigHome();
    if (m_strAppName.IsEmpty() || path.empty())
        return {};
    if (!m_strRegistryKey.IsEmpty())
        path += "/" + m_strRegistryKey.str();
    return path + "/" + m_strAppName.str() + ".ini";
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Each listed file needs a command ID of its own in the ID_FILE_MRU range, so the list is
    // never longer than that range.
    m_nMaxMRU = std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1);
    LoadRecentFileList();
}

void CWinApp::LoadRecentFileList()
{
    m_recentFiles.clear();
    // Stays FALSE on each early return below, which keeps later changes to the list in memory and
    // away from the file.
    m_bProfileUsable = FALSE;
    if (m_nMaxMRU == 0 || m_strAppName.IsEmpty())
        return;
    const std::string path = GetProfilePath();
    if (path.empty()) {
        AfxReportError("no home or configuration folder is set (HOME, XDG_CONFIG_HOME); "
                       "the recent-file list is not kept");
        return;
    }
    std::vector<std::string> files;
    bool bCut = false;
    if (const FileResult read = recent_files::Read(path, m_nMaxMRU, files, bCut); !read) {
        // Whatever is there stays untouched: the list lives only for this run.
        AfxReportError("cannot use the settings file \"" + path + "\": " + read.Message() +
                       "; the recent-file list is not kept");
        return;
    }
    if (bCut) {
        // Saving would replace the file by the part that was read.
        AfxReportError("the settings file \"" + path + "\" is larger than " + recent_files::SettingsBoundText() +
                       "; the rest is ignored and the recent-file list is not saved");
    }
    m_bProfileUsable = bCut ? FALSE : TRUE;
    // The file may hold repeated entries, so the list is trimmed before it is shown or matched to
    // command IDs.
    UniqueRecentFiles(files, m_nMaxMRU);
    m_recentFiles = std::move(files);
}

void CWinApp::UpdateRecentFileList(const std::function<void(std::vector<std::string>&)>& change)
{
    // Applied to what the settings file holds now, so that an entry another instance of the
    // program saved since is kept.
    const UINT nMax = m_nMaxMRU;
    // The trimming belongs to the change, so whichever list it is applied to ends up without
    // duplicates and within the limit.
    const auto changeAndTrim = [&change, nMax](std::vector<std::string>& rFiles) {
        change(rFiles);
        UniqueRecentFiles(rFiles, nMax);
    };
    const std::string path = m_bProfileUsable ? GetProfilePath() : std::string();
    if (path.empty()) {
        changeAndTrim(m_recentFiles);
        return;
    }
    if (const FileResult written = recent_files::Update(path, m_nMaxMRU, changeAndTrim, m_recentFiles); !written) {
        AfxReportError("cannot save the recent-file list in \"" + path + "\": " + written.Message());
        // The file could not be updated, but the list of this run still gets the change.
        changeAndTrim(m_recentFiles);
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    const std::string path = AbsolutePath(lpszPathName);
    UpdateRecentFileList([&path](std::vector<std::string>& rFiles) { rFiles.insert(rFiles.begin(), path); });
}

void CWinApp::RemoveFromRecentFileList(LPCTSTR lpszPathName)
{
    if (m_nMaxMRU == 0 || !lpszPathName)
        return;
    const std::string path = AbsolutePath(lpszPathName);
    UpdateRecentFileList([&path](std::vector<std::string>& rFiles) { std::erase(rFiles, path); });
}

// Takes ownership of pTemplate, which must come from new and must not be deleted by the caller.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate() const
{
    // Only the first template added serves New and Open; the others take part in the modified
    // checks and in closing.
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::SetCommandLine(int argc, char* argv[])
{
    // Only the last path component is kept: "/usr/bin/prog" gives "prog". With no usable argv[0]
    // the name set by the constructor stays.
    if (argc > 0 && argv && argv[0] && *argv[0])
        m_strExeName = CString(std::filesystem::path(argv[0]).filename().string());
    m_args.clear();
    for (int i = 1; i < argc && argv; ++i)
        m_args.emplace_back(argv[i] ? argv[i] : "");
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
        // A lone "-" is a plain argument, "-p" arrives as the switch "p", and "--" as the switch
        // "-".
        const BOOL bFlag = arg.size() > 1 && arg[0] == '-' ? TRUE : FALSE;
        const BOOL bLast = i + 1 == m_args.size() ? TRUE : FALSE;
        rCmdInfo.ParseParam(bFlag ? arg.c_str() + 1 : arg.c_str(), bFlag, bLast);
    }
}

void CWinApp::SetStartupHints(LPCTSTR lpszUsageHint, LPCTSTR lpszNoDisplayHint)
{
    m_strUsageHint = lpszUsageHint ? lpszUsageHint : "";
    m_strNoDisplayHint = lpszNoDisplayHint ? lpszNoDisplayHint : "";
}

// TRUE lets the program go on to run; FALSE ends it, either after a failure or because a print job
// is done.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::CommandLineError:
        AfxReportError(m_strUsageHint.IsEmpty() ? rCmdInfo.GetError().str()
                                                : rCmdInfo.GetError().str() + "; " + m_strUsageHint.str());
        SetStartupExitCode(2);
        return FALSE;
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // Success is judged by whether a main window exists, since OnFileNew returns nothing.
        return m_pMainWnd ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) ? TRUE : FALSE;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Lets the print handler see the command line's print request while it runs; cleared
        // afterwards because rCmdInfo belongs to the caller.
        m_pCmdInfo = &rCmdInfo;
        const BOOL bOpened = OpenDocumentFile(rCmdInfo.m_strFileName) ? TRUE : FALSE;
        if (bOpened && m_pMainWnd) {
            // Set first, so a print handler that fails can set a failure status of its own.
            SetStartupExitCode(0);
            // A zero result is taken to mean that nothing handled the print command.
            if (!m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT)) {
                AfxReportError("printing is not available");
                SetStartupExitCode(1);
            }
        }
        m_pCmdInfo = nullptr;
        // Printing from the command line ends the program once the job is done.
        return FALSE;
    }
    default:
        return TRUE;
    }
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CDocTemplate* pTemplate = GetDocTemplate();
    if (!pTemplate)
        return nullptr;
    // Null becomes an empty name here, which the template does not take as a request for a new
    // document; OnFileNew therefore passes null to the template directly.
    const std::string path = lpszFileName ? lpszFileName : "";
    CDocument* pDocument = pTemplate->OpenDocumentFile(path.c_str());
    // A listed file goes from the list only when the file itself is the trouble, not when
    // the user cancelled saving the current document.
    FileResult opened = FileResult::Success();
    // The file is opened a second time just to learn whether it can be read. A file that opens but
    // whose contents were refused stays in the list.
    if (!pDocument && !DocumentReadStream::Open(path, opened))
        RemoveFromRecentFileList(path.c_str());
    return pDocument;
}

BOOL CWinApp::IsAnyDocumentModified() const
{
    return std::any_of(m_templates.begin(), m_templates.end(), [](const std::unique_ptr<CDocTemplate>& pTemplate) {
        const CDocument* pDocument = pTemplate->GetDocument();
        // A template that has not created its document yet counts as unmodified.
        return pDocument && pDocument->IsModified();
    });
}

BOOL CWinApp::SaveAllModified()
{
    for (const std::unique_ptr<CDocTemplate>& pTemplate : m_templates) {
        CDocument* pDocument = pTemplate->GetDocument();
        // Stops at the first document whose save is cancelled or fails; documents handled before
        // it may already have been saved.
        if (pDocument && !pDocument->SaveModified())
            return FALSE;
    }
    return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Recent files have no message map entries: with three files listed, ID_FILE_MRU_FIRST to
    // ID_FILE_MRU_FIRST + 2 are handled here and higher IDs are left to others.
    if (nID < ID_FILE_MRU_FIRST || nID >= ID_FILE_MRU_FIRST + m_recentFiles.size())
        return FALSE;
    // A query only learns who would handle the command; it must not open the file.
    if (pHandlerInfo) {
        static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo)->pTarget = this;
        return TRUE;
    }
    if (nCode == CN_COMMAND) {
        // A copy, because a failed open removes the entry from the list.
        const std::string path = m_recentFiles[nID - ID_FILE_MRU_FIRST];
        OpenDocumentFile(path.c_str());
    }
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetDocTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    const std::optional<std::string> path = AfxGetFileName(FileDialogKind::Open, {});
    // No path, or an empty one, means nothing was chosen, and the current document stays as it is.
    if (path && !path->empty())
        OpenDocumentFile(path->c_str());
}

void CWinApp::OnFilePrintSetup()
{
    AfxPrintSetupDialog();
}

void CWinApp::OnAppExit()
{
    // Exit goes through the main window's WM_CLOSE handling, the same message that closing the
    // window sends.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
