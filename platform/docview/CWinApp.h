// The application, the one object of its kind, created before start-up and owning the
// document templates, the per-user settings and the recent-file list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCmdTarget.h"
#include "CString.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Registers this object as the application, named by string 57344 unless given a name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // Runs the event loop until the main window closes; returns the exit code.
    virtual int Run();
    // Destroys view, frame and document; returns the exit code.
    virtual int ExitInstance();

    BOOL Enable3dControls();
    // Settings then live in "<XDG config>/<key>/<application name>.ini", or nowhere when
    // neither XDG_CONFIG_HOME nor HOME is an absolute path.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Enables and loads the recent-file list of at most nMaxMRU entries. A settings file that
    // cannot be used safely (a pipe, a device, a link to one) is reported in one line and then
    // neither read nor written: the list lives only for this run.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // The application owns pTemplate from now on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetDocTemplate() const;
    // Reads the command line given to AfxWinMain; an error is reported by ProcessShellCommand.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New, Open or Print as asked; FALSE ends start-up (with the exit code it has set).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Whether any template's document holds changes that are not saved.
    BOOL IsAnyDocumentModified() const;
    // Asks about each modified document in turn whether to save it (CDocument::SaveModified);
    // FALSE as soon as the user cancels or a save fails.
    virtual BOOL SaveAllModified();

    // Most recent first; saved at once so a crash loses nothing, into the list the settings file
    // holds by then, which another instance of the program may have added to. The main frame
    // shows the change in its File menu when it is next idle.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    void RemoveFromRecentFileList(LPCTSTR lpszPathName);
    const std::vector<std::string>& GetRecentFileList() const { return m_recentFiles; }
    // The full path of the settings file, or empty without an application name or a home.
    std::string GetProfilePath() const;

    const CString& GetAppName() const { return m_strAppName; }
    // The name the program was started by (argv[0] without its folder), which prefixes the
    // framework's reports on standard error.
    const CString& GetExeName() const { return m_strExeName; }
    // Keeps the arguments after argv[0] for ParseCommandLine, and argv[0] as the executable name.
    void SetCommandLine(int argc, char* argv[]);
    // Words the program adds to start-up's one-line errors: lpszUsageHint after a command line
    // that cannot be carried out (where the usage is told), lpszNoDisplayHint after a display
    // that cannot be opened (what works without one). Neither is added while empty.
    void SetStartupHints(LPCTSTR lpszUsageHint, LPCTSTR lpszNoDisplayHint);
    const CString& GetUsageHint() const { return m_strUsageHint; }
    const CString& GetNoDisplayHint() const { return m_strNoDisplayHint; }
    // The id the desktop knows the program by, its desktop entry's name without ".desktop"
    // (a reverse-DNS name); the window system is told it so that shells match the running
    // window to its entry's name and icon. Empty leaves the window system's default.
    void SetAppID(LPCTSTR lpszAppID) { m_strAppID = lpszAppID ? lpszAppID : ""; }
    const CString& GetAppID() const { return m_strAppID; }
    // The exit code when InitInstance returns FALSE: 1 unless start-up set another (0 after
    // printing from the command line; a print handler that fails sets 1 again).
    int GetStartupExitCode() const { return m_nStartupExitCode; }
    void SetStartupExitCode(int nCode) { m_nStartupExitCode = nCode; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();

    CWnd* m_pMainWnd = nullptr;
    // The command line being processed, for direct printing to a named printer.
    CCommandLineInfo* m_pCmdInfo = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void LoadRecentFileList();
    // Applies change to the list, saving the result when the settings file may be written.
    void UpdateRecentFileList(const std::function<void(std::vector<std::string>&)>& change);

    CString m_strAppName;
    CString m_strExeName;
    CString m_strUsageHint;
    CString m_strNoDisplayHint;
    CString m_strAppID;
    CString m_strRegistryKey;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<std::string> m_args;
    std::vector<std::string> m_recentFiles;
    UINT m_nMaxMRU = 0;
    // Whether the settings file may be written: it was read, or found absent, at loading.
    BOOL m_bProfileUsable = FALSE;
    int m_nStartupExitCode = 1;
};

// The one application object, or nullptr when none exists.
CWinApp* AfxGetApp();
// The user's configuration folder the settings go under: XDG_CONFIG_HOME, else ~/.config; empty
// when neither is an absolute path.
std::string AfxGetConfigHome();
// ActiveX control hosting does not exist on this platform; classic start-up code calls it, so it does nothing.
void AfxEnableControlContainer(void* pManager = nullptr);
