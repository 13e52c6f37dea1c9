// The main frame's creation: its bars when all goes well, and where each failure stops it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AfxRes.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "ControlBarStyles.h"
#include "CreationSeam.h"
#include "FrameFixture.h"

namespace {

// Loads the main frame and checks the bars it ends up with, then makes single creation steps fail
// and checks that loading stops there. A failure is armed through the creation seam before
// LoadFrame runs, and the traces that the base fixture's hook collects show which step reported
// it. Armed failures live outside the fixture object, so TearDown clears them for every test built
// on this class, including the parameterised ones.
class MainFrameTest : public FrameFixture {
protected:
    void TearDown() override
    {
        creation::ClearFailures();
        FrameFixture::TearDown();
    }
};

TEST_F(MainFrameTest, CreationDocksAFlatToolBarOfNineButtonsInFourGroupsAtTheTop)
{
    ASSERT_TRUE(LoadFrame());
    EXPECT_TRUE(m_traces.empty());
    auto* pToolBar = dynamic_cast<CToolBar*>(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(pToolBar, nullptr);
    std::vector<UINT> items;
    for (int i = 0; i < pToolBar->GetCount(); ++i)
        items.push_back(pToolBar->GetItemID(i));
    // A 0 is a separator: twelve items are nine buttons and three separators, which split them
    // into groups of 3, 3, 1 and 2.
    const std::vector<UINT> expected = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT,
        0,           ID_WSP,       ID_APP_ABOUT};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(pToolBar->GetControlStyle(), static_cast<DWORD>(TBSTYLE_FLAT));
    // The mask keeps only the alignment bits, so other bar style bits don't affect the check.
    EXPECT_EQ(pToolBar->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(pToolBar->GetDockStyle(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_FALSE(pToolBar->IsFloating());
    EXPECT_NE(m_pFrame->GetActiveView(), nullptr);
}

TEST_F(MainFrameTest, CreationPutsAStatusBarWithAMessagePaneAndThreeIndicatorsAtTheBottom)
{
    ASSERT_TRUE(LoadFrame());
    auto* pStatusBar = dynamic_cast<CStatusBar*>(m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_NE(pStatusBar, nullptr);
    std::vector<UINT> panes;
    for (int i = 0; i < pStatusBar->GetCount(); ++i)
        panes.push_back(pStatusBar->GetItemID(i));
    const std::vector<UINT> expected = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    EXPECT_EQ(panes, expected);
    EXPECT_EQ(pStatusBar->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    // Only the tool bar may be docked elsewhere; the status bar stays where it is.
    EXPECT_EQ(pStatusBar->GetDockStyle(), 0u);
}

#ifdef NDEBUG
// This follows NDEBUG as set for this test file, so the expectations hold only if the program is
// built with the same setting.
constexpr bool kTracesCompiledIn = false;
#else
constexpr bool kTracesCompiledIn = true;
#endif

struct FailureCase {
    const char* name;
    CreationStep step;
    const char* trace;  // nullptr: the step fails without a trace
};

// GoogleTest finds this overload by argument-dependent lookup, and prints the case's name in place
// of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class FrameFailureTest : public MainFrameTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FrameFailureTest, StopsThereWithOnlyItsTraceAndNoWindow)
{
    const FailureCase& c = GetParam();
    creation::SetFailure(c.step);
    EXPECT_FALSE(LoadFrame());
    // Release builds compile the traces out, so there the failure is silent.
    const bool bTraced = c.trace != nullptr && kTracesCompiledIn;
    const std::vector<std::string> expected = bTraced ? std::vector<std::string>{c.trace} : std::vector<std::string>{};
    // Comparing the whole list also catches a later step that still ran and traced: a tool bar
    // failure followed by a status bar trace would give two entries.
    EXPECT_EQ(m_traces, expected);
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr);
}

// Each bar has two failing steps that share one trace, so the case name is what tells them apart
// in a report. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, FrameFailureTest,
    ::testing::Values(FailureCase{"BaseCreation", CreationStep::FrameBaseOnCreate, nullptr},
                      FailureCase{"ToolBarWindow", CreationStep::ToolBarCreateEx, "Failed to create toolbar\n"},
                      FailureCase{"ToolBarResource", CreationStep::LoadToolBar, "Failed to create toolbar\n"},
                      FailureCase{"StatusBarWindow", CreationStep::StatusBarCreate, "Failed to create status bar\n"},
                      FailureCase{"StatusBarPanes", CreationStep::SetIndicators, "Failed to create status bar\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, TheTraceGoesToStandardErrorWithoutAHook)
{
    // Removes the hook that SetUp installed, so m_traces stays empty here and the text has to be
    // read from standard error.
    AfxSetTraceHook({});
    creation::SetFailure(CreationStep::StatusBarCreate);
    ::testing::internal::CaptureStderr();
    // The result is kept and checked only after the capture has ended, so that a failing check
    // can't leave standard error captured.
    const BOOL bLoaded = LoadFrame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(bLoaded);
    // Works in both builds: the text must be present when traces are compiled in and absent when
    // they are not.
    EXPECT_EQ(err.find("Failed to create status bar\n") != std::string::npos, kTracesCompiledIn) << err;
    EXPECT_EQ(err.find("Failed to create toolbar"), std::string::npos) << err;
}

}  // namespace
