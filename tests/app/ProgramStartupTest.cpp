// The whole program from start-up to exit, each run in a child process of its own, as the
// application object exists once per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
    // The config folder is in place before the program starts. RunProgram makes it the settings
    // root, which keeps the runs away from the user's own settings and from each other's recent
    // files.
    void SetUp() override { fs::create_directories(m_dir / "config"); }

    // Owns the folder and must come before m_dir, which is initialised from it.
    const TempDir m_temp;
    const fs::path m_dir = m_temp.Dir();
};

// Writes to standard error because that is the stream EXPECT_EXIT compares with its pattern. The
// stream is not buffered, so a line is out even if a signal ends the process right after it.
void Say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The answer every message box gets; OK unless a test asks a question of its own.
int g_nAnswer = IDOK;

// Runs the program with args in this (child) process; whileRunning is called once the message
// loop runs and must end it. Every message box is told on standard error and answered with
// g_nAnswer, so the expected output, anchored at both ends, also says that no other message appeared.
int RunProgram(const fs::path& configDir, std::vector<std::string> args, const std::function<void()>& whileRunning)
{
    // Set before the application objects exist, so that whatever they look up on construction
    // already sees the test's folder. The 1 replaces a value inherited from the environment.
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    // QApplication keeps referring to argc and argv for as long as it lives, so these are static
    // and not temporaries.
    static char qtName[] = "sinelog";
    static char* qtArgv[] = {qtName, nullptr};
    static int qtArgc = 1;
    // Qt's own remarks are no part of what the user sees.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(qtArgc, qtArgv);
    // Reads g_nAnswer at the time of each message, so a test can change the answer while the
    // program runs.
    AfxSetMessageBoxHook([](std::string_view text, UINT) {
        Say("message: " + std::string(text));
        return g_nAnswer;
    });
    // Queued now, but it fires when an event loop runs. If start-up fails before that,
    // whileRunning is not called, which UnopenablePathTest relies on.
    QTimer::singleShot(0, whileRunning);

    // The name goes in before the pointers are collected, as an insertion can move the strings and
    // leave earlier pointers dangling.
    args.insert(args.begin(), "sinelog");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // The closing null pointer is not counted: with one file argument the program gets a count of
    // 2 and an array of three pointers.
    argv.push_back(nullptr);
    const int nExitCode = AfxWinMain(static_cast<int>(args.size()), argv.data());
    // Said after the program has returned, so this line in the output also proves that the message
    // loop ended in the normal way.
    Say("exit code: " + std::to_string(nExitCode));
    return nExitCode;
}

// Looked up anew at each call, not stored. The result is null when there is no main window or it
// is not a frame, but the application object itself must exist, so this is for use while the
// program runs.
CFrameWnd* MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
}

// Tells what the user sees of the main window.
void SayMainWindow()
{
    CFrameWnd* pFrame = MainFrame();
    // Gives a readable line in the output instead of a crash of the child, which would hide the
    // reason.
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
    // The statement runs in the child process, and std::exit turns the program's result into the
    // status that the parent checks. Whatever the child changes, such as g_nAnswer or the hooks,
    // is gone with it, so the next test starts from the initial values.
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^title: Untitled - Sinelog\nvisible: yes\nview: yes\nexit code: 0\n$");
}

TEST_F(ProgramStartupTest, TheCloseBoxEndsWithoutASavePromptAndWithStatusZero)
{
    // The document has not been edited, so no prompt is due. A message would stand between the two
    // expected lines and break the match.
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
    // Asked from within the running program, after its start-up has had the chance to set the id.
    // SINELOG_APP_ID has to be a string literal, since it is joined to its neighbours in the
    // pattern.
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         Say("id: " + QGuiApplication::desktopFileName().toStdString());
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0), "^id: " SINELOG_APP_ID "\nexit code: 0\n$");
}

TEST_F(ProgramStartupTest, SettingsGoUnderTheAppWizardKeyAndTheApplicationName)
{
    // The settings file sits under the folder given as XDG_CONFIG_HOME, in a subfolder named after
    // the registry key and in a file named after the application.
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
    // Text without the document header still opens, without a message and under the file's name.
    // The damaged document further down does start with the header and is refused for its bad
    // value.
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
    // The path for the "Missing" case: nothing creates this file, and the other two cases replace
    // the path.
    fs::path path = m_dir / "missing.sin";
    if (kind == "Folder") {
        path = m_dir / "folder";
        fs::create_directories(path);
    } else if (kind == "DamagedDocument") {
        path = m_dir / "damaged.sin";
        std::ofstream(path) << "Sinelog document 1\nA=x\n";
    }
    // EXPECT_EXIT hands over the raw wait status. WIFEXITED comes first because the exit status
    // has a meaning only for a process that ended by itself, so a child killed by a signal does
    // not pass as a refused start.
    const auto nonZero = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {path.string()},
                                     [] {
                                         // Reaching this fails the test twice over: the extra line
                                         // breaks the pattern, and status 0 is not the failure
                                         // that nonZero wants.
                                         Say("the loop ran");
                                         std::exit(0);
                                     })),
                nonZero, "^message: [^\n]*" + path.filename().string() + "[^\n]*\nexit code: [1-9][0-9]*\n$");
}

// The strings do double duty: the test compares them to choose the path, and they become the ends
// of the test names, so they must be made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Paths, UnopenablePathTest, ::testing::Values("Missing", "Folder", "DamagedDocument"),
                         [](const auto& info) { return std::string(info.param); });

// Which object of the running program handles a command, and whether its items are enabled.
void SayRoute(const char* name, UINT nID)
{
    CFrameWnd* pFrame = MainFrame();
    // As in MFC, passing a handler info makes OnCmdMsg report the target without running the
    // command. This is why SayRoute can ask about commands such as About or Open without a dialog
    // appearing.
    AFX_CMDHANDLERINFO info{nullptr};
    std::string who = "nobody";
    if (pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, &info)) {
        // The target is compared with the live objects of the program, so the answer depends on
        // the active document and view at this moment.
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
    // Goes through the same update step as a menu item. A command that has no handler is expected
    // to come out disabled, as the edit commands do.
    CCmdUI state(nID);
    pFrame->UpdateCmdUI(&state);
    Say(std::string(name) + ": " + who + (state.IsEnabled() ? ", enabled" : ", disabled"));
}

// The expected lines show the split of the work: the application takes the commands that concern
// files and the program as a whole, the document takes the coefficients, and the view takes
// printing and preview. The edit commands find no handler at all.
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
                                         // The one command in this test that is really carried
                                         // out. Without it the message loop would go on and the
                                         // child would not end.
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
                                         // The first function opens the modal dialog, and the
                                         // second works it from inside while the first is still
                                         // waiting. Typing 2 into box A and pressing Enter leaves
                                         // the document modified.
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                                                       [](OpenDialog& box) {
                                                           box.TabTo(IDC_A);
                                                           box.Type("2");
                                                           box.Press(Qt::Key_Return);
                                                       });
                                         // Refuses the save prompt that File New brings up for the
                                         // edited document. The new document is still expected to
                                         // show A as "2.", so New does not put back the default of
                                         // the coefficients.
                                         g_nAnswer = IDNO;
                                         MainFrame()->RouteCommand(ID_FILE_NEW);
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                                                       [](OpenDialog& box) {
                                                           Say("A after New: " + box.Text(IDC_A).toStdString());
                                                           box.Press(Qt::Key_Escape);
                                                       });
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^message: Save changes to Untitled\\?\nA after New: 2.\ntitle: Untitled - Sinelog\nvisible: yes\n");
}

// Sets one box of the coefficients dialog and confirms with Enter, or tells the box's text and cancels.
void TypeIntoBox(int nID, const char* pszText)
{
    // The dialog's function holds nID and pszText by reference, so it has to run before this call
    // returns.
    RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                  [&](OpenDialog& box) {
                      box.TabTo(nID);
                      box.Type(pszText);
                      box.Press(Qt::Key_Return);
                  });
}
// Leaves with Escape, so that reading a box does not count as an edit.
void SayBox(const char* pszWhen, int nID)
{
    RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                  [&](OpenDialog& box) {
                      Say(std::string(pszWhen) + ": " + box.Text(nID).toStdString());
                      box.Press(Qt::Key_Escape);
                  });
}

// A is 2 when the file is stored and 3 afterwards. New drops the unsaved edit from the file's
// point of view but keeps the 3 in the box, so the 2 that Open shows can come only from plot.sin.
// One prompt is expected in all, for New, as the document that Open replaces is not modified.
TEST_F(ProgramStartupTest, FileOpenFromTheWindowRestoresWhatSaveAsStored)
{
    const std::string path = (m_dir / "plot.sin").string();
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [path] {
                                         // One hook serves both dialogs: Save As and Open get the
                                         // same path, whatever name the program proposes.
                                         AfxSetFileDialogHook([path](FileDialogKind, std::string_view) {
                                             return std::optional<std::string>(path);
                                         });
                                         TypeIntoBox(IDC_A, "2");
                                         MainFrame()->RouteCommand(ID_FILE_SAVE_AS);
                                         TypeIntoBox(IDC_A, "3");
                                         // Set after Save As, so that the refusal applies to the
                                         // change from 2 to 3 and not to the stored state.
                                         g_nAnswer = IDNO;
                                         MainFrame()->RouteCommand(ID_FILE_NEW);
                                         SayBox("A after New", IDC_A);
                                         MainFrame()->RouteCommand(ID_FILE_OPEN);
                                         SayBox("A after Open", IDC_A);
                                         SayMainWindow();
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^message: Save changes to plot.sin\\?\nA after New: 3.\nA after Open: 2.\n"
                "title: plot.sin - Sinelog\nvisible: yes\nview: yes\n"
                "exit code: 0\n$");
}

TEST_F(ProgramStartupTest, HelpAboutShowsTheAboutBoxAndChangesNothing)
{
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         RunWithDialog([] { MainFrame()->RouteCommand(ID_APP_ABOUT); },
                                                       [](OpenDialog& box) {
                                                           Say("about: " + box.Title());
                                                           // The labels are told in the order in which Qt
                                                           // returns them, and the expected text depends on it:
                                                           // the picture comes before the two lines of text.
                                                           // Labels with neither text nor picture are passed
                                                           // over.
                                                           for (QLabel* label : box.Widget()->findChildren<QLabel*>())
                                                               if (!label->text().isEmpty())
                                                                   Say("text: " + label->text().toStdString());
                                                               else if (!label->pixmap().isNull())
                                                                   Say("picture");
                                                           box.Press(Qt::Key_Return);
                                                       });
                                         // Enter must have closed the box by now. A modal window
                                         // that was still active would show up here.
                                         Say(QApplication::activeModalWidget() == nullptr ? "closed" : "still open");
                                         MainFrame()->RouteCommand(ID_APP_EXIT);
                                     })),
                ::testing::ExitedWithCode(0),
                "^about: About Sinelog\npicture\ntext: Projekt nr 4\ntext: Edmik Sinelog ReKOL gr. 1\nclosed\n"
                "exit code: 0\n$");
}

// Every way an edited document could be closed or replaced, and every answer to the save prompt.
enum class Trigger { CloseBox, FileExit, FileNew, FileOpen, RecentFile };
// The three Yes answers differ in what follows the prompt: a name that can be written, a cancelled
// file dialog, or a name in a folder that does not exist.
enum class Answer { Cancel, No, YesSavedAs, YesSaveAsCancelled, YesSaveFailed };

// Gives the first half of a test's name. The array is indexed by the enum's value, so both lists
// must keep the same order: FileNew is 2 and picks the third name.
const char* NameOf(Trigger trigger)
{
    constexpr const char* kNames[] = {"CloseBox", "FileExit", "FileNew", "FileOpen", "RecentFile"};
    return kNames[static_cast<int>(trigger)];
}
// The second half of the name, under the same rule: a new answer needs its name at the same
// position.
const char* NameOf(Answer answer)
{
    constexpr const char* kNames[] = {"Cancel", "No", "YesSavedAs", "YesSaveAsCancelled", "YesSaveFailed"};
    return kNames[static_cast<int>(answer)];
}

// Tells the title, the text of box A and the modified flag of the program still running.
void SayDocument()
{
    CString title;
    MainFrame()->GetWindowText(title);
    RunWithDialog([] { MainFrame()->RouteCommand(ID_WSP); },
                  [&](OpenDialog& box) {
                      // The modified flag is read while the dialog is open, before Escape, so that
                      // it shows the state the trigger left behind.
                      Say("state: " + std::string(title.view()) + ", A " + box.Text(IDC_A).toStdString() +
                          (MainFrame()->GetActiveDocument()->IsModified() ? ", modified" : ", unmodified"));
                      box.Press(Qt::Key_Escape);
                  });
}

// The parameter pairs a trigger with an answer. Five of each make 25 tests, each with a folder and
// a child process of its own.
class SavePromptTest : public ProgramStartupTest, public ::testing::WithParamInterface<std::tuple<Trigger, Answer>> {};

// Started with other.sin (A = 5), which puts it on the recent-file list, then File New and A set to 2:
// an untitled edited document, which each trigger must ask about before it is closed or replaced.
TEST_P(SavePromptTest, AsksOnceAndDoesWhatTheAnswerSays)
{
    // The lambdas below capture these two names, which C++ allows for structured bindings from
    // C++20 on.
    const auto [trigger, answer] = GetParam();
    const fs::path other = m_dir / "other.sin";
    // A is 5 here against the 2 typed later, so the state line tells which document is open at the
    // end.
    std::ofstream(other) << "Sinelog document 1\nA=5\nB=10\nC=10\nD=10\nE=10\nF=10\n";
    // Nothing creates the "missing" folder, so saving into it must fail.
    const fs::path saved = answer == Answer::YesSaveFailed ? m_dir / "missing" / "saved.sin" : m_dir / "saved.sin";
    // Holds the whole run together with the look at the saved file, as both have to happen in the
    // child, where the output is collected.
    const auto run = [&] {
        const int nExitCode = RunProgram(m_dir / "config", {other.string()}, [&] {
            // Open is answered silently with other.sin. A save dialog is told with the name the
            // program proposes, so the output shows whether it appeared and when; returning no
            // value stands for Cancel.
            AfxSetFileDialogHook([&](FileDialogKind kind, std::string_view proposed) -> std::optional<std::string> {
                if (kind == FileDialogKind::Open)
                    return other.string();
                Say("save as: " + std::string(proposed));
                if (answer == Answer::YesSaveAsCancelled)
                    return std::nullopt;
                return saved.string();
            });
            // The document from other.sin has not been edited yet, so this New must pass without a
            // prompt. One would show up as a second message and break the match.
            MainFrame()->RouteCommand(ID_FILE_NEW);
            TypeIntoBox(IDC_A, "2");
            // Set after the edit and just before the trigger, so it applies to the prompt under
            // test.
            g_nAnswer = answer == Answer::Cancel ? IDCANCEL : answer == Answer::No ? IDNO : IDYES;
            switch (trigger) {
            case Trigger::CloseBox:
                MainFrame()->SendMessage(WM_CLOSE);
                break;
            case Trigger::FileExit:
                MainFrame()->RouteCommand(ID_APP_EXIT);
                break;
            case Trigger::FileNew:
                MainFrame()->RouteCommand(ID_FILE_NEW);
                break;
            case Trigger::FileOpen:
                MainFrame()->RouteCommand(ID_FILE_OPEN);
                break;
            case Trigger::RecentFile:
                // The program was started with other.sin, so the first recent entry is that file.
                MainFrame()->RouteCommand(ID_FILE_MRU_FIRST);
                break;
            }
            // Puts back the plain answer, so that the choice made for the prompt does not carry
            // over into the steps below.
            g_nAnswer = IDOK;
            // A close or exit that went through has hidden the window, and the program is ending
            // by itself. There is no state to tell, and the expected text has no state line for
            // these cases.
            if (!MainFrame()->IsWindowVisible())
                return;
            SayDocument();
            // The end of the test is no part of it: nothing more is asked.
            MainFrame()->GetActiveDocument()->SetModifiedFlag(FALSE);
            MainFrame()->RouteCommand(ID_APP_EXIT);
        });
        // Read after the program has ended. The first line of a document is its header, so the
        // second call leaves the line with A. Without a file both calls fail, the text stays empty
        // and "nothing" is told.
        std::ifstream in(saved);
        std::string line;
        std::getline(in, line);
        std::getline(in, line);
        Say("saved: " + (line.empty() ? std::string("nothing") : line));
        return nExitCode;
    };

    // With these answers the untitled document needs a name, so the save dialog must appear.
    // Cancel and No must not bring it up.
    const bool bYes =
        answer == Answer::YesSavedAs || answer == Answer::YesSaveAsCancelled || answer == Answer::YesSaveFailed;
    // The trigger is carried out after No, or after a save that worked. In the other three cases
    // the edited document must stay open, still modified and with A at 2.
    const bool bGoesOn = answer == Answer::No || answer == Answer::YesSavedAs;
    std::string expected = "^message: Save changes to Untitled\\?\n";
    if (bYes)
        expected += "save as: Untitled\n";
    if (answer == Answer::YesSaveFailed)
        expected += "message: Cannot save [^\n]*saved.sin[^\n]*\n";
    if (!bGoesOn)
        expected += "state: Untitled - Sinelog, A 2., modified\n";
    else if (trigger == Trigger::FileNew)
        expected += "state: Untitled - Sinelog, A 2., unmodified\n";
    else if (trigger == Trigger::FileOpen || trigger == Trigger::RecentFile)
        expected += "state: other.sin - Sinelog, A 5., unmodified\n";
    // Comes after the state line, since the cases that stay open are ended by the test's own File
    // Exit. "saved:" follows because the file is read after that.
    expected += "exit code: 0\n";
    // A=2 is the edited value. The refused, cancelled and failed cases must leave no file behind,
    // not even the one whose folder is missing.
    expected += answer == Answer::YesSavedAs ? "saved: A=2\n$" : "saved: nothing\n$";
    EXPECT_EXIT(std::exit(run()), ::testing::ExitedWithCode(0), expected);
}

INSTANTIATE_TEST_SUITE_P(TriggersAndAnswers, SavePromptTest,
                         ::testing::Combine(::testing::Values(Trigger::CloseBox, Trigger::FileExit, Trigger::FileNew,
                                                              Trigger::FileOpen, Trigger::RecentFile),
                                            ::testing::Values(Answer::Cancel, Answer::No, Answer::YesSavedAs,
                                                              Answer::YesSaveAsCancelled, Answer::YesSaveFailed)),
                         [](const auto& info) {
                             // Gives names such as CloseBox_Cancel, so that a failure tells its
                             // case without a look at the parameters.
                             return std::string(NameOf(std::get<0>(info.param))) + "_" +
                                    NameOf(std::get<1>(info.param));
                         });

// The counterpart to SavePromptTest, where the document has no file yet. Here the program starts
// with plot.sin, so Yes writes back to that same file: A goes from 5 to 2 in place.
TEST_F(ProgramStartupTest, YesSavesADocumentWithAFileUnderItsNameWithoutAskingForOne)
{
    const fs::path plot = m_dir / "plot.sin";
    std::ofstream(plot) << "Sinelog document 1\nA=5\nB=10\nC=10\nD=10\nE=10\nF=10\n";
    const auto run = [&] {
        const int nExitCode = RunProgram(m_dir / "config", {plot.string()}, [] {
            AfxSetFileDialogHook([](FileDialogKind, std::string_view) -> std::optional<std::string> {
                // No file dialog is expected. If one came up, this line would stand in the output
                // and break the match, and the missing name would cancel the save.
                Say("a file dialog");
                return std::nullopt;
            });
            TypeIntoBox(IDC_A, "2");
            g_nAnswer = IDYES;
            MainFrame()->SendMessage(WM_CLOSE);
        });
        std::ifstream in(plot);
        std::string line;
        // The first call skips the header, the second leaves the line with A.
        std::getline(in, line);
        std::getline(in, line);
        Say("saved: " + line);
        return nExitCode;
    };
    EXPECT_EXIT(std::exit(run()), ::testing::ExitedWithCode(0),
                "^message: Save changes to plot.sin\\?\nexit code: 0\nsaved: A=2\n$");
}

TEST_F(ProgramStartupTest, SigtermEndsAnEditedDocumentsProgramWithoutAsking)
{
    // The pattern wants no output at all: neither the save prompt nor the exit code line that a
    // normal return from AfxWinMain brings.
    EXPECT_EXIT(std::exit(RunProgram(m_dir / "config", {},
                                     [] {
                                         // The edit matters: with an unmodified document, the
                                         // missing prompt would prove nothing.
                                         TypeIntoBox(IDC_A, "2");
                                         ::raise(SIGTERM);
                                         // The raised signal is handled before raise returns, so
                                         // this line appears only if the process survives it, and
                                         // then the empty pattern fails.
                                         Say("still running");
                                     })),
                ::testing::KilledBySignal(SIGTERM), "^$");
}

}  // namespace
