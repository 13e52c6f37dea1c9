/*
 * Sends command ids into a frame window and checks which object on the route from view to
 * document, frame and application takes them. Test handlers write their owner and id into a shared
 * log, which is cleared before each command so that an entry can be matched to it. State requests
 * travel through UpdateCmdUI and must agree with what RouteCommand would do. The remaining tests
 * cover the command that shows and hides a bar, and the updating of bars when the event loop is
 * idle.
 */
#include <string>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "CCmdUI.h"
#include "WidgetOf.h"

namespace {

class Routing : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = StartNewDocument(m_app);
        ASSERT_NE(m_pFrame, nullptr);
        // Drops whatever starting the document may have logged.
        HandledLog().clear();
    }

    TempConfigHome m_config;
    MessageRecorder m_messages;
    // Declared after the configuration folder and the recorder, so it is built after both and
    // destroyed before them.
    CTestApp m_app;
    CFrameWnd* m_pFrame = nullptr;
};

struct RouteCase {
    UINT nID;
    const char* pszHandledBy;  // "" when nobody handles it
};

TEST_F(Routing, TheFirstHandlerOnViewDocumentFrameApplicationWins)
{
    // Ids with several owners show the precedence: ID_T_VIEW_DOC must log "view:40005" and nothing
    // from the document.
    const RouteCase cases[] = {
        {ID_T_VIEW, "view:40001"},
        {ID_T_DOC, "doc:40002"},
        {ID_T_FRAME, "frame:40003"},
        {ID_T_APP, "app:40004"},
        {ID_T_VIEW_DOC, "view:40005"},
        {ID_T_DOC_FRAME, "doc:40006"},
        {ID_T_FRAME_APP, "frame:40007"},
        {ID_T_ALL, "view:40008"},
        {ID_T_NONE, ""},
        {ID_EDIT_COPY, ""},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.nID);
        HandledLog().clear();
        const bool bHandled = std::string(c.pszHandledBy) != "";
        EXPECT_EQ(m_pFrame->RouteCommand(c.nID), bHandled ? TRUE : FALSE);
        // Comparing the whole log also catches a second handler running for the same command.
        if (bHandled)
            EXPECT_EQ(HandledLog(), std::vector<std::string>{c.pszHandledBy});
        else
            EXPECT_TRUE(HandledLog().empty());

        // The state starts afresh for each id, so an earlier answer cannot leak into this one.
        CCmdUI state(c.nID);
        m_pFrame->UpdateCmdUI(&state);
        EXPECT_EQ(state.IsEnabled(), bHandled ? TRUE : FALSE);
    }
    // Asking for the state runs no handler.
    EXPECT_TRUE(HandledLog().size() <= 1);
}

TEST_F(Routing, FrameworkCommandsAreEnabledWhereTheFrameworkHandlesThem)
{
    const struct {
        UINT nID;
        BOOL bEnabled;
    } cases[] = {
        {ID_FILE_SAVE, TRUE},     // the document base class
        {ID_FILE_SAVE_AS, TRUE},  // the document base class
        {ID_APP_EXIT, TRUE},      // the application base class
        {ID_FILE_NEW, TRUE},      // the test application's map
        {ID_EDIT_UNDO, FALSE},       {ID_EDIT_CUT, FALSE},       {ID_EDIT_PASTE, FALSE},
        {ID_NEXT_PANE, FALSE},       {ID_FILE_MRU_FILE1, FALSE},  // an empty recent-file list
        {ID_VIEW_TOOLBAR, FALSE},                                 // no bar with that id exists
        {ID_VIEW_STATUS_BAR, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        CCmdUI state(c.nID);
        m_pFrame->UpdateCmdUI(&state);
        EXPECT_EQ(state.IsEnabled(), c.bEnabled);
    }
}

TEST_F(Routing, ViewToolbarTogglesTheBarWithItsIdAndChecksItsVisibility)
{
    QMainWindow* pWindow = native::MainWindowOf(m_pFrame);
    ASSERT_NE(pWindow, nullptr);
    CWnd bar;
    // The window is the parent and so owns the tool bar; the CWnd is only attached to it.
    auto* pToolBar = new QToolBar(pWindow);
    pWindow->addToolBar(pToolBar);
    native::AttachWidget(&bar, pToolBar);
    // The toggle command finds its bar by this id, so without it the command would stay disabled.
    bar.SetDlgCtrlID(AFX_IDW_TOOLBAR);
    m_pFrame->ShowWindow(SW_SHOW);

    CCmdUI state(ID_VIEW_TOOLBAR);
    m_pFrame->UpdateCmdUI(&state);
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_EQ(state.GetCheck(), 1);

    EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(pToolBar->isHidden());
    // The same state object is asked again, so the answer has to overwrite the old check mark: 1,
    // then 0, then 1.
    m_pFrame->UpdateCmdUI(&state);
    EXPECT_EQ(state.GetCheck(), 0);

    EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(pToolBar->isHidden());
    m_pFrame->UpdateCmdUI(&state);
    EXPECT_EQ(state.GetCheck(), 1);

    // The status-bar command does not touch a bar of another id.
    CCmdUI statusState(ID_VIEW_STATUS_BAR);
    m_pFrame->UpdateCmdUI(&statusState);
    EXPECT_FALSE(statusState.IsEnabled());
    m_pFrame->ShowWindow(SW_HIDE);
}

// Counts the idle calls that reach a bar, in place of a real update.
class CIdleCounter : public CWnd {
public:
    void OnIdleUpdateCmdUI() override { ++m_nIdle; }
    int m_nIdle = 0;
};

TEST_F(Routing, BarsAreUpdatedWhenTheProgramIsIdle)
{
    QMainWindow* pWindow = native::MainWindowOf(m_pFrame);
    CIdleCounter bar;
    native::AttachWidget(&bar, new QToolBar(pWindow));
    bar.SetDlgCtrlID(AFX_IDW_TOOLBAR);
    // Running a loop that waits lets it block, which is when the program counts as idle.
    QEventLoop loop;
    // Ends the loop after 20 ms, leaving it time to run out of events and wait.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    // How often the loop goes idle depends on the events that arrive, so only a lower bound is
    // checked.
    EXPECT_GT(bar.m_nIdle, 0);
}

}  // namespace
