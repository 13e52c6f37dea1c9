#include "DisplayProbe.h"

#include <string_view>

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

// Another platform named on purpose (offscreen, vnc, wayland) is Qt's to judge.
bool QtWillUseX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || NamesXcbFirst(platform);
}

}  // namespace

std::string AfxWhyNoDisplayNamed()
{
    if (!QtWillUseX11() || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    // With a Wayland compositor about and no platform named, Qt may well do without X.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return "no display is set (DISPLAY)";
}

std::string AfxWhyDisplayUnreachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (!QtWillUseX11() || display.isEmpty())
        return {};
    // With a Wayland compositor about, Qt may have tried that rather than X.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (Display* pDisplay = XOpenDisplay(nullptr)) {
        XCloseDisplay(pDisplay);
        return {};
    }
    return "cannot connect to the display '" +
           AfxPrintableText(std::string_view(display.constData(), static_cast<std::size_t>(display.size()))) +
           "' (DISPLAY)";
}
