// The whole program from start-up to exit, each run in a child process of its own, as the
// application object exists once per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "AfxWinMain.h"
#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CString.h"
#include "CWinApp.h"
#include "FileDialog.h"
#include "MessageMap.h"
#include "resource.h"
#include "DialogDriver.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own for files and settings, removed afterwards.
class ProgramStartupTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_dir / "config"); }

    const TempDir m_temp;
    const fs::path m_dir = m_temp.Dir();
};

void Say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Runs the program with args in this (child) process; whileRunning is called once the message
// loop runs and must end it. Every message box is told on standard error and answered OK, so
// the expected output, anchored at both ends, also says that no message appeared.
int RunProgram(const fs::path& configDir, std::vector<std::string> args, const std::function<void()>& whileRunning)
{
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    static char qtName[] = "sinelog";
    static char* qtArgv[] = {qtName, nullptr};
    static int qtArgc = 1;
    // Qt's own remarks are no part of what the user sees.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(qtArgc, qtArgv);
    AfxSetMessageBoxHook([](std::string_view text, UINT) {
        Say("message: " + std::string(text));
        return IDOK;
    });
    QTimer::singleShot(0, whileRunning);

    args.insert(args.begin(), "sinelog");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int nExitCode = AfxWinMain(static_cast<int>(args.size()), argv.data());
    Say("exit code: " + std::to_string(nExitCode));
    return nExitCode;
}

CFrameWnd* MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
}

// Tells what the user sees of the main window.
void SayMainWindow()
{
    CFrameWnd* pFrame = MainFrame();
    if (pFrame == nullptr) {
        Say("no main window");
        return;
    }
    CString title;
    pFrame->GetWindowText(title);
    Say("title: " + std::string(title.view()));
    Say(std::string("visible: ") + (pFrame->IsWindowVisible() ? "yes" : "no"));
    Say(std::string("view: ") + (pFrame->GetActiveView() != nullptr ? "yes" : "no"));
}

TEST_F(ProgramStartupTest, WithoutArgumentsShowsANewDocumentAndFileExitEndsWithStatusZero)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^title: Untitled - Sinelog\nvisible: yes\nview: yes\nexit code: 0\n$");
}

TEST_F(ProgramStartupTest, TheCloseBoxEndsWithoutASavePromptAndWithStatusZero)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         Say("closing");
                                         MainFrame()->SendMessage(WM_CLOSE);
                                     })),
                ::testing::ExitedWithCode(0), "^closing\nexit code: 0\n$");
}

// Shells match a running window to its desktop entry by this id, the entry's file name.
TEST_F(ProgramStartupTest, TheWindowSystemIsToldTheDesktopEntrysId)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         Say("id: " + QGuiApplication::desktopFileName().toStdString());
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^id: " SINELOG_APP_ID "\nexit code: 0\n$");
}

TEST_F(ProgramStartupTest, SettingsGoUnderTheAppWizardKeyAndTheApplicationName)
{
    const fs::path expected = m_dir / "config" / "Local AppWizard-Generated Applications" / "Sinelog.ini";
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         Say("profile: " + AfxGetApp()->GetProfilePath());
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "profile: " + expected.string() + "\n");
}

TEST_F(ProgramStartupTest, WithAReadableFileOpensItUnderItsName)
{
    const fs::path file = m_dir / "notes.txt";
    std::ofstream(file) << "anything at all\n";
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {file.string()},
                                     [] {
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^title: notes.txt - Sinelog\nvisible: yes\nview: yes\nexit code: 0\n$");
}

// Paths that cannot be opened as a document: start-up ends without ever showing a window.
class UnopenablePathTest : public ProgramStartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnopenablePathTest, EndsStartUpWithANonZeroStatusAndNoWindow)
{
    const std::string kind = GetParam();
    fs::path path = m_dir / "missing.sin";
    if (kind == "Folder") {
        path = m_dir / "folder";
        fs::create_directories(path);
    } else if (kind == "DamagedDocument") {
        path = m_dir / "damaged.sin";
        std::ofstream(path) << "Sinelog document 1\nA=x\n";
    }
    const auto nonZero = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {path.string()},
                                     [] {
                                         Say("the loop ran");
                                         std::exit(0);
                                     })),
                nonZero, "^message: [^\n]*" + path.filename().string() + "[^\n]*\nexit code: [1-9][0-9]*\n$");
}

INSTANTIATE_TEST_SUITE_P(Paths, UnopenablePathTest, ::testing::Values("Missing", "Folder", "DamagedDocument"),
                         [](const auto& info) { return std::string(info.param); });

// Which object of the running program handles a command, and whether its items are enabled.
void SayRoute(const char* name, UINT nID)
{
    CFrameWnd* pFrame = MainFrame();
    AFX_CMDHANDLERINFO info{nullptr};
    std::string who = "nobody";
    if (pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, &info)) {
        if (info.pTarget == AfxGetApp())
            who = "application";
        else if (info.pTarget == pFrame->GetActiveDocument())
            who = "document";
        else if (info.pTarget == pFrame->GetActiveView())
            who = "view";
        else if (info.pTarget == pFrame)
            who = "frame";
        else
            who = "someone else";
    }
    CCmdUI state(nID);
    pFrame->UpdateCmdUI(&state);
    Say(std::string(name) + ": " + who + (state.IsEnabled() ? ", enabled" : ", disabled"));
}

TEST_F(ProgramStartupTest, CommandsReachTheirHandlersAndUnhandledOnesAreDisabled)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         SayRoute("about", ID_APP_ABOUT);
                                         SayRoute("new", ID_FILE_NEW);
                                         SayRoute("open", ID_FILE_OPEN);
                                         SayRoute("print setup", ID_FILE_PRINT_SETUP);
                                         SayRoute("coefficients", ID_WSP);
                                         SayRoute("print", ID_FILE_PRINT);
                                         SayRoute("print direct", ID_FILE_PRINT_DIRECT);
                                         SayRoute("preview", ID_FILE_PRINT_PREVIEW);
                                         SayRoute("cut", ID_EDIT_CUT);
                                         SayRoute("copy", ID_EDIT_COPY);
                                         SayRoute("paste", ID_EDIT_PASTE);
                                         SayRoute("undo", ID_EDIT_UNDO);
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^about: application, enabled\n"
                "new: application, enabled\n"
                "open: application, enabled\n"
                "print setup: application, enabled\n"
                "coefficients: document, enabled\n"
                "print: view, enabled\n"
                "print direct: view, enabled\n"
                "preview: view, enabled\n"
                "cut: nobody, disabled\n"
                "copy: nobody, disabled\n"
                "paste: nobody, disabled\n"
                "undo: nobody, disabled\n"
                "exit code: 0\n$");
}

TEST_F(ProgramStartupTest, FileNewKeepsTheCoefficientsTheDialogSet)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                                                       [](OpenDialog& box) {
                                                           box.TabTo(IDC_A);
                                                           box.Type("2");
                                                           box.Press(Qt::Key_Return);
                                                       });
                                         MainFrame()->RouteCommand(ID_FILE_NEW);
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                                                       [](OpenDialog& box) {
                                                           Say("A after New: " + box.Text(IDC_A).toStdString());
                                                           box.Press(Qt::Key_Escape);
                                                       });
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^A after New: 2.\ntitle: Untitled - Sinelog\nvisible: yes\n");
}

// Sets one box of the coefficients dialog and confirms with Enter, or tells the box's text and cancels.
void TypeIntoBox(int nID, const char* pszText)
{
    RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                  [&](OpenDialog& box) {
                      box.TabTo(nID);
                      box.Type(pszText);
                      box.Press(Qt::Key_Return);
                  });
}
void SayBox(const char* pszWhen, int nID)
{
    RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                  [&](OpenDialog& box) {
                      Say(std::string(pszWhen) + ": " + box.Text(nID).toStdString());
                      box.Press(Qt::Key_Escape);
                  });
}

TEST_F(ProgramStartupTest, FileOpenFromTheWindowRestoresWhatSaveAsStoredWithoutAnyQuestion)
{
    const std::string path = (m_dir / "plot.sin").string();
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [path] {
                                         AfxSetFileDialogHook([path](FileDialogKind, std::string_view) {
                                             return std::optional<std::string>(path);
                                         });
                                         TypeIntoBox(IDC_A, "2");
                                         MainFrame()->RouteCommand(ID_FILE_SAVE_AS);
                                         TypeIntoBox(IDC_A, "3");
                                         MainFrame()->RouteCommand(ID_FILE_NEW);
                                         SayBox("A after New", IDC_A);
                                         MainFrame()->RouteCommand(ID_FILE_OPEN);
                                         SayBox("A after Open", IDC_A);
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^A after New: 3.\nA after Open: 2.\ntitle: plot.sin - Sinelog\nvisible: yes\nview: yes\n"
                "exit code: 0\n$");
}

TEST_F(ProgramStartupTest, HelpAboutShowsTheAboutBoxAndChangesNothing)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_APP_ABOUT); },
                                                       [](OpenDialog& box) {
                                                           Say("about: " + box.Title());
                                                           for (QLabel* label : box.Widget()->findChildren<QLabel*>())
                                                               if (!label->text().isEmpty())
                                                                   Say("text: " + label->text().toStdString());
                                                               else if (!label->pixmap().isNull())
                                                                   Say("picture");
                                                           box.Press(Qt::Key_Return);
                                                       });
                                         Say(QApplication::activeModalWidget() == nullptr ? "closed" : "still open");
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^about: About Sinelog\npicture\ntext: Projekt nr 4\ntext: Edmik Sinelog ReKOL gr. 1\nclosed\n"
                "exit code: 0\n$");
}

}  // namespace
