/*
 * Opens paths that cannot be opened as documents, and expects one message with the path and the
 * reason each time. Each case builds its own obstacle in a temporary directory or names a device.
 * Every case runs twice: with a document open, which must survive, and with none, where no window,
 * view or document may remain.
 */
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "CDocTemplate.h"
#include "FileFaultSeam.h"

namespace {

struct BadPathCase {
    // Shown as a trace, so that a failure names the case and not just its index.
    const char* pszKind;
    std::function<std::string(const TempDir&)> make;  // the path to open
    // The exact words expected between the path and the closing full stop of the message.
    const char* pszReason;
};

const BadPathCase kBadPaths[] = {
    {"missing", [](const TempDir& dir) { return dir.File("absent.sin"); }, "the file does not exist"},
    {"directory",
     [](const TempDir& dir) {
         std::filesystem::create_directory(dir.File("folder"));
         return dir.File("folder");
     },
     "it is a directory"},
    {"fifo",
     [](const TempDir& dir) {
         ::mkfifo(dir.File("pipe").c_str(), 0600);
         return dir.File("pipe");
     },
     "it is a pipe, not a regular file"},
    // Root reads every file, so the refusal comes from the seam, as the system would give it.
    {"unreadable",
     [](const TempDir& dir) {
         WriteFile(dir.File("secret.sin"), "x");
         file_faults::Set(FileStep::OpenForReading, 1, EACCES);
         return dir.File("secret.sin");
     },
     "permission denied"},
    {"character device", [](const TempDir&) { return std::string("/dev/null"); }, "it is a device, not a regular file"},
    {"below a file",
     [](const TempDir& dir) {
         // A regular file stands where the path needs a directory, so the lookup fails before it
         // gets to the last name.
         WriteFile(dir.File("plain"), "");
         return dir.File("plain") + "/inner.sin";
     },
     "a part of the path is not a directory"},
};

class OpenBadPath : public testing::TestWithParam<int> {
protected:
    // The unreadable case arms a fault that is shared by the whole program and must not reach the
    // next test.
    void TearDown() override { file_faults::Clear(); }

    TempConfigHome m_config;
    TempDir m_dir;
    MessageRecorder m_messages;
    CTestApp m_app;
};

TEST_P(OpenBadPath, ShowsOneLineNamingThePathAndKeepsTheDocument)
{
    const BadPathCase& c = kBadPaths[GetParam()];
    SCOPED_TRACE(c.pszKind);
    CFrameWnd* pFrame = StartNewDocument(m_app);
    ASSERT_NE(pFrame, nullptr);
    CDocument* pDoc = pFrame->GetActiveDocument();

    // Made only after the document is started, so that an armed fault meets the open below and not
    // the start-up.
    const std::string path = c.make(m_dir);
    EXPECT_EQ(m_app.OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0], "Cannot open \"" + path + "\": " + c.pszReason + ".");
    EXPECT_EQ(m_messages.m_messages[0].find('\n'), std::string::npos);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    EXPECT_EQ(pDoc->GetTitle().str(), "Untitled");
    EXPECT_TRUE(m_app.GetRecentFileList().empty());
}

TEST_P(OpenBadPath, AsTheFirstDocumentLeavesNoWindowBehind)
{
    const BadPathCase& c = kBadPaths[GetParam()];
    m_app.LoadStdProfileSettings(4);
    // Starting a document and closing it again leaves an application without a window, so the open
    // below has to build its own and take it down when it fails.
    StartNewDocument(m_app);
    m_app.GetDocTemplate()->CloseAllDocuments();
    const std::string path = c.make(m_dir);
    EXPECT_EQ(m_app.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(CTestFrame::s_nLive, 0);
    EXPECT_EQ(CTestDoc::s_nLive, 0);
    EXPECT_EQ(CTestView::s_nLive, 0);
}

// The upper end is not included: with six cases the indexes run from 0 to 5, and a new entry in
// the table is picked up by itself.
INSTANTIATE_TEST_SUITE_P(EachKind, OpenBadPath, testing::Range(0, static_cast<int>(std::size(kBadPaths))));

}  // namespace
