/*
 * Drives new, open, save, close, view updates and painting through a started frame, and judges
 * each by what it leaves behind: files on disk, the window title, recorded message boxes and the
 * file dialogs asked for. The fixture starts an application with one untitled document; a test
 * then queues answers, routes a command and checks the outcome. The switches and content of the
 * test document are statics shared by the whole program, so a test that sets one has to put it
 * back. A separate test feeds an archive from a stream of its own.
 */
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMainWindow>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "CArchive.h"
#include "CDocTemplate.h"
#include "CRect.h"
#include "WidgetOf.h"
#include "WriteFaults.h"

namespace {

class Documents : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use m_pFrame and m_pDoc
    // without checking them again.
    void SetUp() override
    {
        m_pFrame = StartNewDocument(m_app);
        ASSERT_NE(m_pFrame, nullptr);
        m_pDoc = m_pFrame->GetActiveDocument();
        ASSERT_NE(m_pDoc, nullptr);
    }

    std::string WindowTitle() const { return native::MainWindowOf(m_pFrame)->windowTitle().toStdString(); }

    // Counts the direct entries of a directory. Where a test keeps one file there it expects 1, so
    // a temporary file left beside the target would show as 2.
    std::size_t EntriesIn(const std::string& dir) const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
            ++n;
        return n;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The settings directory is redirected and the recorders are in place before the
    // application is constructed, and they last until it is gone.
    TempConfigHome m_config;
    TempDir m_dir;
    MessageRecorder m_messages;
    FileDialogAnswers m_dialogs;
    CTestApp m_app;
    CFrameWnd* m_pFrame = nullptr;
    CDocument* m_pDoc = nullptr;
};

TEST_F(Documents, NewKeepsTheOneDocumentAndCallsOnNewDocument)
{
    // The counter is a static that other documents have raised too, so only the difference from
    // this value says something about the command below.
    const int nNew = CTestDoc::s_nNewDocument;
    EXPECT_EQ(m_pDoc->GetTitle().str(), "Untitled");
    EXPECT_EQ(WindowTitle(), "Untitled - Testbed");
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_NEW));
    EXPECT_EQ(CTestDoc::s_nNewDocument, nNew + 1);
    // The same pointer and a live count of 1 together show that the document object is reused, not
    // replaced by a second one.
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    EXPECT_EQ(CTestDoc::s_nLive, 1);
    EXPECT_EQ(CTestFrame::s_nLive, 1);
    EXPECT_EQ(m_app.GetDocTemplate()->GetFrame(), m_pFrame);
    EXPECT_TRUE(m_messages.m_messages.empty());
}

TEST_F(Documents, OpenSetsPathNameAndTitle)
{
    const std::string path = m_dir.File("plot one.sin");
    WriteFile(path, "");
    ASSERT_NE(m_app.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    EXPECT_EQ(m_pDoc->GetPathName().str(), path);
    // The title is the file name with its extension but without the directory; the path name keeps
    // the whole path.
    EXPECT_EQ(m_pDoc->GetTitle().str(), "plot one.sin");
    EXPECT_EQ(WindowTitle(), "plot one.sin - Testbed");
}

TEST_F(Documents, SaveOfANewDocumentAsksForANameAndWritesThroughATemporaryFile)
{
    const std::string path = m_dir.File("saved.sin");
    m_dialogs.m_answers = {path};
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));
    ASSERT_EQ(m_dialogs.m_asked, std::vector<FileDialogKind>{FileDialogKind::SaveAs});
    ASSERT_TRUE(FileExists(path));
    // The document stores s_strContent, which this test does not fill, so a successful save gives
    // a file of zero bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // Only the target remains: the temporary file was renamed into place.
    EXPECT_EQ(EntriesIn(m_dir.Path()), 1u);
    EXPECT_EQ(m_pDoc->GetPathName().str(), path);
    EXPECT_EQ(WindowTitle(), "saved.sin - Testbed");

    // A document named by its own save is saved again without a question.
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));
    EXPECT_EQ(m_dialogs.m_asked.size(), 1u);
    EXPECT_TRUE(m_messages.m_messages.empty());
}

// With no claim from the document, an opened file that has content must not be replaced. Both
// saves have to ask, and the second one moves the document to the copy.
TEST_F(Documents, SaveOfAnOpenedFileWithContentAsksForANameAndNeverOverwritesIt)
{
    const std::string precious = m_dir.File("notes.txt");
    WriteFile(precious, "a file this program never wrote\n");
    ASSERT_NE(m_app.OpenDocumentFile(precious.c_str()), nullptr);

    // The result tells that a handler took the command, not that anything was saved, so it is TRUE
    // for a cancelled dialog and for a failed write as well.
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));  // the dialog is cancelled
    EXPECT_EQ(m_dialogs.m_asked, std::vector<FileDialogKind>{FileDialogKind::SaveAs});
    EXPECT_EQ(ReadFile(precious), "a file this program never wrote\n");

    const std::string copy = m_dir.File("copy.sin");
    m_dialogs.m_answers = {copy};
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));
    EXPECT_EQ(m_dialogs.m_asked.size(), 2u);
    EXPECT_EQ(ReadFile(precious), "a file this program never wrote\n");
    ASSERT_TRUE(FileExists(copy));
    EXPECT_EQ(std::filesystem::file_size(copy), 0u);
    EXPECT_EQ(m_pDoc->GetPathName().str(), copy);
}

TEST_F(Documents, ByDefaultSaveReplacesTheOpenedFileUnasked)
{
    const std::string path = m_dir.File("notes.txt");
    WriteFile(path, "a file the document came from\n");
    ASSERT_NE(m_app.OpenDocumentFile(path.c_str()), nullptr);
    // Switched on only after the open, so the test passes only if the claim is asked for while
    // saving. It is switched off right after the command because later tests rely on a document
    // that claims nothing.
    CTestDoc::s_bDefaultClaim = true;
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));
    CTestDoc::s_bDefaultClaim = false;
    EXPECT_TRUE(m_dialogs.m_asked.empty());
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_TRUE(m_messages.m_messages.empty());
}

// An empty file has nothing to lose, so it is saved in place without a question even though the
// document does not claim it.
TEST_F(Documents, AnOpenedEmptyFileIsSavedInPlace)
{
    const std::string path = m_dir.File("empty.sin");
    WriteFile(path, "");
    ASSERT_NE(m_app.OpenDocumentFile(path.c_str()), nullptr);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));
    EXPECT_TRUE(m_dialogs.m_asked.empty());
    // The new content arrives as a new file renamed over the old one, never by rewriting it.
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The old file still exists while the new one is written, so its inode number cannot be
    // reused, and equal numbers would mean that the file was rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(EntriesIn(m_dir.Path()), 1u);
}

TEST_F(Documents, AFailedSaveIsReportedWithThePath)
{
    // The directory is not created, so the save cannot put a file there. The check below covers
    // the message only up to the path and leaves the reason open.
    const std::string missingDir = m_dir.File("no such dir") + "/plot.sin";
    m_dialogs.m_answers = {missingDir};
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE_AS));
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_NE(m_messages.m_messages[0].find("Cannot save \"" + missingDir + "\""), std::string::npos)
        << m_messages.m_messages[0];
    // A failed save must not give the document the name it could not be saved under.
    EXPECT_EQ(m_pDoc->GetTitle().str(), "Untitled");
}

TEST_F(Documents, ADocumentThatFailsToWriteLeavesTheExistingFileIntact)
{
    const std::string existing = m_dir.File("old.sin");
    WriteFile(existing, "kept");
    m_dialogs.m_answers = {existing};
    // Here the document itself fails, not the file system, so the message carries a general reason
    // instead of a system one.
    CTestDoc::s_bFailWrite = true;
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE_AS));
    CTestDoc::s_bFailWrite = false;
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0], "Cannot save \"" + existing + "\": the document could not be written.");
    EXPECT_EQ(ReadFile(existing), "kept");
    EXPECT_EQ(EntriesIn(m_dir.Path()), 1u);
}

// Runs the save once for each fault. The armed fault and the content are shared by the whole
// program, so they are cleared in TearDown, which also runs when an assertion has ended the test
// early.
class DocumentSaveFault : public Documents, public testing::WithParamInterface<WriteFault> {
protected:
    void TearDown() override
    {
        file_faults::Clear();
        CTestDoc::s_strContent.clear();
    }
};

TEST_P(DocumentSaveFault, LeavesTheExistingFileIntactAndSaysWhyInOneLine)
{
    const std::string existing = m_dir.File("old.sin");
    WriteFile(existing, "old content");
    // Enough for several writes, so that a failure can strike in the middle.
    CTestDoc::s_strContent.assign(40000, 'd');
    m_dialogs.m_answers = {existing};
    // Armed after the old file has been written, so that the fault strikes the save and not the
    // preparation.
    ArmWriteFault(GetParam());
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(m_messages.m_messages,
              std::vector<std::string>{"Cannot save \"" + existing + "\": " + GetParam().pszReason + "."});
    EXPECT_EQ(ReadFile(existing), "old content");
    EXPECT_EQ(EntriesIn(m_dir.Path()), 1u);
    EXPECT_EQ(m_pDoc->GetTitle().str(), "Untitled");
}

INSTANTIATE_TEST_SUITE_P(EachFault, DocumentSaveFault, testing::ValuesIn(kWriteFaults));

TEST_F(Documents, ASaveEndedByASignalLeavesTheOldFileAndNoTemporaryOne)
{
    const std::string existing = m_dir.File("old.sin");
    WriteFile(existing, "old content");
    CTestDoc::s_strContent.assign(40000, 'd');
    m_dialogs.m_answers = {existing};
    // The save runs in a child process, which the signal ends in the middle of its writes.
    const pid_t pid = ::fork();
    // Only the child gets in here. If no signal ended it, it would leave through _exit with status
    // 0, and the parent's WIFSIGNALED check would fail. _exit also skips the destructors, which
    // would otherwise clean up the directory that the parent still has to inspect.
    if (pid == 0) {
        file_faults::SetStepHook([](FileStep step) {
            if (step == FileStep::Write)
                ::raise(SIGTERM);
        });
        m_pFrame->RouteCommand(ID_FILE_SAVE_AS);
        ::_exit(0);
    }
    // The child works on its own copy of the memory, so clearing the content here does not disturb
    // its save. It is done before the assertions, since a failed one would return and leave the
    // content to later tests.
    CTestDoc::s_strContent.clear();
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child has to die of the signal itself. Removing the temporary file must therefore not
    // turn the signal into an ordinary exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(ReadFile(existing), "old content");
    EXPECT_EQ(EntriesIn(m_dir.Path()), 1u);
}

// The file is empty when opened and has content when saved, so the decision to ask must rest on
// what the file holds at the time of the save.
TEST_F(Documents, SaveOfAFileThatGainedContentSinceItWasOpenedAsksForAName)
{
    const std::string path = m_dir.File("shared.sin");
    WriteFile(path, "");
    ASSERT_NE(m_app.OpenDocumentFile(path.c_str()), nullptr);
    WriteFile(path, "written by another program");
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE));  // the dialog is cancelled
    EXPECT_EQ(m_dialogs.m_asked, std::vector<FileDialogKind>{FileDialogKind::SaveAs});
    EXPECT_EQ(ReadFile(path), "written by another program");
}

// Renaming a new file over a pipe would silently replace it, so the kind of the target is checked
// again after the refused save.
TEST_F(Documents, SaveOverSomethingThatIsNotARegularFileIsRefusedAndLeavesItInPlace)
{
    const struct {
        const char* pszName;
        std::function<void(const std::string&)> make;
        bool (*isKind)(const std::filesystem::path&);
        const char* pszReason;
    } cases[] = {
        {"pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); },
         "it is a pipe, not a regular file"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }, "it is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = m_dir.File(c.pszName);
        c.make(path);
        // Both cases use the same recorder, so the message of the case before has to go for the
        // comparison to see just one.
        m_messages.m_messages.clear();
        m_dialogs.m_answers = {path};
        EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_SAVE_AS));
        EXPECT_EQ(m_messages.m_messages,
                  std::vector<std::string>{"Cannot save \"" + path + "\": " + c.pszReason + "."});
        EXPECT_TRUE(c.isKind(path));
        EXPECT_EQ(m_pDoc->GetTitle().str(), "Untitled");
    }
    // The pipe and the folder both stay in the directory, so 2 entries are expected and a leftover
    // temporary file would make 3.
    EXPECT_EQ(EntriesIn(m_dir.Path()), std::size(cases));
}

TEST_F(Documents, ContentsTheDocumentRefusesFailTheOpenAndKeepTheOpenDocument)
{
    const std::string kept = m_dir.File("kept.sin");
    const std::string refused = m_dir.File("refused.sin");
    WriteFile(kept, "");
    WriteFile(refused, "anything");
    ASSERT_NE(m_app.OpenDocumentFile(kept.c_str()), nullptr);
    // Set after the first file was opened, so that only the second load is refused. The text
    // appears in the message between the path and the full stop.
    CTestDoc::s_strRefusal = "line 2 is no good";
    EXPECT_EQ(m_app.OpenDocumentFile(refused.c_str()), nullptr);
    CTestDoc::s_strRefusal.clear();
    EXPECT_EQ(m_messages.m_messages, std::vector<std::string>{"Cannot open \"" + refused + "\": line 2 is no good."});
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    EXPECT_EQ(m_pDoc->GetPathName().str(), kept);
    EXPECT_EQ(WindowTitle(), "kept.sin - Testbed");
    EXPECT_EQ(ReadFile(refused), "anything");
}

// A stream that hands out one byte per read, as a slow file may, and can fail part way.
class CTrickleStream : public CArchive::Stream {
public:
    // With the default nFailAt the position cannot reach the failing point, so the stream simply
    // ends after its last byte.
    explicit CTrickleStream(std::string bytes, std::size_t nFailAt = std::string::npos)
        : m_bytes(std::move(bytes)),
          m_nFailAt(nFailAt)
    {}
    // Returns 0 both at the end and on a failure; HasFailed tells them apart. With "Sinelog" and
    // nFailAt 3, three calls deliver S, i and n, and the fourth sets the flag and returns 0. The
    // flag stays set, so later reads give nothing either.
    UINT Read(void* lpBuf, UINT nMax) override
    {
        if (m_nNext == m_nFailAt)
            m_bFailed = TRUE;
        if (m_bFailed || nMax == 0 || m_nNext == m_bytes.size())
            return 0;
        static_cast<char*>(lpBuf)[0] = m_bytes[m_nNext++];
        return 1;
    }
    BOOL Write(const void*, UINT) override { return FALSE; }
    BOOL HasFailed() const override { return m_bFailed; }

private:
    std::string m_bytes;
    std::size_t m_nFailAt;
    std::size_t m_nNext = 0;
    BOOL m_bFailed = FALSE;
};

TEST(Archive, ReadsWhatItIsAskedForAcrossShortReadsAndTellsAFailure)
{
    // Zeroed so that the seven bytes read below are followed by a terminator when the buffer is
    // turned into a string.
    char buffer[16] = {};
    CTrickleStream whole("Sinelog");
    CArchive ar(whole, CArchive::load);
    // The stream gives one byte a call, so the archive has to go on reading until it has all 4.
    EXPECT_EQ(ar.Read(buffer, 4), 4u);
    // Asks for 12 bytes when only 3 of the 7 are left. A short count with no failure means the end
    // of the data.
    EXPECT_EQ(ar.Read(buffer + 4, sizeof buffer - 4), 3u);
    EXPECT_EQ(std::string(buffer), "Sinelog");
    EXPECT_FALSE(ar.HasFailed());

    CTrickleStream failing("Sinelog", 3);
    CArchive arFailing(failing, CArchive::load);
    EXPECT_EQ(arFailing.Read(buffer, sizeof buffer), 3u);
    EXPECT_TRUE(arFailing.HasFailed());
}

TEST_F(Documents, OnlyAModifiedDocumentAsksToBeSaved)
{
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_NEW));
    EXPECT_TRUE(m_messages.m_messages.empty());

    m_pDoc->SetModifiedFlag(TRUE);
    m_messages.m_nAnswer = IDCANCEL;
    // Taken after the first New, which was carried out; the cancelled one below must leave the
    // count here and the next one must raise it by 1.
    const int nNew = CTestDoc::s_nNewDocument;
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_NEW));
    EXPECT_EQ(m_messages.m_messages, std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(CTestDoc::s_nNewDocument, nNew);  // cancelled

    m_messages.m_nAnswer = IDNO;
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_FILE_NEW));
    EXPECT_EQ(CTestDoc::s_nNewDocument, nNew + 1);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(Documents, ClosingTheFrameAsksOnlyWhenModified)
{
    m_pDoc->SetModifiedFlag(TRUE);
    m_messages.m_nAnswer = IDCANCEL;
    m_pFrame->ShowWindow(SW_SHOW);
    // A result of 0 means that the frame refused to close, and 1 below that it closed.
    EXPECT_EQ(m_pFrame->SendMessage(WM_CLOSE), 0);
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_TRUE(m_pFrame->IsWindowVisible());

    // The answer is still IDCANCEL, so an unwanted question would both add a message and keep the
    // window open.
    m_pDoc->SetModifiedFlag(FALSE);
    EXPECT_EQ(m_pFrame->SendMessage(WM_CLOSE), 1);
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
}

TEST_F(Documents, UpdateAllViewsReachesEveryViewButTheSender)
{
    auto* pView = static_cast<CTestView*>(m_pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    // Starting the document may already have updated the view, so the count is compared with its
    // value here and not with 0.
    const int nBefore = pView->m_nUpdates;
    m_pDoc->UpdateAllViews(nullptr);
    EXPECT_EQ(pView->m_nUpdates, nBefore + 1);
    m_pDoc->UpdateAllViews(pView);
    EXPECT_EQ(pView->m_nUpdates, nBefore + 1);
}

TEST_F(Documents, TheViewHasItsClientSizeBeforeTheFrameIsShown)
{
    CRect rect;
    m_pFrame->GetActiveView()->GetClientRect(rect);
    CRect frameRect;
    m_pFrame->GetClientRect(frameRect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.Width(), frameRect.Width());
    // Only bounds are checked, as the view shares the height with other parts of the frame. For a
    // frame 400 high, a view from 201 to 399 would pass.
    EXPECT_GT(rect.Height(), frameRect.Height() / 2);
    EXPECT_LT(rect.Height(), frameRect.Height());
}

TEST_F(Documents, TheViewPaintsThroughOnDrawIntoItsNativeWindow)
{
    auto* pView = static_cast<CTestView*>(m_pFrame->GetActiveView());
    QWidget* pWidget = native::WidgetOf(pView);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_TRUE(pWidget->testAttribute(Qt::WA_NativeWindow));
    m_pFrame->ShowWindow(SW_SHOW);
    // Read after the window is shown, since showing may paint as well; the increase has to come
    // from the grab, which makes the widget render itself.
    const int nDraws = pView->m_nDraws;
    const QImage shot = pWidget->grab().toImage();
    EXPECT_GT(pView->m_nDraws, nDraws);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
    CRect rect;
    pView->GetClientRect(rect);
    EXPECT_EQ(rect.Width(), pWidget->width());
    EXPECT_EQ(rect.Height(), pWidget->height());
    EXPECT_GT(rect.Width(), 0);
    m_pFrame->ShowWindow(SW_HIDE);
}

}  // namespace
