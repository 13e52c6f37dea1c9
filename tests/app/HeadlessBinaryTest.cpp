// Runs the built sinelog executable the way a user does and checks exit statuses, output and files.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // The exit status, or -1 when the shell that ran the command did not exit normally.
    int status;
    std::string out;
    std::string err;
};

// Wraps text for the shell in single quotes, inside which only the quote itself is special. A
// quote closes the string, adds an escaped quote and opens the string again, so it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// reads as empty, the same as one with nothing in it.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A final newline adds no line: "a\n" and "a" both give one, and empty text gives none. The counts
// of error lines and table rows depend on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class HeadlessBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(SINELOG_TEST_WORK_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an earlier run left. Nothing is removed after the test, so the files of a
        // failed one can still be looked at.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    Outcome Sinelog(const std::vector<std::string>& args, const std::string& environment = {}) const
    {
        std::string command = environment + " " + Quote(SINELOG_BINARY);
        for (const std::string& arg : args)
            command.append(" ").append(Quote(arg));
        return Run(command);
    }

    // A shell command run in the test's folder, with what it wrote.
    Outcome Run(std::string command) const
    {
        command = "cd " + Quote(m_dir.string()) + " && " + command;
        const fs::path out = m_dir.parent_path() / (m_dir.filename().string() + ".out");
        const fs::path err = m_dir.parent_path() / (m_dir.filename().string() + ".err");
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int raw = std::system(command.c_str());
        Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    // Lists files and folders by name in whatever order the file system gives, so callers
    // expecting several names sort them first.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_dir;
};

struct FailureCase {
    std::vector<std::string> args;
    const char* problem;  // a part of the one line on standard error
    bool usage;           // a command line that cannot be carried out, whose line points to the usage
};

constexpr std::string_view kUsageHintEnd = "; see sinelog --help";

bool EndsWithUsageHint(const std::string& line)
{
    // The length is compared first: on a shorter line the subtraction would wrap round and substr
    // would throw.
    return line.size() >= kUsageHintEnd.size() && line.substr(line.size() - kUsageHintEnd.size()) == kUsageHintEnd;
}

TEST_F(HeadlessBinary, ErrorsExitWithTwoAndLeaveNoFile)
{
    std::ofstream(m_dir / "afile") << "x";
    fs::create_directory(m_dir / "adir.csv");
    // A folder named like an option, to show that the argument after --table is its value.
    fs::create_directory(m_dir / "--coefficients");
    const std::vector<std::string> before = {"--coefficients", "adir.csv", "afile"};
    const FailureCase cases[] = {
        {{"--export", "out.png", "--bogus"}, "unknown option '--bogus'", true},
        {{"--export"}, "option --export needs a value", true},
        {{"--export", "out.png", "--size", "0x600"}, "is not two positive integers", true},
        {{"--export=out.png", "--size=99999x99999"}, "is too large", true},
        {{"--export", "out.gif"}, "unknown extension", true},
        {{"--export", "two\nlines.gif"}, "'two?lines.gif'", true},
        {{"--export", "out.png", "--coefficients", "2,5"}, "exactly six values", true},
        {{"--coefficients=1,2,3,4,5,6"}, "need --export FILE, --table FILE or --summary FILE", true},
        {{"--help", "extra"}, "option --help takes no other arguments", true},
        {{"--version=2"}, "option --version takes no value", true},
        {{"--export", "no\nfolder/out.png"}, "'no?folder/out.png'", false},
        {{"--export", "afile/out.png"}, "afile/out.png", false},
        {{"--export", "missing/out.svg"}, "missing/out.svg", false},
        {{"--table", "afile/t.csv"}, "afile/t.csv", false},
        {{"--table", "adir.csv"}, "adir.csv", false},
        {{"--table", "--coefficients"}, "--coefficients", false},
        {{"--summary", "afile/s.csv"}, "afile/s.csv", false},
    };
    for (const auto& c : cases) {
        const Outcome run = Sinelog(c.args);
        const std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << line << ": " << run.err;
        EXPECT_EQ(lines[0].rfind("sinelog: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
        EXPECT_EQ(EndsWithUsageHint(lines[0]), c.usage) << lines[0];
        std::vector<std::string> after = Entries();
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << line;
        EXPECT_TRUE(fs::is_empty(m_dir / "adir.csv")) << line;
    }
}

// A display number no X server listens on here, from nFirst on: tests that run side by side
// start from numbers of their own.
std::string UnreachableDisplay(int nFirst = 987)
{
    int n = nFirst;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        ++n;
    return ":" + std::to_string(n);
}

TEST_F(HeadlessBinary, WindowCommandLinesFailInOneLineWithoutADisplay)
{
    struct WindowCase {
        std::vector<std::string> args;
        std::string environment;
        int status;
        std::string problem;
    };
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
    const std::string display = UnreachableDisplay();
    const std::string unreachable = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + display;
    const WindowCase cases[] = {
        {{"-z"}, noDisplay, 2, "unknown option '-z'"},
        {{"-p"}, noDisplay, 2, "'-p' needs a file name"},
        {{"-pt", "a.sin"}, noDisplay, 2, "'-pt' needs a printer name"},
        {{"a.sin", "b.sin"}, noDisplay, 2, "unexpected argument 'b.sin'"},
        {{}, noDisplay, 1, "no display"},
        {{"some.file"}, noDisplay, 1, "no display"},
        // Names from the command line reach the terminal made printable, on one line.
        {{"x", "a\nb"}, noDisplay, 2, "unexpected argument 'a?b'"},
        {{"-\x1b[2J"}, noDisplay, 2, "unknown option '-?[2J'"},
        // A mark that turns the rest of the line around would show another name than the file's.
        {{"x", "evil\u202Egnp.exe"}, noDisplay, 2, "unexpected argument 'evil?gnp.exe'"},
        {{"-\u2066x\u2069"}, noDisplay, 2, "unknown option '-?x?'"},
        {{"x", "a\nb"}, unreachable, 2, "unexpected argument 'a?b'"},
        // A display that is set but not there ends start-up in one line, not in Qt's abort.
        {{}, unreachable, 1, "cannot connect to the display '" + display + "' (DISPLAY)"},
        {{"some.file"}, unreachable, 1, "cannot connect to the display '" + display + "' (DISPLAY)"},
        {{}, "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=" + display, 1, "cannot connect to the display"},
        {{}, "env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM=xcb", 1, "no display"},
        // Any other platform Qt cannot start is named, on the same one line.
        {{}, "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nosuchplatform DISPLAY=" + display, 1, "cannot open the window: "},
    };
    for (const auto& c : cases) {
        const Outcome run = Sinelog(c.args, c.environment);
        const std::string line = testing::PrintToString(c.args) + " with " + c.environment;
        EXPECT_EQ(run.status, c.status) << line;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << line << ": " << run.err;
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
        EXPECT_EQ(EndsWithUsageHint(lines[0]), c.status == 2) << lines[0];
        EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << line;
    }
}

// A local socket where an X or Wayland server would listen, removed with the object: listening,
// it accepts each connection and closes it at once, as a server going away does; not listening,
// it refuses every connection.
class ServerSocket {
public:
    ServerSocket(fs::path path, bool bListening) : m_path(std::move(path))
    {
        fs::create_directories(m_path.parent_path());
        fs::remove(m_path);
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_path.c_str());
        EXPECT_EQ(bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << m_path;
        if (!bListening)
            return;
        EXPECT_EQ(listen(m_fd, 16), 0);
        m_closer = std::jthread([fd = m_fd](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                pollfd ready{fd, POLLIN, 0};
                if (poll(&ready, 1, 50) == 1)
                    close(accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
            }
        });
    }
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;
    ~ServerSocket()
    {
        if (m_closer.joinable()) {
            m_closer.request_stop();
            m_closer.join();
        }
        close(m_fd);
        fs::remove(m_path);
    }

private:
    fs::path m_path;
    int m_fd = -1;
    std::jthread m_closer;
};

TEST_F(HeadlessBinary, AWindowSystemThatRefusesOrDropsTheConnectionIsNamedInOneLine)
{
    const std::string display = UnreachableDisplay(1987);
    const fs::path xSocket = "/tmp/.X11-unix/X" + display.substr(1);
    // Short, for a socket's path has room for 107 bytes only.
    char runtimeTemplate[] = "/tmp/sinelog-rt-XXXXXX";
    ASSERT_NE(mkdtemp(runtimeTemplate), nullptr);
    const fs::path runtime = runtimeTemplate;
    struct StartCase {
        bool bListening;
        fs::path socket;
        std::string environment;
        std::string problem;
    };
    const std::string x11 = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + display;
    const std::string wayland =
        "env -u DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=" + runtime.string() + " WAYLAND_DISPLAY=wl-test";
    const StartCase cases[] = {
        {true, xSocket, x11, "cannot open the window: the display '" + display + "' closed the connection"},
        {false, xSocket, x11, "cannot open the window: cannot connect to the display '" + display + "' (DISPLAY)"},
        {true, runtime / "wl-test", wayland, "the Wayland display 'wl-test' closed the connection"},
        {false, runtime / "wl-test", wayland, "cannot connect to the Wayland display 'wl-test' (WAYLAND_DISPLAY)"},
        {false, runtime / "unused", "env -u DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-test",
         "no runtime folder is set for the Wayland display (XDG_RUNTIME_DIR)"},
        // A platform that starts without a screen would abort at the first window.
        {false, runtime / "unused", "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb:fb=/dev/null",
         "the window system 'linuxfb' has no screen"},
        {false, runtime / "unused", "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nosuchplatform",
         "the window system 'nosuchplatform' could not be started (QT_QPA_PLATFORM)"},
    };
    for (const auto& c : cases) {
        const ServerSocket server(c.socket, c.bListening);
        const Outcome run = Sinelog({}, c.environment);
        const std::string line = c.environment + (c.bListening ? " (accepting)" : " (refusing)");
        EXPECT_EQ(run.status, 1) << line;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << line << ": " << run.err;
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("einstall"), std::string::npos) << lines[0];
    }
    fs::remove_all(runtime);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// AddressSanitizer and ThreadSanitizer reserve far more address space than any limit here would
// allow, so this runs in plain builds; everywhere, the export's own test throws std::bad_alloc
// from a drawing.
TEST_F(HeadlessBinary, MemoryRunningOutWhileDrawingIsTheCleanMemoryLimitError)
{
    const std::vector<std::string> args = {"--export", "big.png", "--size", "4096x4096"};
    const auto within = [&](long nKiB) { return Sinelog(args, "ulimit -v " + std::to_string(nKiB) + " &&"); };
    // The least address-space limit, to within a quarter MiB, under which the export works.
    long nLow = 64 * 1024;
    long nHigh = 8 * 1024 * 1024;
    ASSERT_EQ(within(nHigh).status, 0) << within(nHigh).err;
    while (nHigh - nLow > 256) {
        const long nMiddle = nLow + (nHigh - nLow) / 2;
        if (within(nMiddle).status == 0)
            nHigh = nMiddle;
        else
            nLow = nMiddle;
    }
    // Just below it the image still fits but painting it may not, which is where a failure deep
    // inside a library would strike: every run there works or ends in the one line.
    for (long nKiB = nHigh - 8 * 1024; nKiB < nHigh; nKiB += 256) {
        const Outcome run = within(nKiB);
        const bool bWorked = run.status == 0 && run.err.empty();
        // The limit is what failed, not the image's size.
        const bool bTooLarge = run.status == 2 && run.err == "sinelog: cannot write 'big.png': not enough memory "
                                                             "within the memory limit of " +
                                                                 std::to_string(nKiB) + " KiB (ulimit -v)\n";
        ASSERT_TRUE(bWorked || bTooLarge) << nKiB << " KiB: status " << run.status << ", " << run.err;
    }
}
#endif

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(HeadlessBinary, AnExportUnderAnyMemoryLimitIsCompleteOrTheOneLineMemoryError)
{
    // Qt's PDF engine, finishing the file, is where memory ran out unchecked; the other formats
    // and sizes show that every export ends one of the two ways.
    const struct {
        const char* name;
        const char* size;
        std::string_view magic;
    } exports[] = {
        {"plot.pdf", "800x600", "%PDF-"},
        {"plot.pdf", "20x20", "%PDF-"},
        {"plot.pdf", "4000x3000", "%PDF-"},
        {"plot.svg", "800x600", "<?xml"},
        {"plot.png", "300x200", "\x89PNG"},
    };
    const fs::path cache = m_dir.parent_path() / (m_dir.filename().string() + ".cache");
    for (const auto& e : exports) {
        int nWorked = 0;
        int nRefused = 0;
        // From about what loading the program itself takes to past what a PDF page needs.
        for (long nKiB = 8 * 1024; nKiB <= 176 * 1024; nKiB += 4 * 1024) {
            const std::string where = std::string(e.name) + " " + e.size + " under " + std::to_string(nKiB) + " KiB";
            std::ofstream(m_dir / e.name) << "old contents";
            // An empty cache, so that every export looks its faces up afresh.
            fs::remove_all(cache);
            const Outcome run = Sinelog({"--export", e.name, "--size", e.size},
                                        "export XDG_CACHE_HOME=" + Quote(cache.string()) + "; ulimit -v " +
                                            std::to_string(nKiB) + " &&");
            EXPECT_EQ(Entries(), std::vector<std::string>{e.name}) << where;
            const std::string written = ReadFile(m_dir / e.name);
            if (run.status == 0) {
                ++nWorked;
                EXPECT_EQ(run.err, "") << where;
                EXPECT_EQ(written.substr(0, e.magic.size()), e.magic) << where;
                if (e.magic == "%PDF-") {
                    const std::string check = "pdfinfo " + Quote((m_dir / e.name).string()) + " >/dev/null 2>&1";
                    EXPECT_EQ(std::system(check.c_str()), 0) << where;
                }
                continue;
            }
            ++nRefused;
            EXPECT_EQ(run.status, 2) << where << ": " << run.err;
            const std::vector<std::string> lines = Lines(run.err);
            ASSERT_EQ(lines.size(), 1u) << where << ": " << run.err;
            EXPECT_NE(lines[0].find("not enough memory within the memory limit of " + std::to_string(nKiB) +
                                    " KiB (ulimit -v)"),
                      std::string::npos)
                << where << ": " << lines[0];
            EXPECT_EQ(written, "old contents") << where;
        }
        // The limits span the border, or the test would show nothing.
        EXPECT_GT(nWorked, 0) << e.name << " " << e.size;
        EXPECT_GT(nRefused, 0) << e.name << " " << e.size;
        fs::remove(m_dir / e.name);
    }
    fs::remove_all(cache);
}
#endif

TEST_F(HeadlessBinary, TooFewFileDescriptorsEndStartInOneLine)
{
    std::ofstream(m_dir / "plot.sin") << "Sinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n";
    const struct {
        std::vector<std::string> args;
        int nLimit;
        int status;
        std::string problem;  // a part of the one line, or empty for none
    } cases[] = {
        // Qt aborted with three lines here, and GLib with a trap for the window.
        {{"--export", "plot.png"}, 4, 1, "cannot start: only 1 of the 4 file descriptors that ulimit -n allows"},
        {{"--export", "plot.pdf", "--document", "plot.sin"}, 4, 1, "an export needs 4"},
        {{}, 8, 1, "of the 8 file descriptors that ulimit -n allows are free; the window needs 32"},
        {{"plot.sin"}, 16, 1, "the window needs 32"},
        // The text commands open one file at the most, and an ordinary limit is plenty.
        {{"--table", "-"}, 6, 0, ""},
        {{"--export", "plot.svg"}, 64, 0, ""},
    };
    for (const auto& c : cases) {
        const std::string where = testing::PrintToString(c.args) + " under ulimit -n " + std::to_string(c.nLimit);
        // Descriptors the test itself holds stay closed in the program, so that it sees only its own.
        const Outcome run = Sinelog(c.args, "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen bash -c "
                                            "'for fd in /proc/$$/fd/*; do n=${fd##*/}; [ $n -gt 2 ] && "
                                            "eval \"exec $n>&-\"; done; ulimit -n " +
                                                std::to_string(c.nLimit) + " && exec \"$0\" \"$@\"'");
        EXPECT_EQ(run.status, c.status) << where << ": " << run.err;
        if (c.problem.empty()) {
            EXPECT_EQ(run.err, "") << where;
        } else {
            const std::vector<std::string> lines = Lines(run.err);
            ASSERT_EQ(lines.size(), 1u) << where << ": " << run.err;
            EXPECT_NE(lines[0].find(c.problem), std::string::npos) << where << ": " << lines[0];
        }
    }
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"plot.sin", "plot.svg"}));
}

TEST_F(HeadlessBinary, AFileTheUserMayNotWriteIsRefusedAsTheShellRefusesIt)
{
    // A normal user, since root may write any file; the folder is theirs to write in. The program
    // and the folder are copied where that user can reach them: the build may lie in a folder
    // only its owner may enter, as a checkout in a fresh mktemp -d folder does.
    constexpr int kUser = 65534;
    char reachTemplate[] = "/tmp/sinelog-user-XXXXXX";
    ASSERT_NE(::mkdtemp(reachTemplate), nullptr);
    const fs::path reach = reachTemplate;
    fs::permissions(reach, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const fs::path built = fs::path(SINELOG_BINARY).parent_path();
    const fs::path program = reach / fs::path(SINELOG_BINARY).filename();
    fs::copy_file(SINELOG_BINARY, program);
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().extension() == ".so")
            fs::copy_file(entry.path(), reach / entry.path().filename());
    }
    m_dir = reach / "work";
    fs::create_directory(m_dir);
    fs::permissions(m_dir, fs::perms::all);
    fs::create_directory(m_dir / "cache");
    ASSERT_EQ(::chown((m_dir / "cache").c_str(), kUser, kUser), 0);
    // Fontconfig, run by a user who may not write its system cache, leaks a little of its own,
    // which the sanitized build would report; the runs as root check the export for leaks.
    std::string asUser = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" setpriv --reuid=" +
                         std::to_string(kUser) + " --regid=" + std::to_string(kUser) +
                         " --clear-groups env HOME=" + Quote(m_dir.string()) +
                         " XDG_CACHE_HOME=" + Quote((m_dir / "cache").string());
    // A sanitizer's suppressions file, in the checkout, goes where the user can read it too.
    if (const char* options = std::getenv("TSAN_OPTIONS")) {
        std::string value = options;
        const std::string key = "suppressions=";
        if (const std::size_t at = value.find(key); at != std::string::npos) {
            const std::size_t from = at + key.size();
            const std::size_t end = value.find(':', from);
            const fs::path copy = reach / "tsan.supp";
            fs::copy_file(value.substr(from, end == std::string::npos ? std::string::npos : end - from), copy);
            value.replace(from, end == std::string::npos ? std::string::npos : end - from, copy.string());
        }
        asUser += " TSAN_OPTIONS=" + Quote(value);
    }
    const struct {
        std::vector<std::string> args;
        fs::perms mode;
        bool bUser;
        bool bReplaced;
    } cases[] = {
        {{"--export", "keep.png"}, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true, false},
        {{"--export", "keep.pdf"}, fs::perms::owner_read, true, false},
        {{"--table", "keep.csv"}, fs::perms::owner_read, true, false},
        {{"--export", "keep.svg", "--document", "plot.sin"}, fs::perms::owner_read, true, false},
        // What the owner may write is replaced, and root, like the shell's ">", writes any file.
        {{"--export", "open.png"}, fs::perms::owner_read | fs::perms::owner_write, true, true},
        {{"--table", "root.csv"}, fs::perms::owner_read, false, true},
    };
    std::ofstream(m_dir / "plot.sin") << "Sinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n";
    for (const auto& c : cases) {
        const std::string name = c.args[1];
        const fs::path path = m_dir / name;
        std::ofstream(path) << "old contents";
        ASSERT_EQ(::chown(path.c_str(), kUser, kUser), 0);
        fs::permissions(path, c.mode);
        std::string command = (c.bUser ? asUser : std::string()) + " " + Quote(program.string());
        for (const std::string& arg : c.args)
            command.append(" ").append(Quote(arg));
        const Outcome run = Run(command);
        if (c.bReplaced) {
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
            EXPECT_NE(ReadFile(path), "old contents") << name;
            // The replaced file keeps its owner and its mode.
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, static_cast<uid_t>(kUser)) << name;
            EXPECT_EQ(fs::status(path).permissions(), c.mode) << name;
        } else {
            EXPECT_EQ(run.status, 2) << name;
            EXPECT_EQ(run.err, "sinelog: cannot write '" + name + "': permission denied\n") << name;
            EXPECT_EQ(ReadFile(path), "old contents") << name;
        }
    }
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"cache", "keep.csv", "keep.pdf", "keep.png", "keep.svg", "open.png",
                                                 "plot.sin", "root.csv"}));
    fs::remove_all(reach);
}

// Nobody reads from the pipe, so an ordinary blocking open for writing would hang here. The
// refusal has to come before that.
TEST_F(HeadlessBinary, APipeAsTheOutputIsRefusedAndStaysAPipe)
{
    // Renaming the finished file into place would put a plain file where the pipe was.
    for (const char* name : {"pipe.csv", "pipe.png"}) {
        const fs::path pipe = m_dir / name;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // The extension decides which option is tried, so both the table and the picture output
        // meet a pipe.
        const bool table = fs::path(name).extension() == ".csv";
        const Outcome run = Sinelog({table ? "--table" : "--export", name});
        EXPECT_EQ(run.status, 2) << name;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(std::string(name).append("': it is a pipe")), std::string::npos) << lines[0];
        EXPECT_TRUE(fs::is_fifo(pipe)) << name;
        // The pipe must be the only entry, which also shows that no temporary file stayed beside
        // it.
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
        // Removed so that the next round finds a single name in the folder again.
        fs::remove(pipe);
    }
}

TEST_F(HeadlessBinary, ExistingFileIsKeptOnErrorAndReplacedWhenComplete)
{
    for (const char* name : {"plot.png", "table.csv"})
        std::ofstream(m_dir / name) << "old contents";

    EXPECT_EQ(Sinelog({"--export", "plot.png", "--size", "12xy"}).status, 2);
    EXPECT_EQ(Sinelog({"--table", "table.csv", "--coefficients", "1,2,3,4,5"}).status, 2);
    EXPECT_EQ(ReadFile(m_dir / "plot.png"), "old contents");
    EXPECT_EQ(ReadFile(m_dir / "table.csv"), "old contents");

    EXPECT_EQ(Sinelog({"--export", "plot.png", "--size", "80x60"}).status, 0);
    EXPECT_EQ(Sinelog({"--table", "table.csv"}).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString((m_dir / "plot.png").string())).size(), QSize(80, 60));
    EXPECT_EQ(Lines(ReadFile(m_dir / "table.csv")).size(), 1001u);
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"plot.png", "table.csv"}));
}

TEST_F(HeadlessBinary, TableAndSummaryOnStandardOutputMatchTheFiles)
{
    const Outcome run = Sinelog({"--table", "-"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines.front(), "x,y");
    EXPECT_EQ(lines[1].rfind("1,7.28127", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("1000,", 0), 0u) << lines.back();
    ASSERT_EQ(Sinelog({"--table", "t.csv"}).status, 0);
    EXPECT_EQ(ReadFile(m_dir / "t.csv"), run.out);

    const Outcome summary = Sinelog({"--summary", "-"});
    EXPECT_EQ(summary.status, 0);
    EXPECT_EQ(summary.err, "");
    EXPECT_EQ(summary.out, "max,min,range\n10.989249933655024,-11.09019023033202,22.079440163987044\n");
    ASSERT_EQ(Sinelog({"--summary", "s.csv"}).status, 0);
    EXPECT_EQ(ReadFile(m_dir / "s.csv"), summary.out);
}

TEST_F(HeadlessBinary, ADocumentGivesWhatItsCoefficientsGive)
{
    std::ofstream(m_dir / "saved.sin") << "Sinelog document 1\nA=2.5\nB=-0\nC=10\nD=0.125\nE=10\nF=3\n";
    std::ofstream(m_dir / "empty.sin");
    std::ofstream(m_dir / "notes.txt") << "not a plot at all\n";
    std::ofstream(m_dir / "marked.sin") << "\xEF\xBB\xBFSinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n";
    const struct {
        const char* document;
        const char* coefficients;
    } cases[] = {
        {"saved.sin", "2.5,-0,10,0.125,10,3"},
        {"empty.sin", "10,10,10,10,10,10"},
        {"notes.txt", "10,10,10,10,10,10"},
        {"marked.sin", "1,2,3,4,5,6"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"--table", "--summary"}) {
            const Outcome fromDocument = Sinelog({command, "-", "--document", c.document});
            const Outcome fromLine = Sinelog({command, "-", "--coefficients", c.coefficients});
            EXPECT_EQ(fromDocument.status, 0) << command << " " << c.document << ": " << fromDocument.err;
            EXPECT_EQ(fromDocument.err, "") << command << " " << c.document;
            EXPECT_EQ(fromDocument.out, fromLine.out) << command << " " << c.document;
        }
        ASSERT_EQ(Sinelog({"--export", "doc.png", "--size", "300x200", "--document", c.document}).status, 0);
        ASSERT_EQ(Sinelog({"--export", "line.png", "--size", "300x200", "--coefficients", c.coefficients}).status, 0);
        EXPECT_EQ(ReadFile(m_dir / "doc.png"), ReadFile(m_dir / "line.png")) << c.document;
    }
}

TEST_F(HeadlessBinary, ADamagedOrUnreadableDocumentIsAnErrorAndNothingIsWritten)
{
    std::ofstream(m_dir / "damaged.sin") << "Sinelog document 1\nA=2\nB=2\nC=x\nD=1\nE=1\nF=1\n";
    std::ofstream(m_dir / "newer.sin") << "Sinelog document 2\nA=2\n";
    std::ofstream(m_dir / "plot.png") << "old contents";
    const struct {
        const char* document;
        const char* problem;
    } cases[] = {
        {"damaged.sin", "cannot open document 'damaged.sin': line 4: the value of C, 'x', is not a number"},
        {"newer.sin",
         "cannot open document 'newer.sin': it is in format '2', which this version of Sinelog cannot read"},
        {"missing.sin", "cannot open document 'missing.sin': the file does not exist"},
        {".", "cannot open document '.': it is a directory"},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--table", "-", "--document", c.document},
              std::vector<std::string>{"--table", "t.csv", "--document", c.document},
              std::vector<std::string>{"--summary", "-", "--document", c.document},
              std::vector<std::string>{"--export", "plot.png", "--document", c.document}}) {
            const Outcome run = Sinelog(args);
            const std::string line = testing::PrintToString(args);
            EXPECT_EQ(run.status, 2) << line;
            EXPECT_EQ(run.out, "") << line;
            EXPECT_EQ(run.err, "sinelog: " + std::string(c.problem) + "\n") << line;
        }
    }
    EXPECT_EQ(ReadFile(m_dir / "plot.png"), "old contents");
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"damaged.sin", "newer.sin", "plot.png"}));
}

#ifdef SINELOG_TEST_LOCPATH
constexpr const char* kPolish = "LOCPATH=" SINELOG_TEST_LOCPATH " LC_ALL=pl_PL.UTF-8";
#else
constexpr const char* kPolish = "LC_ALL=pl_PL.UTF-8";
#endif

// Polish writes a decimal comma, so number reading or printing that followed the locale would
// change "10.0" or the columns of the table.
TEST_F(HeadlessBinary, CoefficientsAndLabelsAreTheSameInAnyLocale)
{
    // Six spellings of ten, among them the exponent letter d and a leading plus; the result must
    // equal the run with defaults.
    const Outcome plain = Sinelog({"--table", "-", "--coefficients", "1e1,10,1d1,10.0,+10,10"});
    const Outcome polish = Sinelog({"--table", "-", "--coefficients", "1e1,10,1d1,10.0,+10,10"}, kPolish);
    const Outcome defaults = Sinelog({"--table", "-"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, defaults.out);
    EXPECT_EQ(polish.out, defaults.out);

    // The GUI layer adopts the user's locale, yet the picture does not change with it.
    const std::vector<std::string> args = {"--size", "400x300", "--coefficients", "2.5,10,10,10,10,10"};
    std::vector<std::string> c = {"--export", "c.png"};
    std::vector<std::string> pl = {"--export", "pl.png"};
    c.insert(c.end(), args.begin(), args.end());
    pl.insert(pl.end(), args.begin(), args.end());
    // The coefficient 2.5 makes this telling: a reader expecting a decimal comma would stop at the
    // point and draw the curve for 2.
    ASSERT_EQ(Sinelog(c, "LC_ALL=C").status, 0);
    ASSERT_EQ(Sinelog(pl, kPolish).status, 0);
    EXPECT_EQ(ReadFile(m_dir / "c.png"), ReadFile(m_dir / "pl.png"));
}

TEST_F(HeadlessBinary, AStandardOutputThatTakesNoMoreIsToldInOneLine)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to write into";
    const struct {
        std::vector<std::string> args;
        const char* what;
    } commands[] = {
        {{"--table", "-"}, "the table"},
        {{"--summary", "-"}, "the summary"},
        {{"--help"}, "the usage text"},
        {{"--version"}, "the version"},
    };
    // A full device, and a redirection into a file past the shell's size limit of one block,
    // which would end the program by SIGXFSZ (status 153) were the signal not ignored.
    const struct {
        const char* pszRedirect;
        const char* pszReason;
        bool bLargeOutputOnly;
    } outputs[] = {
        {">/dev/full", "No space left on device", false},
        {"ulimit -f 1; exec >out.txt;", "File too large", true},
    };
    for (const auto& output : outputs) {
        for (const auto& c : commands) {
            // Only the table is larger than one block.
            if (output.bLargeOutputOnly && c.args[0] != "--table")
                continue;
            std::string command = Quote(SINELOG_BINARY);
            for (const std::string& arg : c.args)
                command.append(" ").append(Quote(arg));
            const fs::path err = m_dir / "err.txt";
            const std::string redirect = output.pszRedirect;
            const std::string shell = redirect.back() == ';' ? redirect + " " + command : command + " " + redirect;
            const std::string line = testing::PrintToString(c.args) + " " + redirect;
            const int raw = std::system(
                ("cd " + Quote(m_dir.string()) + " && bash -c " + Quote(shell) + " 2>" + Quote(err.string())).c_str());
            ASSERT_TRUE(WIFEXITED(raw)) << line;
            EXPECT_EQ(WEXITSTATUS(raw), 2) << line;
            EXPECT_EQ(ReadFile(err), "sinelog: cannot write " + std::string(c.what) + " to standard output: " +
                                         output.pszReason + "\n")
                << line;
        }
    }
}

TEST_F(HeadlessBinary, VersionAndHelp)
{
    const Outcome version = Sinelog({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Sinelog " SINELOG_VERSION_TEXT "\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = Sinelog({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* form :
         {"sinelog [FILE]", "-pt FILE PRINTER", "--export FILE", "--table FILE|-", "--summary FILE|-", "--version"})
        EXPECT_NE(help.out.find(form), std::string::npos) << form;
}

// A threshold rather than exact black, so a pixel slightly blended at the edge of a line still
// counts.
bool IsBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Exact on purpose: a background pixel should not have been touched at all.
bool IsWhite(QRgb pixel)
{
    return pixel == qRgb(255, 255, 255);
}

// Searches a square of 2 * radius + 1 pixels a side, 25 pixels for radius 2. Positions outside the
// image are skipped, so a point near the border is allowed.
bool RedNear(const QImage& image, int x, int y, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && IsRed(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

struct PixelCase {
    int width;
    int height;
};

// Samples pixels at known places of the 800 x 600 logical plot at three output sizes, one of them
// with other proportions.
TEST_F(HeadlessBinary, PngShowsAxesCurveAndWhiteBackground)
{
    for (const PixelCase c : {PixelCase{800, 600}, PixelCase{400, 300}, PixelCase{1600, 900}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        std::vector<std::string> args = {"--export", "plot.png"};
        // The 800 x 600 case leaves out --size and so checks the default size as well.
        if (c.width != 800 || c.height != 600) {
            args.push_back("--size");
            args.push_back(size);
        }
        // No display and no platform chosen by the caller: the export needs neither.
        const Outcome run = Sinelog(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
        ASSERT_EQ(run.status, 0) << size << ": " << run.err;
        const QImage image(QString::fromStdString((m_dir / "plot.png").string()));
        ASSERT_EQ(image.size(), QSize(c.width, c.height)) << size;

        // Logical (x, y) lands on device (x * width / 800, y * height / 600).
        auto at = [&](int x, int y) { return image.pixel(x * c.width / 800, y * c.height / 600); };
        // The x axis lies at height 600 / 2 = 300 and runs from 5 to 790. At 400 x 300 the point
        // (100, 300) is read from pixel (50, 150).
        for (const int x : {100, 300, 500, 700, 780})
            EXPECT_TRUE(IsBlack(at(x, 300))) << size << " x axis at " << x;
        // The y axis stands at x = 10 and runs from 10 to 590, so these four heights lie on it.
        for (const int y : {20, 200, 400, 580})
            EXPECT_TRUE(IsBlack(at(10, y))) << size << " y axis at " << y;
        // The first sample is drawn at x = 0 + 11 and y = 300 - 7.28127 * 580 / 22.0794 = 108.7,
        // cut to 108. The radius absorbs the rounding of the scaling.
        EXPECT_TRUE(RedNear(image, 11 * c.width / 800, 108 * c.height / 600, 2)) << size;
        for (const auto& [x, y] : {std::pair{400, 450}, std::pair{600, 400}, std::pair{300, 560}, std::pair{795, 5}})
            EXPECT_TRUE(IsWhite(at(x, y))) << size << " background at " << x << "," << y;
    }
}

// Every stroke draws its start pixel and leaves out its end pixel, so the arrows' tips, where
// their strokes start, are drawn, the barbs' far ends are not, and the curve reaches down to its
// lowest sample's row.
TEST_F(HeadlessBinary, PngDrawsEachStrokesStartPixelAndLeavesOutItsEnd)
{
    ASSERT_EQ(Sinelog({"--export", "plot.png"}).status, 0);
    const QImage image(QString::fromStdString((m_dir / "plot.png").string()));
    ASSERT_EQ(image.size(), QSize(800, 600));
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsRed(image.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    EXPECT_EQ(top, 11);
    EXPECT_EQ(bottom, 591);
    const struct {
        const char* what;
        int x;
        int y;
        bool black;
    } pixels[] = {
        {"x axis start", 5, 300, true},
        {"before the x axis", 4, 300, false},
        {"x arrow tip", 790, 300, true},
        {"beyond the x arrow tip", 791, 300, false},
        {"x arrow upper barb's end", 786, 296, false},
        {"x arrow upper barb", 787, 297, true},
        {"x arrow lower barb's end", 786, 304, false},
        {"x arrow lower barb", 787, 303, true},
        {"y arrow tip", 10, 10, true},
        {"above the y arrow tip", 10, 9, false},
        {"y arrow left barb's end", 6, 14, false},
        {"y arrow left barb", 7, 13, true},
        {"y arrow right barb's end", 14, 14, false},
        {"y arrow right barb", 13, 13, true},
        {"y axis end", 10, 590, false},
        {"y axis", 10, 589, true},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(IsBlack(image.pixel(p.x, p.y)), p.black) << p.what << " at " << p.x << "," << p.y;
}

// What pngcheck, the PNG format's own checker, makes of the files: no error and no warning, the
// colours declared sRGB and the pixels 96 to the inch, whether the data is one stream or bands
// compressed on several threads.
TEST_F(HeadlessBinary, PngcheckFindsNothingAndReadsSrgbAndNinetySixDpi)
{
    if (Run("command -v pngcheck").status != 0)
        GTEST_SKIP() << "pngcheck is not installed (scripts/deps.sh test)";
    for (const char* size : {"1x1", "800x600", "1600x1200"}) {
        ASSERT_EQ(Sinelog({"--export", "plot.png", "--size", size}).status, 0) << size;
        const Outcome check = Run("pngcheck -v plot.png");
        EXPECT_EQ(check.status, 0) << size << ": " << check.out << check.err;
        EXPECT_NE(check.out.find("No errors detected in plot.png"), std::string::npos) << size << ": " << check.out;
        EXPECT_EQ(check.out.find("arning"), std::string::npos) << size << ": " << check.out;
        EXPECT_NE(check.out.find("chunk sRGB"), std::string::npos) << size << ": " << check.out;
        EXPECT_NE(check.out.find("3780x3780 pixels/meter (96 dpi)"), std::string::npos) << size << ": " << check.out;
    }
}

TEST_F(HeadlessBinary, VectorFormatsAreWritten)
{
    ASSERT_EQ(Sinelog({"--export", "plot.svg"}).status, 0);
    // The capital letters show that the extension is recognised whatever its case.
    ASSERT_EQ(Sinelog({"--export", "plot.PDF", "--size", "300x200"}).status, 0);
    EXPECT_NE(ReadFile(m_dir / "plot.svg").find("<svg"), std::string::npos);
    // The drawing is titled with the application's name.
    EXPECT_NE(ReadFile(m_dir / "plot.svg").find("<title>Sinelog</title>"), std::string::npos);
    // Only the signature is checked, because a PDF also carries its time of creation.
    EXPECT_EQ(ReadFile(m_dir / "plot.PDF").rfind("%PDF", 0), 0u);
}

}  // namespace

namespace {

// Takes the folder as an argument, so a subfolder can be listed as well, and sorts so that callers
// can compare directly.
std::vector<std::string> SortedEntries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write that fails halfway must leave the earlier complete file in place, which means the new
// content cannot go straight into it.
TEST_F(HeadlessBinary, AFileSizeLimitFailsInOneLineAndKeepsTheCompleteOldFile)
{
    // Each output is larger than the limit of 8 KiB, which the shell sets for the program alone.
    const struct {
        std::vector<std::string> args;
        const char* name;
    } cases[] = {
        {{"--export", "plot.png"}, "plot.png"},
        {{"--export", "plot.svg"}, "plot.svg"},
        {{"--export", "plot.pdf"}, "plot.pdf"},
        {{"--table", "table.csv"}, "table.csv"},
    };
    for (const auto& c : cases) {
        // The first run has no limit and makes the complete file that the limited run must not
        // damage.
        ASSERT_EQ(Sinelog(c.args).status, 0) << c.name;
        const std::string complete = ReadFile(m_dir / c.name);
        // Checks the premise: an output that fitted under the limit would make the second run
        // succeed.
        ASSERT_GT(complete.size(), 8u * 1024) << c.name;
        const Outcome run = Sinelog(c.args, "ulimit -f 8;");
        EXPECT_EQ(run.status, 2) << c.name;
        // By default the signal for passing the limit, SIGXFSZ, ends the process. This message
        // shows that the write returned an error instead and was reported.
        EXPECT_EQ(run.err, "sinelog: cannot write '" + std::string(c.name) + "': File too large\n");
        EXPECT_EQ(ReadFile(m_dir / c.name), complete) << c.name;
    }
    EXPECT_EQ(SortedEntries(m_dir), (std::vector<std::string>{"plot.pdf", "plot.png", "plot.svg", "table.csv"}));
}

TEST_F(HeadlessBinary, ALinkLoopIsRefusedAndALinkToAFileIsWrittenThrough)
{
    fs::create_symlink("loop-b.png", m_dir / "loop-a.png");
    fs::create_symlink("loop-a.png", m_dir / "loop-b.png");
    const Outcome loop = Sinelog({"--export", "loop-a.png"});
    EXPECT_EQ(loop.status, 2);
    EXPECT_EQ(loop.err, "sinelog: cannot write 'loop-a.png': too many symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(m_dir / "loop-a.png"));

    fs::create_directory(m_dir / "real");
    fs::create_symlink("real/table.csv", m_dir / "table.csv");
    ASSERT_EQ(Sinelog({"--table", "table.csv"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "table.csv"));
    EXPECT_EQ(Lines(ReadFile(m_dir / "real" / "table.csv")).size(), 1001u);
    EXPECT_EQ(SortedEntries(m_dir / "real"), std::vector<std::string>{"table.csv"});
}

// Starts the program on args in the test's folder, its output discarded; the child's pid.
pid_t Start(const fs::path& dir, const std::vector<std::string>& args)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        // A signal that ends the program with a core dump leaves no core file in the test's folder.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::vector<char*> argv{const_cast<char*>(SINELOG_BINARY)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(SINELOG_BINARY, argv.data());
        ::_exit(127);
    }
    return pid;
}

TEST_F(HeadlessBinary, AnExportEndedAtAnyMomentLeavesTheOldOrTheNewFileAndNothingElse)
{
    // The complete outputs, to compare each interrupted run's result with.
    const std::vector<std::vector<std::string>> commands = {
        {"--export", "plot.png", "--size", "1600x1200"},
        {"--export", "plot.svg"},
        {"--export", "plot.pdf"},
        {"--table", "table.csv"},
    };
    std::vector<std::string> complete;
    std::vector<int> microseconds;
    for (const auto& args : commands) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Sinelog(args).status, 0);
        const auto taken = std::chrono::steady_clock::now() - start;
        microseconds.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(taken).count()));
        complete.push_back(ReadFile(m_dir / args[1]));
    }
    const std::vector<std::string> names = SortedEntries(m_dir);
    // Each run is ended a random time after its start, up to a little longer than a whole run
    // takes, by one of the signals a user, a session, a timer or a resource limit sends.
    std::mt19937 random(20261218);
    const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};
    const int nSignals = static_cast<int>(std::size(kSignals));
    int nEnded = 0;
    for (int run = 0; run < 4 * nSignals; ++run) {
        const std::size_t which = run % commands.size();
        const fs::path target = m_dir / commands[which][1];
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "old contents";
        const pid_t pid = Start(m_dir, commands[which]);
        ASSERT_GT(pid, 0);
        const int nLimit = microseconds[which] * 5 / 4;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, nLimit)(random)));
        const int nSignal = kSignals[(run / static_cast<int>(commands.size())) % nSignals];
        ::kill(pid, nSignal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        nEnded += WIFSIGNALED(status) ? 1 : 0;
        const std::string now = ReadFile(target);
        // A PDF carries the time it was made, so a complete one is told by its size and its end.
        const bool bNew =
            now == complete[which] || (fs::path(target).extension() == ".pdf" && now.size() == complete[which].size() &&
                                       now.compare(now.size() - 6, 6, "%%EOF\n") == 0);
        EXPECT_TRUE(now == "old contents" || bNew)
            << commands[which][1] << " run " << run << " holds " << now.size() << " bytes";
        EXPECT_EQ(SortedEntries(m_dir), names) << commands[which][1] << " run " << run << ", " << ::sigabbrev_np(nSignal);
    }
    // Some runs had finished before the signal came; most were really cut short.
    EXPECT_GT(nEnded, 0);
}

}  // namespace

// The file fontconfig offers for a pattern, as the system's own tool names it.
std::string FontFileFor(const std::string& pattern)
{
    // Stays empty when the tool cannot be started or prints nothing, which callers check before
    // using the path.
    std::string file;
    if (std::FILE* pipe = ::popen(("fc-match -f '%{file}' " + Quote(pattern)).c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            file.append(buffer, n);
        ::pclose(pipe);
    }
    return file;
}

// A face's cache line as the program writes it, without the cell ratio between the file's
// identity and its path.
std::string CacheLine(const std::string& path)
{
    // Joins device, inode, size and modification time in seconds and nanoseconds, then the path,
    // as in "5 17 900 1000 0|/a.ttf". Replacing or editing the font changes one of the numbers and
    // makes the line stale.
    struct stat st {};
    // An ASSERT would need a function returning void, so a missing file is only recorded here and
    // the line is still built.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    std::ostringstream line;
    line << st.st_dev << ' ' << st.st_ino << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << ' ' << st.st_mtim.tv_nsec
         << '|' << path;
    return line.str();
}

// A face's cache line split into the line without its ratio, and the ratio.
std::pair<std::string, std::string> SplitRatio(const std::string& line)
{
    const std::size_t bar = line.find('|');
    const std::size_t second = bar == std::string::npos ? bar : line.find('|', bar + 1);
    if (second == std::string::npos)
        return {line, std::string()};
    return {line.substr(0, bar) + line.substr(second), line.substr(bar + 1, second - bar - 1)};
}

// The face's line with its ratio put in.
std::string WithRatio(const std::string& line, const std::string& ratio)
{
    const std::size_t bar = line.find('|');
    return line.substr(0, bar + 1) + ratio + "|" + line.substr(bar + 1);
}

TEST_F(HeadlessBinary, FontFilesAreRememberedUsedAndLookedUpAgainWhenStale)
{
    const fs::path cache = m_dir / "cache" / "sinelog" / "font-files";
    const std::string environment = "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string());
    // A document's export goes through the font engine, which measures the cells.
    std::ofstream(m_dir / "empty.doc").flush();
    const auto exportTo = [&](const std::string& name) {
        return Sinelog({"--export", name, "--document", "empty.doc"}, environment).status;
    };
    ASSERT_EQ(exportTo("first.png"), 0);
    const std::vector<std::string> lines = Lines(ReadFile(cache));
    ASSERT_EQ(lines.size(), 6u) << ReadFile(cache);
    EXPECT_EQ(lines[0], "font files 2 DejaVu Sans");
    EXPECT_EQ(lines[1].rfind("libs ", 0), 0u) << lines[1];
    // Regular, oblique, bold, bold oblique: what fontconfig offers for the family in each style,
    // with the cell ratios of the two styles the plot draws in.
    const std::string styles[] = {"DejaVu Sans", "DejaVu Sans:oblique", "DejaVu Sans:bold", "DejaVu Sans:bold:oblique"};
    for (int i = 0; i < 4; ++i) {
        const auto [face, ratio] = SplitRatio(lines[i + 2]);
        EXPECT_EQ(face, CacheLine(FontFileFor(styles[i])));
        if (i < 2)
            EXPECT_GT(std::stod(ratio), 1.0) << lines[i + 2];
        else
            EXPECT_EQ(ratio, "0") << lines[i + 2];
    }
    const std::string first = ReadFile(m_dir / "first.png");

    // A cache that names files as they no longer are is not used, and is written anew.
    std::ofstream(cache) << "font files 2 DejaVu Sans\n"
                         << lines[1] << "\n"
                         << "0 0 0 0 0|1|/nonexistent/a.ttf\n0 0 0 0 0|1|/b\n0 0 0 0 0|1|/c\n0 0 0 0 0|1|/d\n";
    ASSERT_EQ(exportTo("stale.png"), 0);
    EXPECT_EQ(ReadFile(m_dir / "stale.png"), first);
    EXPECT_EQ(Lines(ReadFile(cache)), lines);

    // A valid cache is taken as it is, without asking fontconfig: here it names another face.
    const std::string mono = FontFileFor("DejaVu Sans Mono");
    ASSERT_FALSE(mono.empty());
    std::ofstream(cache) << lines[0] << '\n'
                         << lines[1] << '\n'
                         << WithRatio(CacheLine(mono), "0") << '\n'
                         << WithRatio(CacheLine(mono), "0") << '\n'
                         << lines[4] << '\n'
                         << lines[5] << '\n';
    ASSERT_EQ(exportTo("mono.png"), 0);
    EXPECT_NE(ReadFile(m_dir / "mono.png"), first);
    // An export without the font engine takes the faces the cache names as well.
    ASSERT_EQ(Sinelog({"--export", "direct.png"}, environment).status, 0);
    EXPECT_EQ(ReadFile(m_dir / "direct.png"), ReadFile(m_dir / "mono.png"));
}

TEST_F(HeadlessBinary, RememberedCellRatiosAreUsedOnlyUnderTheLibrariesThatMeasuredThem)
{
    const fs::path cache = m_dir / "cache" / "sinelog" / "font-files";
    const std::string environment = "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string());
    // A document's export goes through the font engine, which measures the cells.
    std::ofstream(m_dir / "empty.doc").flush();
    const auto exportTo = [&](const std::string& name, const std::string& more = {}) {
        return Sinelog({"--export", name, "--document", "empty.doc"}, environment + " " + more).status;
    };
    ASSERT_EQ(exportTo("first.png"), 0);
    const std::vector<std::string> lines = Lines(ReadFile(cache));
    ASSERT_EQ(lines.size(), 6u) << ReadFile(cache);
    const std::string first = ReadFile(m_dir / "first.png");
    const auto writeCache = [&](const std::string& libraries, const std::string& regularRatio) {
        std::ofstream(cache) << lines[0] << '\n'
                             << libraries << '\n'
                             << WithRatio(SplitRatio(lines[2]).first, regularRatio) << '\n'
                             << lines[3] << '\n'
                             << lines[4] << '\n'
                             << lines[5] << '\n';
    };

    // Remembered under these libraries, a ratio is taken as it is: a taller cell per em draws the
    // regular labels smaller, and the ratio stays as it was written.
    writeCache(lines[1], "2");
    ASSERT_EQ(exportTo("remembered.png"), 0);
    EXPECT_NE(ReadFile(m_dir / "remembered.png"), first);
    EXPECT_EQ(SplitRatio(Lines(ReadFile(cache)).at(2)).second, "2");
    // An export without the font engine reads the cells from the faces' own tables and leaves
    // the engine's ratios as they are.
    ASSERT_EQ(Sinelog({"--export", "direct.png"}, environment).status, 0);
    EXPECT_EQ(ReadFile(m_dir / "direct.png"), first);
    EXPECT_EQ(SplitRatio(Lines(ReadFile(cache)).at(2)).second, "2");

    // Measured under a locale that writes decimal commas, it is written as everywhere else.
    writeCache(lines[1], "0");
    ASSERT_EQ(exportTo("polish.png", kPolish), 0);
    EXPECT_EQ(ReadFile(m_dir / "polish.png"), first);
    EXPECT_EQ(Lines(ReadFile(cache)), lines);

    // Remembered under other libraries, or not a number, it is measured again and written back.
    for (const auto& [libraries, ratio] : {std::pair<std::string, std::string>{"libs 1 2 3 4 5;6 7 8 9 10", "2"},
                                           std::pair<std::string, std::string>{lines[1], "two"}}) {
        writeCache(libraries, ratio);
        ASSERT_EQ(exportTo("measured.png"), 0);
        EXPECT_EQ(ReadFile(m_dir / "measured.png"), first) << libraries << " " << ratio;
        EXPECT_EQ(Lines(ReadFile(cache)), lines) << libraries << " " << ratio;
    }
}

TEST_F(HeadlessBinary, ADamagedOrHostileFontCacheIsRebuiltAndTheExportIsTheUsualOne)
{
    const fs::path cache = m_dir / "cache" / "sinelog" / "font-files";
    // A run that waited on the cache would be ended here and fail with timeout's status.
    const std::string environment = "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string()) + " timeout -k 5 60";
    std::ofstream(m_dir / "empty.doc").flush();
    // Through the font engine, for a document, and without it.
    for (const bool bEngine : {true, false}) {
    const std::vector<std::string> more = bEngine ? std::vector<std::string>{"--document", "empty.doc"}
                                                  : std::vector<std::string>{};
    const auto exportTo = [&](const std::string& name) {
        std::vector<std::string> args{"--export", name};
        args.insert(args.end(), more.begin(), more.end());
        return Sinelog(args, environment);
    };
    fs::remove_all(m_dir / "cache");
    ASSERT_EQ(exportTo("first.png").status, 0);
    const std::vector<std::string> lines = Lines(ReadFile(cache));
    ASSERT_EQ(lines.size(), 6u) << ReadFile(cache);
    const std::string first = ReadFile(m_dir / "first.png");
    const auto withRegularRatio = [&](const std::string& ratio) {
        return lines[0] + '\n' + lines[1] + '\n' + WithRatio(SplitRatio(lines[2]).first, ratio) + '\n' + lines[3] +
               '\n' + lines[4] + '\n' + lines[5] + '\n';
    };
    std::ofstream(m_dir / "elsewhere") << withRegularRatio("2");
    std::string garbage(3000, '\0');
    std::mt19937 random(24);
    for (char& c : garbage)
        c = static_cast<char>(random());

    struct Case {
        const char* what;
        std::function<void()> make;
        bool rebuilt;  // whether the cache is a regular file with the usual lines afterwards
        // Whether only a cell ratio is damaged, which an export without the engine never reads
        // and so leaves as it is.
        bool bRatioOnly = false;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0); }, true},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", cache); }, true},
        {"a link to a regular file", [&] { fs::create_symlink(m_dir / "elsewhere", cache); }, true},
        {"a sparse file of a gibibyte",
         [&] {
             std::ofstream(cache) << withRegularRatio("2");
             fs::resize_file(cache, std::uintmax_t{1} << 30);
         },
         true},
        {"a ratio of 1e-5", [&] { std::ofstream(cache) << withRegularRatio("1e-5"); }, true, true},
        {"a ratio of 1e300", [&] { std::ofstream(cache) << withRegularRatio("1e300"); }, true, true},
        {"a negative ratio", [&] { std::ofstream(cache) << withRegularRatio("-1.2"); }, true, true},
        {"garbage", [&] { std::ofstream(cache, std::ios::binary) << garbage; }, true},
        {"the usual cache with garbage after it", [&] { std::ofstream(cache, std::ios::binary) << withRegularRatio("0") << garbage; }, true},
        {"a folder", [&] { fs::create_directory(cache); }, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(cache);
        c.make();
        const Outcome run = exportTo("out.png");
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.what;
        // Compared whole, not printed: a PNG's bytes tell a reader nothing.
        EXPECT_TRUE(ReadFile(m_dir / "out.png") == first) << c.what << ": not the usual picture";
        if (c.rebuilt && (bEngine || !c.bRatioOnly)) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache))) << c.what;
            EXPECT_EQ(Lines(ReadFile(cache)), lines) << c.what;
        }
        fs::remove(m_dir / "out.png");
    }
    // The file a link led to is not the cache's to change.
    EXPECT_EQ(ReadFile(m_dir / "elsewhere"), withRegularRatio("2"));
    }
}

TEST_F(HeadlessBinary, AMissingFallbackFamilyIsDrawnWithTheClosestFaceOffered)
{
    // A font configuration that knows one serif face and nothing of the sans family.
    const std::string serif = FontFileFor("DejaVu Serif");
    ASSERT_FALSE(serif.empty());
    fs::create_directories(m_dir / "fonts");
    fs::copy_file(serif, m_dir / "fonts" / "Only.ttf");
    std::ofstream(m_dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (m_dir / "fonts").string()
                                        << "</dir><cachedir>" << (m_dir / "fc-cache").string()
                                        << "</cachedir></fontconfig>\n";
    const std::string environment = "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string()) +
                                    " FONTCONFIG_FILE=" + Quote((m_dir / "fonts.conf").string());
    const Outcome run = Sinelog({"--export", "serif.png"}, environment);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(ReadFile(m_dir / "cache" / "sinelog" / "font-files"));
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(SplitRatio(lines[i]).first, CacheLine((m_dir / "fonts" / "Only.ttf").string()));
    // The labels are there, in the face that stood in: the picture differs from the usual one.
    ASSERT_EQ(Sinelog({"--export", "usual.png"}, "XDG_CACHE_HOME=" + Quote((m_dir / "usual").string())).status, 0);
    const QImage drawn(QString::fromStdString((m_dir / "serif.png").string()));
    const QImage usual(QString::fromStdString((m_dir / "usual.png").string()));
    ASSERT_EQ(drawn.size(), usual.size());
    EXPECT_NE(drawn, usual);
}

TEST_F(HeadlessBinary, TheFamilyIsFoundInTheFoldersTheConfigurationAndItsIncludesName)
{
    // The main file names an unused folder in a comment and includes a folder of files, by a name
    // fontconfig finds in $FONTCONFIG_PATH, one of which (the only one named as fontconfig takes
    // them, [0-9]*.conf) names the folder with the family's four faces. Another copy sits in a
    // folder only a file fontconfig skips names.
    const std::string styles[] = {"DejaVu Sans", "DejaVu Sans:oblique", "DejaVu Sans:bold", "DejaVu Sans:bold:oblique"};
    for (const char* folder : {"fonts", "skipped"}) {
        fs::create_directories(m_dir / folder);
        for (const std::string& style : styles) {
            const std::string file = FontFileFor(style);
            ASSERT_FALSE(file.empty()) << style;
            fs::copy_file(file, m_dir / folder / fs::path(file).filename(), fs::copy_options::skip_existing);
        }
    }
    fs::create_directories(m_dir / "conf.d");
    std::ofstream(m_dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n<!-- <dir>" << (m_dir / "skipped").string()
                                        << "</dir> -->\n<include ignore_missing=\"yes\">conf.d</include>\n"
                                        << "<cachedir>" << (m_dir / "fc-cache").string() << "</cachedir>\n</fontconfig>\n";
    std::ofstream(m_dir / "conf.d" / "50-fonts.conf") << "<fontconfig><dir>" << (m_dir / "fonts").string()
                                                      << "</dir></fontconfig>\n";
    std::ofstream(m_dir / "conf.d" / "skipped.conf") << "<fontconfig><dir>" << (m_dir / "skipped").string()
                                                     << "</dir></fontconfig>\n";
    const std::string environment = "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string()) +
                                    " FONTCONFIG_FILE=" + Quote((m_dir / "fonts.conf").string()) +
                                    " FONTCONFIG_PATH=" + Quote(m_dir.string());
    // First without fontconfig's caches of the folders, when the whole configuration is read and
    // the folders are scanned, then with the caches that scan wrote, read as they are.
    for (const char* pass : {"without fontconfig's caches", "with them"}) {
        fs::remove_all(m_dir / "cache");
        const Outcome run = Sinelog({"--export", "copies.png"}, environment);
        ASSERT_EQ(run.status, 0) << pass << ": " << run.err;
        const std::vector<std::string> lines = Lines(ReadFile(m_dir / "cache" / "sinelog" / "font-files"));
        ASSERT_EQ(lines.size(), 6u) << pass;
        for (int i = 0; i < 4; ++i) {
            const fs::path copy = m_dir / "fonts" / fs::path(FontFileFor(styles[i])).filename();
            EXPECT_EQ(SplitRatio(lines[i + 2]).first, CacheLine(copy.string())) << pass << ": " << styles[i];
        }
    }
    // The same faces draw the same picture as the system's own files.
    ASSERT_EQ(Sinelog({"--export", "usual.png"}, "XDG_CACHE_HOME=" + Quote((m_dir / "usual").string())).status, 0);
    EXPECT_TRUE(ReadFile(m_dir / "copies.png") == ReadFile(m_dir / "usual.png"));
}

// Whether the loader's report of the last run (LD_DEBUG_OUTPUT=ld) names Qt's GUI library; the
// report is removed.
bool LoadedQtGui(const fs::path& dir)
{
    bool bLoaded = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("ld.", 0) != 0)
            continue;
        bLoaded = bLoaded || ReadFile(entry.path()).find("libQt6Gui.so") != std::string::npos;
        fs::remove(entry.path());
    }
    return bLoaded;
}

TEST_F(HeadlessBinary, AnExportLoadsNoGuiLibraryOnAFirstRunOrALaterOneAndWritesWhatTheGuiLayerWrites)
{
    const fs::path fontFiles = m_dir / "cache" / "sinelog" / "font-files";
    const std::string environment =
        "XDG_CACHE_HOME=" + Quote((m_dir / "cache").string()) + " LD_DEBUG=files LD_DEBUG_OUTPUT=ld";
    std::ofstream(m_dir / "empty.doc").flush();
    for (const std::string extension : {"svg", "png", "pdf"}) {
        // A document export goes through the GUI layer, whose font engine places and draws the texts.
        fs::remove_all(m_dir / "cache");
        ASSERT_EQ(Sinelog({"--export", "engine." + extension, "--document", "empty.doc"}, environment).status, 0);
        EXPECT_TRUE(LoadedQtGui(m_dir));
        const std::string engine = ReadFile(m_dir / ("engine." + extension));
        ASSERT_FALSE(engine.empty());
        fs::remove_all(m_dir / "cache");

        struct Case {
            const char* what;
            std::function<void()> make;
        };
        const Case cases[] = {
            {"a first run, with an empty cache", [] {}},
            {"a later run", [] {}},
            {"with --format and an upper-case name", [] {}},
            {"a face file other than the one remembered",
             [&] {
                 std::string changed = ReadFile(fontFiles);
                 const std::size_t at = changed.find('\n', changed.find('\n') + 1) + 1;
                 changed.replace(at, changed.find(' ', at) - at, "1");
                 std::ofstream(fontFiles) << changed;
             }},
            {"no cache folder at all", [&] { fs::remove_all(m_dir / "cache"); }},
        };
        for (const Case& c : cases) {
            c.make();
            const bool bFormat = std::string_view(c.what).find("--format") != std::string_view::npos;
            const std::string name = bFormat ? "OUT.OUT" : "out." + extension;
            const Outcome run = Sinelog(bFormat ? std::vector<std::string>{"--export", name, "--format", extension}
                                                : std::vector<std::string>{"--export", name},
                                        environment);
            EXPECT_EQ(run.status, 0) << extension << ", " << c.what << ": " << run.err;
            EXPECT_EQ(run.err, "") << extension << ", " << c.what;
            EXPECT_FALSE(LoadedQtGui(m_dir)) << extension << ", " << c.what;
            EXPECT_TRUE(ReadFile(m_dir / name) == engine) << extension << ", " << c.what << ": not the GUI layer's file";
            // The faces' files are remembered for the next run, whatever was there.
            EXPECT_EQ(Lines(ReadFile(fontFiles)).size(), 6u) << extension << ", " << c.what;
            fs::remove(m_dir / name);
        }
    }

    // A family its file names otherwise than the program asks for is left to the font engine.
    const std::string serif = FontFileFor("DejaVu Serif");
    ASSERT_FALSE(serif.empty());
    fs::create_directories(m_dir / "fonts");
    fs::copy_file(serif, m_dir / "fonts" / "Only.ttf");
    std::ofstream(m_dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (m_dir / "fonts").string()
                                        << "</dir><cachedir>" << (m_dir / "fc-cache").string()
                                        << "</cachedir></fontconfig>\n";
    const Outcome standIn = Sinelog({"--export", "serif.svg"}, "XDG_CACHE_HOME=" + Quote((m_dir / "serif").string()) +
                                                                  " FONTCONFIG_FILE=" + Quote((m_dir / "fonts.conf").string()) +
                                                                  " LD_DEBUG=files LD_DEBUG_OUTPUT=ld");
    EXPECT_EQ(standIn.status, 0) << standIn.err;
    EXPECT_TRUE(LoadedQtGui(m_dir));
    EXPECT_NE(ReadFile(m_dir / "serif.svg").find("DejaVu Serif"), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(HeadlessBinary, NoExportWritesFontconfigsCachesEvenWhenMemoryRunsOut)
{
    // fontconfig writes a cache for a folder it scans; a scan under a memory limit finds no font,
    // and a cache of no fonts would hide the folder's fonts from every program that reads it.
    const std::string styles[] = {"DejaVu Sans", "DejaVu Sans:oblique", "DejaVu Sans:bold", "DejaVu Sans:bold:oblique"};
    fs::create_directories(m_dir / "fonts");
    for (const std::string& style : styles) {
        const std::string file = FontFileFor(style);
        ASSERT_FALSE(file.empty()) << style;
        fs::copy_file(file, m_dir / "fonts" / fs::path(file).filename());
    }
    std::ofstream(m_dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (m_dir / "fonts").string()
                                        << "</dir><cachedir>" << (m_dir / "fc-cache").string()
                                        << "</cachedir></fontconfig>\n";
    const std::string fontconfig = "FONTCONFIG_FILE=" + Quote((m_dir / "fonts.conf").string());
    ASSERT_EQ(Run(fontconfig + " fc-cache").status, 0);
    const auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir / "fc-cache"))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    };
    const std::map<std::string, std::string> caches = snapshot();
    ASSERT_FALSE(caches.empty());
    for (const char* name : {"plot.svg", "plot.png"}) {
        for (long nKiB = 8 * 1024; nKiB <= 80 * 1024; nKiB += 2 * 1024) {
            fs::remove_all(m_dir / "cache");
            Sinelog({"--export", name}, "export " + fontconfig + " XDG_CACHE_HOME=" + Quote((m_dir / "cache").string()) +
                                            "; ulimit -v " + std::to_string(nKiB) + " &&");
            ASSERT_TRUE(snapshot() == caches) << name << " under " << nKiB << " KiB";
        }
    }
}
#endif

namespace {

// The largest export: what it leaves on a terminal (standard error a pseudo-terminal that `script`
// holds) and elsewhere, and the memory it takes.
class LargeExport : public HeadlessBinary {};

TEST_F(LargeExport, OnATerminalItsProgressLineIsTakenOffAndElsewhereNothingIsWritten)
{
    if (Run("command -v script").status != 0)
        GTEST_SKIP() << "script (util-linux) is not installed";
    const std::string export16k = Quote(SINELOG_BINARY) + " --export big.png --size 16384x16384";
    // Nothing of the caller's standard input may reach the terminal and be echoed among the lines.
    const Outcome shown = Run("script -qfec " + Quote(export16k) + " /dev/null </dev/null");
    EXPECT_EQ(shown.status, 0) << shown.out;
    // Whether it showed at all depends on how long the export took: a line, if any, only ever
    // says how far the export has come, and the terminal is left as it was found.
    const std::string clear = "\r\033[K";
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = shown.out.find(clear, at);
        parts.push_back(shown.out.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            break;
        at = next + clear.size();
    }
    EXPECT_EQ(parts.front(), "") << shown.out;
    EXPECT_EQ(parts.back(), "") << "the line is left on the terminal: " << shown.out;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        EXPECT_EQ(part.rfind("sinelog: writing big.png: ", 0), 0u) << part;
        EXPECT_EQ(part.back(), '%') << part;
    }
    // Its header only: Qt reads no picture of more than 128 MB whole.
    EXPECT_EQ(QImageReader(QString::fromStdString((m_dir / "big.png").string())).size(), QSize(16384, 16384));

    const Outcome quiet = Sinelog({"--export", "big.png", "--size", "16384x16384"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");
}

// The picture is drawn and compressed a block of rows at a time, so the export needs far less
// than the gigabyte its pixels would take whole.
TEST_F(LargeExport, StaysWithinAQuarterGigabyte)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory is counted as the program's";
#else
    const pid_t pid = Start(m_dir, {"--export", "big.png", "--size", "16384x16384"});
    ASSERT_GT(pid, 0);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // ru_maxrss counts kibibytes.
    EXPECT_LT(usage.ru_maxrss, 256L * 1024) << "peak resident memory in KiB";
    // Its header only: Qt reads no picture of more than 128 MB whole.
    EXPECT_EQ(QImageReader(QString::fromStdString((m_dir / "big.png").string())).size(), QSize(16384, 16384));
#endif
}

}  // namespace
