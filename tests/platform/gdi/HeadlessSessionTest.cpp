// Runs in an executable of its own: the session under test must be the one that starts Qt.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QtGlobal>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CString.h"
#include "FileExport.h"
#include "HeadlessSession.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Sends the process's standard error into a file while it lives.
class CapturedStderr {
public:
    explicit CapturedStderr(const fs::path& file) : m_file(file)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    ~CapturedStderr() { Restore(); }

    std::string Text()
    {
        Restore();
        std::ifstream in(m_file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void Restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
    }

    fs::path m_file;
    int m_saved = -1;
};

TEST(HeadlessSession, ExportWithoutARuntimeDirectoryPrintsNothing)
{
    const TempDir temp;
    const fs::path dir = temp.Dir();
    ::unsetenv("XDG_RUNTIME_DIR");
    CapturedStderr captured(dir / "stderr.txt");
    {
        const HeadlessSession session;
        const FileResult result = ExportDrawingToFile((dir / "plot.png").string(), 60, 40,
                                                      [](CDC* dc) { dc->TextOut(2, 2, CString("Współczynniki")); });
        EXPECT_TRUE(result.Succeeded()) << result.Message();
    }
    // Once the session has ended, warnings reach standard error again.
    qWarning("after the session");
    const std::string text = captured.Text();
    EXPECT_EQ(text, "after the session\n");
    EXPECT_TRUE(fs::exists(dir / "plot.png"));
}

}  // namespace
