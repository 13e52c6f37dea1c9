// Whether the window system Qt is about to use can be reached (private to the framework).
#pragma once

#include <string>

struct _XDisplay;

// Connects to the X display the way Qt's X11 platform will, before Qt starts, since Qt itself
// would abort with several lines of its own. The connection stays open while the object lives:
// an X server that loses its last client resets itself and turns new clients away meanwhile,
// so the probe goes only once Qt holds a connection of its own.
class DisplayProbe {
public:
    DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;
    ~DisplayProbe();

    // Empty when a window can be opened as far as can be told; otherwise why not, in words for
    // a one-line message.
    const std::string& WhyNoDisplay() const { return m_strReason; }
    // The probe's connection, for the caller to keep; null when it has none.
    _XDisplay* Release();

private:
    _XDisplay* m_pDisplay = nullptr;
    std::string m_strReason;
};
