/*
 * Sets the program up on the application framework. The message map of the global application
 * object sends menu commands to the framework's own handlers or to the About box here.
 * InitInstance registers the document template first, so that the command line can open or create
 * a document through it, and shows the main window last.
 */
#include "Sinelog.h"

#include "SinelogDoc.h"
#include "AfxRes.h"
#include "CCommandLineInfo.h"
#include "CDialog.h"
#include "CSingleDocTemplate.h"
#include "resource.h"
#include "MainFrm.h"
#include "SinelogView.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CSinelogApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CSinelogApp::CSinelogApp() : CWinApp(nullptr)
{
    SetAppID(SINELOG_APP_ID);
}

CSinelogApp::~CSinelogApp() = default;

// Constructed during static initialization, so AfxGetApp has an object to return before AfxWinMain
// runs.
CSinelogApp theApp;

BOOL CSinelogApp::InitInstance()
{
    AfxEnableControlContainer(nullptr);
    Enable3dControls();

    SetRegistryKey("Local AppWizard-Generated Applications");
    // Reads the list of up to four recent files from the settings that SetRegistryKey selects, so
    // it has to follow that call.
    LoadStdProfileSettings(4);

    // The application owns the template from here on.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSinelogDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CSinelogView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A failed command ends start-up here, before m_pMainWnd is used.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CSinelogApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
