// The file writer: what a failure leaves (the old file, no temporary file, one line with the
// system's reason), what a success keeps (the mode, the links), and the process's signals.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AtomicFile.h"
#include "WriteFaults.h"

namespace fs = std::filesystem;

namespace {

// The tests put AfxWriteFile to work in a temporary folder of their own: they lay out files, may
// arm a fault or a step hook, write, and then compare both the contents and the folder's full
// listing. Because the listing must match exactly, a leftover temporary file fails a test whatever
// its name. Tests that lower a process limit or die by a signal do so in a forked child, which
// reports back only through its wait status, so the test runner itself is untouched.
std::set<std::string> Listing(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Larger than one piece of the writer, so a write is several calls.
const std::string kNew(40000, 'n');

class AtomicFile : public testing::Test {
protected:
    void TearDown() override { file_faults::Clear(); }
    TempDir m_dir;
};

class AtomicFileFault : public AtomicFile, public testing::WithParamInterface<WriteFault> {};

TEST_P(AtomicFileFault, KeepsTheOldFileRemovesTheTemporaryAndGivesTheSystemsReason)
{
    const WriteFault& fault = GetParam();
    const std::string path = m_dir.File("plot.dat");
    // Written before the fault is armed, so that only the write under test can meet it.
    WriteFile(path, "old contents");
    ArmWriteFault(fault);
    const FileResult result = AfxWriteFile(path, kNew);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Kind(), FileFailure::System);
    // The reason alone, for the caller's message to say what it concerns.
    EXPECT_EQ(result.Message(), fault.pszReason);
    // Concerning puts the caller's words and a colon in front of the bare reason.
    EXPECT_EQ(result.Concerning("cannot write 'plot.dat'").Message(),
              std::string("cannot write 'plot.dat': ") + fault.pszReason);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plot.dat"});
}

// Makes one test of each entry in kWriteFaults, so a fault added there is covered without a change
// here.
INSTANTIATE_TEST_SUITE_P(EachFault, AtomicFileFault, testing::ValuesIn(kWriteFaults));

TEST_F(AtomicFile, ShortWritesAreContinuedAndAReplacedFileKeepsItsMode)
{
    const std::string path = m_dir.File("plot.dat");
    WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    file_faults::Set(FileStep::ShortWrite, 2, 0);
    ASSERT_TRUE(AfxWriteFile(path, kNew).Succeeded());
    EXPECT_EQ(ReadFile(path), kNew);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file gets the usual mode under the process's mask.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(AfxWriteFile(m_dir.File("new.dat"), "").Succeeded());
    ::umask(mask);
    ASSERT_EQ(::stat(m_dir.File("new.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"new.dat", "plot.dat"}));
}

TEST_F(AtomicFile, WritesThroughLinksToTheFileTheyNameAndLeavesThemLinks)
{
    // The link's folder need not be writable: the temporary file goes beside the real file.
    fs::create_directory(m_dir.File("links"));
    fs::create_directory(m_dir.File("real"));
    WriteFile(m_dir.File("real/plot.dat"), "old");
    fs::create_symlink("../real/plot.dat", m_dir.File("links/hop.dat"));
    fs::create_symlink("hop.dat", m_dir.File("links/plot.dat"));
    fs::create_symlink("../real/new.dat", m_dir.File("links/dangling.dat"));
    int nWritesBesideTheTarget = 0;
    file_faults::SetStepHook([&](FileStep step) {
        // While the contents are written, the temporary file is beside the real file.
        if (step == FileStep::Write && Listing(m_dir.File("links")).size() == 3u) {
            for (const std::string& name : Listing(m_dir.File("real")))
                nWritesBesideTheTarget += name.find(".dat.") != std::string::npos ? 1 : 0;
        }
    });
    for (const char* name : {"plot.dat", "dangling.dat"}) {
        const std::string link = m_dir.File("links/") + name;
        ASSERT_TRUE(AfxWriteFile(link, kNew).Succeeded()) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(ReadFile(link), kNew) << name;
    }
    EXPECT_GT(nWritesBesideTheTarget, 0);
    EXPECT_EQ(ReadFile(m_dir.File("real/plot.dat")), kNew);
    EXPECT_EQ(Listing(m_dir.File("real")), (std::set<std::string>{"new.dat", "plot.dat"}));
    EXPECT_EQ(Listing(m_dir.File("links")), (std::set<std::string>{"dangling.dat", "hop.dat", "plot.dat"}));
}

TEST_F(AtomicFile, ALinkLoopAndWhatIsNoRegularFileAreRefusedAndLeftAlone)
{
    // The two links name each other, so following them never reaches a file.
    fs::create_symlink("b.png", m_dir.File("a.png"));
    fs::create_symlink("a.png", m_dir.File("b.png"));
    ::mkfifo(m_dir.File("pipe").c_str(), 0600);
    fs::create_symlink("pipe", m_dir.File("to-pipe"));
    fs::create_directory(m_dir.File("folder"));
    const struct {
        const char* pszName;
        const char* pszReason;
    } cases[] = {
        {"a.png", "too many symbolic links"},
        {"pipe", "it is a pipe, not a regular file"},
        {"to-pipe", "it is a pipe, not a regular file"},
        {"folder", "it is a directory"},
    };
    for (const auto& c : cases) {
        const std::string path = m_dir.File(c.pszName);
        const FileResult result = AfxWriteFile(path, kNew);
        // Target marks a refusal because of what the path names, as opposed to System for a failed
        // call. Opening a pipe for writing with no reader would normally block, so a missing
        // refusal could hang the test.
        EXPECT_EQ(result.Kind(), FileFailure::Target) << c.pszName;
        EXPECT_EQ(result.Message(), c.pszReason);
    }
    EXPECT_TRUE(fs::is_symlink(m_dir.File("a.png")));
    EXPECT_TRUE(fs::is_fifo(m_dir.File("pipe")));
    EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"a.png", "b.png", "folder", "pipe", "to-pipe"}));
}

// Runs body in a child process and gives its raw wait status.
template <typename Body>
int InChild(Body body)
{
    // The child leaves through _exit, so the exit handlers and buffered output inherited from the
    // test runner are not run or flushed a second time. The body's return value becomes the exit
    // code; a failed EXPECT in the child would not reach the parent's results.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST_F(AtomicFile, AFileSizeLimitIsReportedInsteadOfEndingTheProcess)
{
    const std::string path = m_dir.File("plot.dat");
    WriteFile(path, "old contents");
    const int status = InChild([&] {
        // The 40000 bytes of kNew cross the limit of 8192 part way. The system then sends SIGXFSZ,
        // which ends a process by default, so getting a message back at all shows that the signal
        // was held off. An unprivileged process cannot raise a lowered hard limit again, hence the
        // child.
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result = AfxWriteFile(path, kNew);
        return result.Message() == "File too large" ? 0 : 1;
    });
    // The exit code below means something only if the child exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plot.dat"});
}

TEST_F(AtomicFile, ASignalThatEndsTheProcessMidWriteRemovesTheTemporaryFile)
{
    const std::string path = m_dir.File("plot.dat");
    WriteFile(path, "old contents");
    // Each signal sent from outside that ends a process by default.
    for (const int nSignal :
         {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF}) {
        const int status = InChild([&] {
            // Some of them end a process with a core dump, which is no part of what is tested.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            file_faults::SetStepHook([nSignal](FileStep step) {
                if (step == FileStep::Write)
                    ::raise(nSignal);
            });
            AfxWriteFile(path, kNew);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << nSignal;
        EXPECT_EQ(WTERMSIG(status), nSignal);
        EXPECT_EQ(ReadFile(path), "old contents");
        EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plot.dat"}) << nSignal;
    }
}

}  // namespace
