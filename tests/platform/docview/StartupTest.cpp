/*
 * Starts the test application through AfxWinMain, as a real launch would, and checks what the run
 * leaves behind. The CTestApp is built before Run, and a test that must see the window alive
 * queues a zero-delay timer first: its callback fires once events are being handled, reads the
 * title and ends the run with OnAppExit. After Run returns, the tests look at the exit code, the
 * recorded messages and the static counts of live views, frames and documents.
 */
#include <string>
#include <vector>

#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "AfxWinMain.h"
#include "CreationSeam.h"
#include "WidgetOf.h"

namespace {

class Startup : public testing::Test {
protected:
    int Run(std::vector<std::string> args)
    {
        // The name goes in before any pointer is taken, because inserting moves the strings that
        // argv will point into.
        args.insert(args.begin(), "sinelog");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        return AfxWinMain(static_cast<int>(argv.size()), argv.data());
    }

    void TearDown() override { creation::ClearFailures(); }

    TempConfigHome m_config;
    TempDir m_dir;
    MessageRecorder m_messages;
};

TEST_F(Startup, RunsUntilTheMainWindowClosesThenDestroysViewFrameAndDocument)
{
    CTestApp app;
    std::string title;
    bool bVisible = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* pWidget = native::WidgetOf(app.m_pMainWnd)) {
            title = pWidget->windowTitle().toStdString();
            bVisible = pWidget->isVisible();
        }
        // Nothing else here ends the event loop, so without this call Run would not return.
        app.OnAppExit();
    });
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(title, "Untitled - Testbed");
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(CTestView::s_nLive, 0);
    EXPECT_EQ(CTestFrame::s_nLive, 0);
    EXPECT_EQ(CTestDoc::s_nLive, 0);
    EXPECT_TRUE(m_messages.m_messages.empty());
}

TEST_F(Startup, AFileOnTheCommandLineIsOpenedAndListed)
{
    const std::string path = m_dir.File("start.sin");
    WriteFile(path, "");
    CTestApp app;
    std::string title;
    QTimer::singleShot(0, [&] {
        title = native::WidgetOf(app.m_pMainWnd)->windowTitle().toStdString();
        app.OnAppExit();
    });
    EXPECT_EQ(Run({path}), 0);
    EXPECT_EQ(title, "start.sin - Testbed");
    EXPECT_EQ(app.GetRecentFileList(), std::vector<std::string>{path});
}

TEST_F(Startup, AFileThatCannotBeOpenedEndsStartUpAfterTheMessage)
{
    const std::string path = m_dir.File("missing.sin");
    CTestApp app;
    EXPECT_NE(Run({path}), 0);
    EXPECT_EQ(m_messages.m_messages,
              std::vector<std::string>{"Cannot open \"" + path + "\": the file does not exist."});
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(CTestFrame::s_nLive, 0);
    EXPECT_EQ(CTestDoc::s_nLive, 0);
}

TEST_F(Startup, AFrameWhoseCreationFailsEndsStartUp)
{
    creation::SetFailure(CreationStep::FrameBaseOnCreate);
    CTestApp app;
    // The count of creations is static and runs on from earlier tests, so it is compared with its
    // value before the run.
    const int nCreates = CTestFrame::s_nCreates;
    EXPECT_NE(Run({}), 0);
    EXPECT_EQ(CTestFrame::s_nCreates, nCreates + 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(CTestFrame::s_nLive, 0);
    EXPECT_EQ(CTestView::s_nLive, 0);
    EXPECT_EQ(CTestDoc::s_nLive, 0);
}

TEST_F(Startup, PrintSwitchesPrintDirectlyAndEnd)
{
    const std::string path = m_dir.File("print.sin");
    WriteFile(path, "");
    const struct {
        std::vector<std::string> args;
        const char* pszPrinter;
    } cases[] = {
        {{"-p", path}, ""},
        {{"-pt", path, "Office Laser"}, "Office Laser"},
    };
    for (const auto& c : cases) {
        CTestApp app;
        HandledLog().clear();
        // The printer name is static too. "unset" differs from both expected names, so the empty
        // one of the -p case must have been set by the run.
        CTestView::s_strPrinter = "unset";
        EXPECT_EQ(Run(c.args), 0);
        EXPECT_EQ(HandledLog(), std::vector<std::string>{"view:57608"});
        EXPECT_EQ(CTestView::s_strPrinter, c.pszPrinter);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(CTestFrame::s_nLive, 0);
    }
}

}  // namespace
