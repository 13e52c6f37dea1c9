/*
 * Checks the base machinery of the classes: creation and kind tests through runtime class records,
 * message-map lookup, and the diagnostic macros. The lookup tests call OnCmdMsg on a lone
 * document, so no frame or view takes part in the search. Its last argument decides between asking
 * and acting: with an info record it only reports the target, with null it runs the handler. The
 * trace and assertion tests are compiled only in debug builds, where those macros have an effect.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "CDumpContext.h"
#include "Diagnostics.h"

namespace {

// One row per class: a base it must be a kind of, and an unrelated class it must not be.
struct CreationCase {
    CRuntimeClass* pClass;
    const char* pszName;
    CRuntimeClass* pKindOf;
    CRuntimeClass* pNotKindOf;
};

TEST(RuntimeClass, CreatesEachClassByItsRecordWithItsKinds)
{
    const CreationCase cases[] = {
        {RUNTIME_CLASS(CTestDoc), "CTestDoc", RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CWnd)},
        {RUNTIME_CLASS(CTestView), "CTestView", RUNTIME_CLASS(CView), RUNTIME_CLASS(CFrameWnd)},
        {RUNTIME_CLASS(CTestFrame), "CTestFrame", RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView)},
        {RUNTIME_CLASS(CFrameWnd), "CFrameWnd", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CDocument)},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // CreateObject hands over a new object, which the pointer deletes at the end of each
        // round.
        std::unique_ptr<CObject> pObject(c.pClass->CreateObject());
        ASSERT_NE(pObject, nullptr);
        EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, c.pszName);
        // Compares the addresses of the records, so the object must give the very record it was
        // created from, not one with the same name.
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pClass);
        EXPECT_TRUE(pObject->IsKindOf(c.pKindOf));
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CObject)));
        EXPECT_FALSE(pObject->IsKindOf(c.pNotKindOf));
    }
}

TEST(RuntimeClass, AbstractClassesAreNotCreatable)
{
    // An abstract class still has a record for kind tests, but creating from it gives null instead
    // of an object.
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CWinApp)->CreateObject(), nullptr);
}

TEST(RuntimeClass, DumpNamesTheClass)
{
    CTestDoc doc;
    std::string text;
    CDumpContext dc(&text);
    doc.Dump(dc);
    // rfind with position 0 matches only at the start of the text; what follows the "$" differs
    // from run to run and is not compared.
    EXPECT_EQ(text.rfind("a CTestDoc at $", 0), 0u) << text;
}

TEST(MessageMap, LooksUpTheClassAndThenItsBases)
{
    CTestDoc doc;
    AFX_CMDHANDLERINFO info{nullptr};
    EXPECT_TRUE(doc.OnCmdMsg(ID_T_DOC, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &doc);
    // Save and Save As come from the document base class's table.
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, &info));
    // A document alone knows neither the view's command nor one without a handler, so both lookups
    // fail.
    EXPECT_FALSE(doc.OnCmdMsg(ID_T_VIEW, CN_COMMAND, nullptr, &info));
    EXPECT_FALSE(doc.OnCmdMsg(ID_EDIT_COPY, CN_COMMAND, nullptr, &info));
}

TEST(MessageMap, AQueryRunsNoHandler)
{
    CTestDoc doc;
    HandledLog().clear();
    AFX_CMDHANDLERINFO info{nullptr};
    EXPECT_TRUE(doc.OnCmdMsg(ID_T_DOC, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(HandledLog().empty());
    // The same call without an info record does run the handler, which proves that the empty log
    // above was due to the query.
    EXPECT_TRUE(doc.OnCmdMsg(ID_T_DOC, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(HandledLog(), std::vector<std::string>{"doc:40002"});
}

#ifndef NDEBUG
TEST(Diagnostics, TraceGoesToTheHook)
{
    std::string traced;
    AfxSetTraceHook([&](std::string_view text) { traced += text; });
    TRACE0("Failed to create toolbar\n");
    // The hook holds a reference to a local string, so it has to be removed before the test
    // returns.
    AfxSetTraceHook({});
    EXPECT_EQ(traced, "Failed to create toolbar\n");
}

TEST(Diagnostics, TraceWritesToStandardErrorWithoutHook)
{
    testing::internal::CaptureStderr();
    TRACE0("Failed to create status bar\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create status bar\n");
}

TEST(DiagnosticsDeathTest, FailedAssertionReportsFileAndLine)
{
    // Qt runs threads of its own here, so the child is a fresh run of this test, not a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each EXPECT_DEATH runs its statement in a child process, so the test itself goes on after
    // the failed assertion.
    EXPECT_DEATH(ASSERT(1 == 2), "Assertion failed: .*RuntimeClassTest.cpp, line [0-9]+");
    CTestDoc* pNoDoc = nullptr;
    EXPECT_DEATH(ASSERT_VALID(pNoDoc), "Assertion failed");
}
#endif

TEST(Diagnostics, VerifyEvaluatesItsExpression)
{
    int nCalls = 0;
    // VERIFY must evaluate its expression in release builds too, which is why this test stands
    // outside the debug-only block.
    VERIFY(++nCalls == 1);
    EXPECT_EQ(nCalls, 1);
    CTestDoc doc;
    ASSERT_VALID(&doc);
}

}  // namespace
