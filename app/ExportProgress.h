// A one-line progress indicator for a long export, on a terminal only.
#pragma once

#include <chrono>
#include <functional>
#include <string>

class ExportProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Reports go to fd when it is a terminal and are shown once delay has passed since
    // construction; label starts the line, the share done in per cent ends it.
    ExportProgress(int fd, std::string label, std::chrono::milliseconds delay = std::chrono::seconds(1),
                   Clock clock = std::chrono::steady_clock::now);
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;
    // Clears the line if it is still shown.
    ~ExportProgress();

    // The share done, 0 to 1: redraws the line in place if it is due and the share has changed.
    void Report(double done);
    // Takes the line off the terminal, leaving the cursor where the line began; nothing if none
    // was shown.
    void Clear();

private:
    void Write(const std::string& text) const;

    int m_fd;
    std::string m_label;
    bool m_terminal;
    std::chrono::steady_clock::time_point m_due;
    Clock m_clock;
    int m_shownPercent = -1;
};
