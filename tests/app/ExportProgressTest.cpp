// The progress line of a long export, on a real pseudo-terminal and on a pipe, with a clock the
// test moves by hand.
#include "ExportProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: what the program writes to the terminal end is read back at the other.
class Terminal {
public:
    Terminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        const char* name = ::ptsname(m_master);
        m_terminal = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
        termios raw{};
        if (m_terminal >= 0 && ::tcgetattr(m_terminal, &raw) == 0) {
            // Bytes pass unchanged, as the program wrote them.
            ::cfmakeraw(&raw);
            ::tcsetattr(m_terminal, TCSANOW, &raw);
        }
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal()
    {
        if (m_terminal >= 0)
            ::close(m_terminal);
        if (m_master >= 0)
            ::close(m_master);
    }

    bool Open() const { return m_master >= 0 && m_terminal >= 0; }
    int Fd() const { return m_terminal; }
    void SetColumns(unsigned short columns) const
    {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        ::ioctl(m_terminal, TIOCSWINSZ, &size);
    }
    // Everything written since the last call.
    std::string Read() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    int m_master = -1;
    int m_terminal = -1;
};

// A clock that moves only when the test says so.
struct HandClock {
    std::chrono::steady_clock::time_point now{};
    ExportProgress::Clock Clock()
    {
        return [this] { return now; };
    }
};

constexpr const char* kClear = "\r\033[K";

class ProgressOnATerminal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(terminal.Open()); }

    const Terminal terminal;
    HandClock clock;
};

TEST_F(ProgressOnATerminal, TheLineAppearsAfterTheDelayIsRedrawnInPlaceAndIsTakenOff)
{
    terminal.SetColumns(80);
    {
        ExportProgress progress(terminal.Fd(), "sinelog: writing plot.png:", 1s, clock.Clock());
        progress.Report(0.1);
        clock.now += 999ms;
        progress.Report(0.2);
        EXPECT_EQ(terminal.Read(), "") << "nothing before the delay";

        clock.now += 1ms;
        progress.Report(0.25);
        progress.Report(0.251);  // the same whole per cent is not drawn again
        progress.Report(1.0);
        EXPECT_EQ(terminal.Read(),
                  std::string(kClear) + "sinelog: writing plot.png: 25%" + kClear + "sinelog: writing plot.png: 100%");
        progress.Clear();
        EXPECT_EQ(terminal.Read(), kClear);
        progress.Clear();
        EXPECT_EQ(terminal.Read(), "") << "a line taken off once";
        progress.Report(std::numeric_limits<double>::quiet_NaN());
        progress.Report(7.0);
        EXPECT_EQ(terminal.Read(),
                  std::string(kClear) + "sinelog: writing plot.png: 0%" + kClear + "sinelog: writing plot.png: 100%");
    }
    EXPECT_EQ(terminal.Read(), kClear) << "the line is taken off when the indicator goes";

    // An export done before the delay leaves the terminal as it was.
    {
        ExportProgress progress(terminal.Fd(), "sinelog: writing plot.png:", 1s, clock.Clock());
        progress.Report(1.0);
    }
    EXPECT_EQ(terminal.Read(), "");
}

TEST_F(ProgressOnATerminal, TheLineNeverWrapsOnANarrowTerminalNorSplitsALetter)
{
    terminal.SetColumns(16);
    ExportProgress progress(terminal.Fd(), "sinelog: wykres ąę.png:", 0ms, clock.Clock());
    progress.Report(0.5);
    // Fifteen characters: "sinelog: wykres" and nothing of the letters after it.
    EXPECT_EQ(terminal.Read(), std::string(kClear) + "sinelog: wykres");
    terminal.SetColumns(20);
    progress.Report(0.6);
    EXPECT_EQ(terminal.Read(), std::string(kClear) + "sinelog: wykres ąę.");
}

TEST(ExportProgress, NothingIsWrittenWhereTheStreamIsNoTerminal)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    HandClock clock;
    {
        ExportProgress progress(ends[1], "sinelog: writing plot.png:", 0ms, clock.Clock());
        progress.Report(0.5);
        progress.Report(1.0);
        progress.Clear();
    }
    ::close(ends[1]);
    char buffer[64];
    EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 0);
    ::close(ends[0]);
}

}  // namespace
