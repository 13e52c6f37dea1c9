// Test classes for the framework core: a document, view, frame and application with handlers
// at every level of the route, and fixtures that record messages and isolate settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AfxMessageBox.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "FileDialog.h"
#include "TempDir.h"
#include "WindowStyles.h"

// Commands of the routing table, each handled by the levels its name lists.
inline constexpr UINT ID_T_VIEW = 40001;
inline constexpr UINT ID_T_DOC = 40002;
inline constexpr UINT ID_T_FRAME = 40003;
inline constexpr UINT ID_T_APP = 40004;
inline constexpr UINT ID_T_VIEW_DOC = 40005;
inline constexpr UINT ID_T_DOC_FRAME = 40006;
inline constexpr UINT ID_T_FRAME_APP = 40007;
inline constexpr UINT ID_T_ALL = 40008;
inline constexpr UINT ID_T_NONE = 40009;

// "level:id" for every handler that ran, in order.
std::vector<std::string>& HandledLog();

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc();
    ~CTestDoc() override;
    BOOL OnNewDocument() override;
    // Stores s_strContent, or fails its write when s_bFailWrite is set; refuses every file it
    // loads with s_strRefusal when that is set.
    void Serialize(CArchive& ar) override;

    static bool s_bFailWrite;
    // Whether the framework's own IsOwnFile decides; otherwise the document claims no file, as a
    // program that keeps other programs' files does.
    static bool s_bDefaultClaim;
    static std::string s_strContent;
    static std::string s_strRefusal;
    static int s_nNewDocument;
    static int s_nLive;

    afx_msg void OnDoc();
    afx_msg void OnGo();
    afx_msg void OnViewDoc();
    afx_msg void OnDocFrame();
    afx_msg void OnAll();

protected:
    BOOL IsOwnFile(CArchive& ar) override;

    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView();
    ~CTestView() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int m_nUpdates = 0;
    int m_nDraws = 0;
    static int s_nLive;
    // The printer the command line named when the last direct print ran.
    static std::string s_strPrinter;

    afx_msg void OnView();
    afx_msg void OnPrintDirect();
    afx_msg void OnViewDoc();
    afx_msg void OnAll();

    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CTestFrame();
    ~CTestFrame() override;

    static int s_nCreates;
    static int s_nLive;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnFrame();
    afx_msg void OnDocFrame();
    afx_msg void OnFrameApp();
    afx_msg void OnAll();

    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    CTestApp();
    BOOL InitInstance() override;

    afx_msg void OnApp();
    afx_msg void OnFrameApp();
    afx_msg void OnAll();

    DECLARE_MESSAGE_MAP()
};

// How the framework's reports on standard error begin: the name this test program was started by.
std::string ReportPrefix();

// Starts the test application's template with a new document, as start-up does.
CFrameWnd* StartNewDocument(CWinApp& app);

// Records AfxMessageBox calls instead of showing them, answering each with m_nAnswer.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    std::vector<std::string> m_messages;
    int m_nAnswer = IDOK;
};

// Answers file dialogs with the queued paths (no value = cancel), recording each request.
class FileDialogAnswers {
public:
    FileDialogAnswers();
    ~FileDialogAnswers();
    std::vector<std::optional<std::string>> m_answers;
    std::vector<FileDialogKind> m_asked;
};

// Points XDG_CONFIG_HOME at a temporary directory for the life of the object.
class TempConfigHome {
public:
    TempConfigHome();
    ~TempConfigHome();
    const std::string& Path() const { return m_dir.Path(); }

private:
    TempDir m_dir;
    std::optional<std::string> m_old;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
