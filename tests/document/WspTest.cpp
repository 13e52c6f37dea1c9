// The coefficients dialog on its own: its texts, and what a refused OK leaves in them.
#include <gtest/gtest.h>

#include <string>

#include "Wsp.h"
#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "resource.h"
#include "DialogDriver.h"

namespace {

// Runs the coefficients dialog without a document and checks the strings it takes in and gives
// back. A test prepares the CWsp members, runs DoModal under a key script, then reads the members
// and the result. The message box hook answers IDOK at once, so a refusal does not hold up the
// script.
class WspTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook([](std::string_view, UINT) { return IDOK; });
    }
    void TearDown() override { AfxSetMessageBoxHook({}); }
};

TEST_F(WspTest, ConstructorSetsEachTextToTen)
{
    CWsp dlg;
    for (const CString* p : {&dlg.m_strA, &dlg.m_strB, &dlg.m_strC, &dlg.m_strD, &dlg.m_strE, &dlg.m_strF})
        EXPECT_EQ(p->str(), "10");
}

TEST_F(WspTest, ARefusedOkStoresTheRowsUpToTheRefusedOneOnly)
{
    CWsp dlg;
    dlg.m_strA = "1";
    dlg.m_strB = "1";
    // Eight characters against the four that box C allows, so OK has to stop at this row.
    dlg.m_strC = "1.2e-002";
    dlg.m_strD = "1";
    dlg.m_strE = "1";
    dlg.m_strF = "1";
    int nResult = 0;
    RunWithDialog([&] { nResult = dlg.DoModal(); },
                  [](OpenDialog& box) {
                      box.TabTo(IDC_A);
                      box.Type("7");
                      box.TabTo(IDC_D);
                      box.Type("9");
                      box.Press(Qt::Key_Return);
                      EXPECT_TRUE(box.IsOpen());
                      EXPECT_EQ(box.FocusId(), IDC_C);
                      box.Press(Qt::Key_Escape);
                  });
    EXPECT_EQ(nResult, IDCANCEL);
    // A comes before the refused row, so its new text stays in the member although the dialog was
    // then cancelled.
    EXPECT_EQ(dlg.m_strA.str(), "7");
    EXPECT_EQ(dlg.m_strB.str(), "1");
    EXPECT_EQ(dlg.m_strC.str(), "1.2e-002");
    // D was typed as 9 but comes after the refused row, so its member keeps the old text.
    EXPECT_EQ(dlg.m_strD.str(), "1");
    EXPECT_EQ(dlg.m_strE.str(), "1");
    EXPECT_EQ(dlg.m_strF.str(), "1");
}

TEST_F(WspTest, OkReturnsIdOkWithTheBoxTexts)
{
    CWsp dlg;
    int nResult = 0;
    RunWithDialog([&] { nResult = dlg.DoModal(); },
                  [](OpenDialog& box) {
                      box.TabTo(IDC_F);
                      box.Press(Qt::Key_Backspace);
                      box.Press(Qt::Key_Return);
                  });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_strF.str(), "");
    EXPECT_EQ(dlg.m_strE.str(), "10");
}

}  // namespace
