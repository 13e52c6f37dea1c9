/*
 * Supplies a document, view, frame and application whose command handlers write to one shared log,
 * so that a test can read which level handled a command. The static counters and switches belong
 * to the whole process, so a test that sets a switch has to put it back. The recorder objects
 * replace the framework's message box and file dialog with hooks for as long as they live.
 * StartNewDocument brings up the same template as InitInstance, but without a command line.
 */
#include "CoreFixtures.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AfxRes.h"
#include "CArchive.h"
#include "CCommandLineInfo.h"
#include "CSingleDocTemplate.h"
#include "TestResources.h"
#include "WindowStyles.h"

std::vector<std::string>& HandledLog()
{
    // Built on the first call and kept until the process ends. Entries add up across tests unless
    // the caller clears the log.
    static std::vector<std::string> log;
    return log;
}

namespace {

void Log(const char* pszLevel, UINT nID)
{
    // The command is logged by number: Log("doc", ID_T_DOC) adds "doc:40002".
    HandledLog().push_back(std::string(pszLevel) + ":" + std::to_string(nID));
}

}  // namespace

std::string ReportPrefix()
{
    // glibc keeps here the part of argv[0] after the last slash, so a program started as
    // ./build/tests gives "tests: ".
    return std::string(program_invocation_short_name) + ": ";
}

bool CTestDoc::s_bFailWrite = false;
bool CTestDoc::s_bDefaultClaim = false;
std::string CTestDoc::s_strContent;
std::string CTestDoc::s_strRefusal;
int CTestDoc::s_nNewDocument = 0;
int CTestDoc::s_nLive = 0;
int CTestView::s_nLive = 0;
std::string CTestView::s_strPrinter;
int CTestFrame::s_nCreates = 0;
int CTestFrame::s_nLive = 0;

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_T_DOC, OnDoc)
    ON_COMMAND(testres::ID_TEST_GO, OnGo)
    ON_COMMAND(ID_T_VIEW_DOC, OnViewDoc)
    ON_COMMAND(ID_T_DOC_FRAME, OnDocFrame)
    ON_COMMAND(ID_T_ALL, OnAll)
END_MESSAGE_MAP()

CTestDoc::CTestDoc()
{
    ++s_nLive;
}
CTestDoc::~CTestDoc()
{
    --s_nLive;
}

BOOL CTestDoc::OnNewDocument()
{
    // Counted before the base class runs, so a call that the base class fails is counted too.
    ++s_nNewDocument;
    return CDocument::OnNewDocument();
}

void CTestDoc::Serialize(CArchive& ar)
{
    // The null source with a length of 1 provokes the failing write. With neither the switch nor
    // any content set, nothing is written and the saved file has 0 bytes.
    if (ar.IsStoring() && s_bFailWrite)
        ar.Write(nullptr, 1);
    else if (ar.IsStoring() && !s_strContent.empty())
        ar.Write(s_strContent.data(), static_cast<UINT>(s_strContent.size()));
    if (ar.IsLoading() && !s_strRefusal.empty())
        ar.Refuse(s_strRefusal);
}

BOOL CTestDoc::IsOwnFile(CArchive& ar)
{
    // Answering FALSE makes a save over an opened file with content ask for a name; with the
    // framework's answer the file is replaced without a question.
    return s_bDefaultClaim ? CDocument::IsOwnFile(ar) : FALSE;
}

void CTestDoc::OnDoc()
{
    Log("doc", ID_T_DOC);
}
void CTestDoc::OnGo()
{
    Log("doc", testres::ID_TEST_GO);
}
void CTestDoc::OnViewDoc()
{
    Log("doc", ID_T_VIEW_DOC);
}
void CTestDoc::OnDocFrame()
{
    Log("doc", ID_T_DOC_FRAME);
}
void CTestDoc::OnAll()
{
    Log("doc", ID_T_ALL);
}

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_T_VIEW, OnView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
    ON_COMMAND(ID_T_VIEW_DOC, OnViewDoc)
    ON_COMMAND(ID_T_ALL, OnAll)
END_MESSAGE_MAP()

CTestView::CTestView()
{
    ++s_nLive;
}
CTestView::~CTestView()
{
    --s_nLive;
}

void CTestView::OnDraw(CDC*)
{
    // Nothing is painted here, so a picture of the view shows just its background.
    ++m_nDraws;
}

void CTestView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    ++m_nUpdates;
    CView::OnUpdate(pSender, lHint, pHint);
}

void CTestView::OnView()
{
    Log("view", ID_T_VIEW);
}

void CTestView::OnPrintDirect()
{
    Log("view", ID_FILE_PRINT_DIRECT);
    const CCommandLineInfo* pInfo = AfxGetApp()->m_pCmdInfo;
    // m_pCmdInfo can be null, and then an empty string replaces the name left by an earlier print.
    // The name is copied because the CCommandLineInfo in InitInstance is a local that ends with
    // that call.
    s_strPrinter = pInfo ? pInfo->m_strPrinterName.str() : std::string();
}
void CTestView::OnViewDoc()
{
    Log("view", ID_T_VIEW_DOC);
}
void CTestView::OnAll()
{
    Log("view", ID_T_ALL);
}

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_T_FRAME, OnFrame)
    ON_COMMAND(ID_T_DOC_FRAME, OnDocFrame)
    ON_COMMAND(ID_T_FRAME_APP, OnFrameApp)
    ON_COMMAND(ID_T_ALL, OnAll)
END_MESSAGE_MAP()

CTestFrame::CTestFrame()
{
    ++s_nLive;
}
CTestFrame::~CTestFrame()
{
    --s_nLive;
}

int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    ++s_nCreates;
    return CFrameWnd::OnCreate(lpCreateStruct);
}

void CTestFrame::OnFrame()
{
    Log("frame", ID_T_FRAME);
}
void CTestFrame::OnDocFrame()
{
    Log("frame", ID_T_DOC_FRAME);
}
void CTestFrame::OnFrameApp()
{
    Log("frame", ID_T_FRAME_APP);
}
void CTestFrame::OnAll()
{
    Log("frame", ID_T_ALL);
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_T_APP, OnApp)
    ON_COMMAND(ID_T_FRAME_APP, OnFrameApp)
    ON_COMMAND(ID_T_ALL, OnAll)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CTestApp::CTestApp() = default;

BOOL CTestApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    // The key decides where the profile settings are kept, so it is set before they are loaded.
    // The 4 is the length of the recent file list.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    // The template has to be registered before the shell command runs, since that command creates
    // or opens a document through it.
    AddDocTemplate(new CSingleDocTemplate(testres::IDR_TESTFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                          RUNTIME_CLASS(CTestView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The lines below use m_pMainWnd without a check and rely on a successful shell command having
    // set it.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTestApp::OnApp()
{
    Log("app", ID_T_APP);
}
void CTestApp::OnFrameApp()
{
    Log("app", ID_T_FRAME_APP);
}
void CTestApp::OnAll()
{
    Log("app", ID_T_ALL);
}

CFrameWnd* StartNewDocument(CWinApp& app)
{
    // An application that already has a template keeps it, so a second call starts a new document
    // in the existing one instead of registering a duplicate.
    if (!app.GetDocTemplate()) {
        app.LoadStdProfileSettings(4);
        app.AddDocTemplate(new CSingleDocTemplate(testres::IDR_TESTFRAME, RUNTIME_CLASS(CTestDoc),
                                                  RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
    }
    app.OnFileNew();
    return app.GetDocTemplate()->GetFrame();
}

MessageRecorder::MessageRecorder()
{
    // The hook holds this, so the recorder must stay at its address while it lives. m_nAnswer is
    // read at the time of the call, which lets a test change the answer between two questions.
    AfxSetMessageBoxHook([this](std::string_view text, UINT) {
        m_messages.emplace_back(text);
        return m_nAnswer;
    });
}

MessageRecorder::~MessageRecorder()
{
    // This clears the hook and does not bring back an earlier one, so the lifetimes of two
    // recorders must not overlap.
    AfxSetMessageBoxHook({});
}

FileDialogAnswers::FileDialogAnswers()
{
    AfxSetFileDialogHook([this](FileDialogKind kind, std::string_view) -> std::optional<std::string> {
        // The request is recorded before the queue is looked at, so a cancelled dialog counts as
        // asked. An empty queue cancels; otherwise the front entry is used up, even when it holds
        // no value.
        m_asked.push_back(kind);
        if (m_answers.empty())
            return std::nullopt;
        std::optional<std::string> answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    });
}

FileDialogAnswers::~FileDialogAnswers()
{
    AfxSetFileDialogHook({});
}

TempConfigHome::TempConfigHome()
{
    // The old value is copied before setenv can invalidate the pointer. m_old stays without a
    // value if the variable was unset, which the destructor tells apart from a variable set to an
    // empty string.
    if (const char* pszOld = std::getenv("XDG_CONFIG_HOME"))
        m_old = pszOld;
    ::setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
}

TempConfigHome::~TempConfigHome()
{
    if (m_old)
        ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

void WriteFile(const std::string& path, const std::string& content)
{
    // An existing file is emptied and rewritten in place. The temporary stream closes at the end
    // of the statement, so the content can be read back at once.
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives an empty string, just as an empty file does; use
    // FileExists to tell them apart.
    out << in.rdbuf();
    return out.str();
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // existing.
    return std::filesystem::exists(path, error);
}
