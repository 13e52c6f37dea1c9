// The end of the desktop session: the save prompt offered through the session manager's request,
// answered by a manager of the test's own.
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "SessionEnd.h"

namespace {

// One way the session's end can meet the document, and what the manager must hear.
struct SessionCase {
    const char* name;
    bool modified;
    bool interactionAllowed;
    int answer;                      // to "Save changes to ...?"
    const char* saveAs;              // the Save As dialog's answer in the test's folder; nullptr cancels it
    std::vector<std::string> heard;  // what the manager was told, in order
    bool stillModified;
};

void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SessionEnd : public testing::TestWithParam<SessionCase> {
protected:
    TempConfigHome m_config;
    TempDir m_dir;
    MessageRecorder m_messages;
    FileDialogAnswers m_dialogs;
};

TEST_P(SessionEnd, OffersTheSavePromptOnlyForUnsavedWorkAndWhereTheManagerAllowsIt)
{
    const SessionCase& c = GetParam();
    CTestApp app;
    CFrameWnd* pFrame = StartNewDocument(app);
    ASSERT_NE(pFrame, nullptr);
    CDocument* pDoc = pFrame->GetActiveDocument();
    pDoc->SetModifiedFlag(c.modified ? TRUE : FALSE);
    m_messages.m_nAnswer = c.answer;
    const std::string path = m_dir.File("saved.sin");
    if (c.saveAs)
        m_dialogs.m_answers.emplace_back(m_dir.File(c.saveAs));
    else
        m_dialogs.m_answers.emplace_back();

    std::vector<std::string> heard;
    session_end::CommitData({[&] {
                                 heard.emplace_back("interaction asked");
                                 return c.interactionAllowed;
                             },
                             [&] { heard.emplace_back("released"); }, [&] { heard.emplace_back("cancelled"); }});
    EXPECT_EQ(heard, c.heard);
    const bool bAsked = c.modified && c.interactionAllowed;
    EXPECT_EQ(m_messages.m_messages.empty() ? std::string() : m_messages.m_messages.front(),
              bAsked ? "Save changes to Untitled?" : "");
    EXPECT_EQ(pDoc->IsModified(), c.stillModified ? TRUE : FALSE);
    // Saved exactly when the document was modified and no longer is.
    EXPECT_EQ(FileExists(path), c.modified && !c.stillModified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEnd,
    testing::Values(
        SessionCase{"NothingUnsaved", false, true, IDCANCEL, "saved.sin", {}, false},
        SessionCase{"NoInteraction", true, false, IDCANCEL, "saved.sin", {"interaction asked"}, true},
        SessionCase{"Cancel", true, true, IDCANCEL, "saved.sin", {"interaction asked", "cancelled"}, true},
        SessionCase{"No", true, true, IDNO, "saved.sin", {"interaction asked", "released"}, true},
        SessionCase{"YesSaved", true, true, IDYES, "saved.sin", {"interaction asked", "released"}, false},
        SessionCase{"YesSaveAsCancelled", true, true, IDYES, nullptr, {"interaction asked", "cancelled"}, true},
        SessionCase{"YesSaveFailed", true, true, IDYES, "missing/saved.sin", {"interaction asked", "cancelled"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionQuit, EndsTheEventLoopWithoutAskingAgain)
{
    TempConfigHome config;
    MessageRecorder messages;
    CTestApp app;
    CFrameWnd* pFrame = StartNewDocument(app);
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->GetActiveDocument()->SetModifiedFlag(TRUE);
    session_end::Connect(*qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    session_end::Connect(*qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    // As the session manager's last word arrives on X11: sent to the application while its loop runs.
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    // Should the quit not end the loop, this does, with a code that tells it.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    deadline.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(messages.m_messages.empty());
    EXPECT_TRUE(pFrame->GetActiveDocument()->IsModified());
}

}  // namespace
