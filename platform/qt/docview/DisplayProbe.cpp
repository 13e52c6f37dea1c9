#include "DisplayProbe.h"

#include <string_view>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "PrintableText.h"

// Xlib's headers define macros such as Bool and None, so they come last and stay in this file.
#include <X11/Xlib.h>

namespace {

// Qt takes the first of the platforms named in QT_QPA_PLATFORM ("xcb:options;wayland").
bool NamesXcbFirst(const QByteArray& platforms)
{
    const QByteArray first = platforms.split(';').value(0).split(':').value(0).trimmed();
    return first == "xcb";
}

}  // namespace

DisplayProbe::DisplayProbe()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Another platform named on purpose (offscreen, vnc, wayland) is Qt's to judge.
    if (!platform.isEmpty() && !NamesXcbFirst(platform))
        return;
    const QByteArray display = qgetenv("DISPLAY");
    const bool bWayland = platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        if (!bWayland)
            m_strReason = "no display is set (DISPLAY)";
        return;
    }
    m_pDisplay = XOpenDisplay(nullptr);
    // With a Wayland compositor about, Qt may well do without X.
    if (m_pDisplay || bWayland)
        return;
    m_strReason = "cannot connect to the display '" +
                  AfxPrintableText(std::string_view(display.constData(), static_cast<std::size_t>(display.size()))) +
                  "' (DISPLAY)";
}

_XDisplay* DisplayProbe::Release()
{
    return std::exchange(m_pDisplay, nullptr);
}

DisplayProbe::~DisplayProbe()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}
