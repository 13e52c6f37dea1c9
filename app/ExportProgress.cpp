#include "ExportProgress.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Carriage return, then the terminal's "erase to the end of the line".
constexpr const char* kClearLine = "\r\033[K";

// The line cut to one character less than the terminal is wide, so that it never wraps and a
// carriage return always reaches its start; a cut never splits a UTF-8 sequence.
std::string FitToTerminal(int fd, std::string line)
{
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col < 2)
        return line;
    const std::size_t room = size.ws_col - 1u;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        if (starts && ++characters > room) {
            line.resize(i);
            break;
        }
    }
    return line;
}

}  // namespace

ExportProgress::ExportProgress(int fd, std::string label, std::chrono::milliseconds delay, Clock clock)
    : m_fd(fd),
      m_label(std::move(label)),
      m_terminal(::isatty(fd) == 1),
      m_clock(std::move(clock))
{
    m_due = m_clock() + delay;
}

ExportProgress::~ExportProgress()
{
    Clear();
}

void ExportProgress::Report(double done)
{
    if (!m_terminal || m_clock() < m_due)
        return;
    // The share is clamped first, so a NaN or a share out of range shows as 0 or 100.
    const double share = std::isnan(done) ? 0.0 : std::clamp(done, 0.0, 1.0);
    const int percent = static_cast<int>(share * 100.0);
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    Write(kClearLine + FitToTerminal(m_fd, m_label + " " + std::to_string(percent) + "%"));
}

void ExportProgress::Clear()
{
    if (m_shownPercent < 0)
        return;
    m_shownPercent = -1;
    Write(kClearLine);
}

void ExportProgress::Write(const std::string& text) const
{
    // The indicator is only a courtesy: a write that fails is not retried or reported.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(m_fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}
