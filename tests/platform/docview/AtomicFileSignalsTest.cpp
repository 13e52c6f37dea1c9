// The file writer under signals and threads: a process whose threads write many files at once
// is ended by every signal sent from outside, promptly, whatever it wrote before, and leaves
// complete files and no temporary one.
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ConcurrentWriters.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The signals the writer removes its temporary files for, as a user, a session, a timer or a
// resource limit sends them.
constexpr int kFatalSignals[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT,   SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// How long a process may take to end once signalled: far beyond what ending takes, even in a
// sanitized build, and short of forever, which is what a handler that loops takes.
constexpr auto kEndDeadline = std::chrono::seconds(10);

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The concurrent writers, started through the shell so that a case can set the signals up first.
class Writers {
public:
    Writers(const std::string& shellSetUp, const std::string& folder, int nThreads, int nRounds)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string command = shellSetUp + " exec " + Quote(CONCURRENT_WRITERS) + " " + Quote(folder) + " " +
                                    std::to_string(nThreads) + " " + std::to_string(nRounds);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_output = fds[0];
    }
    ~Writers()
    {
        if (m_pid > 0 && !m_bEnded) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;

    bool Started() const { return m_pid > 0; }

    // Waits until the process has said line, or has ended, or a generous deadline has passed.
    bool WaitForLine(const std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_said.find(line + "\n") == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd fd{m_output, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[256];
            const ssize_t n = ::read(m_output, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            m_said.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    void Send(int nSignal) const { ::kill(m_pid, nSignal); }

    // The process's wait status once it has ended, or nothing if it is still running at the deadline.
    std::optional<int> WaitForEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + kEndDeadline;
        for (;;) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_bEnded = true;
                return status;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_bEnded = false;
    std::string m_said;
};

std::string HowItEnded(const std::optional<int>& status)
{
    if (!status)
        return "still running " + std::to_string(kEndDeadline.count()) + " s after the signal";
    if (WIFSIGNALED(*status))
        return std::string("ended by ") + ::sigabbrev_np(WTERMSIG(*status));
    return "exited with status " + std::to_string(WEXITSTATUS(*status));
}

std::string Expected(int nSignal)
{
    return std::string("ended by ") + ::sigabbrev_np(nSignal);
}

// What in folder is not a complete file of a writer: temporary files and files cut short.
std::vector<std::string> NotComplete(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool bTarget = name.rfind("own-", 0) == 0 || name.rfind("shared-", 0) == 0;
        if (!bTarget || name.find('.') != std::string::npos || !IsCompleteWriterText(ReadWhole(entry.path())))
            found.push_back(name);
    }
    return found;
}

TEST(AtomicFileSignals, AfterAnyNumberOfConcurrentWritesEachSignalEndsTheProcess)
{
    // The number of threads and the rounds each writes before the signal comes; more threads
    // than the writer has places for its temporary files, so that some wait for one.
    const struct {
        int nThreads;
        int nRounds;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {40, 3}};
    for (const auto& c : cases) {
        for (const int nSignal : kFatalSignals) {
            const TempDir dir;
            Writers writers("", dir.Path(), c.nThreads, c.nRounds);
            ASSERT_TRUE(writers.Started());
            const std::string line = std::to_string(c.nThreads) + " threads, " + std::to_string(c.nRounds) +
                                     " rounds, " + ::sigabbrev_np(nSignal);
            ASSERT_TRUE(writers.WaitForLine("done")) << line;
            writers.Send(nSignal);
            EXPECT_EQ(HowItEnded(writers.WaitForEnd()), Expected(nSignal)) << line;
            EXPECT_EQ(NotComplete(dir.Path()), std::vector<std::string>{}) << line;
        }
    }
}

TEST(AtomicFileSignals, ASignalTheProcessIgnoresStaysIgnoredWhateverItWrites)
{
    // As under nohup: the hang-up is ignored, before the writes and after them.
    const TempDir dir;
    Writers writers("trap '' HUP;", dir.Path(), 3, 2);
    ASSERT_TRUE(writers.Started());
    ASSERT_TRUE(writers.WaitForLine("done"));
    writers.Send(SIGHUP);
    // Of two pending signals the lower number, the hang-up, would be taken first.
    writers.Send(SIGTERM);
    EXPECT_EQ(HowItEnded(writers.WaitForEnd()), Expected(SIGTERM));
}

TEST(AtomicFileSignals, ManyThreadsWritingWhenASignalComesLeaveOnlyCompleteFilesAndNoTemporary)
{
    std::mt19937 random(20270101);
    int nRun = 0;
    for (int round = 0; round < 3; ++round) {
        for (const int nSignal : kFatalSignals) {
            const TempDir dir;
            Writers writers("", dir.Path(), 24, 0);
            ASSERT_TRUE(writers.Started());
            const std::string line = std::string("run ") + std::to_string(nRun++) + ", " + ::sigabbrev_np(nSignal);
            ASSERT_TRUE(writers.WaitForLine("writing")) << line;
            // A random moment of the writes, most of them in the middle of one.
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
            writers.Send(nSignal);
            EXPECT_EQ(HowItEnded(writers.WaitForEnd()), Expected(nSignal)) << line;
            EXPECT_EQ(NotComplete(dir.Path()), std::vector<std::string>{}) << line;
        }
    }
}

}  // namespace
