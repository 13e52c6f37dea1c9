#include "DisplayProbe.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "PrintableText.h"

// Xlib's headers define macros such as Bool and None, so they come last and stay in this file.
#include <X11/Xlib.h>

namespace {

// The first of the platforms named in QT_QPA_PLATFORM ("xcb:options;wayland"), which Qt takes.
QByteArray FirstPlatformNamed()
{
    return qgetenv("QT_QPA_PLATFORM").split(';').value(0).split(':').value(0).trimmed();
}

// With a Wayland compositor about and no platform named, Qt may have chosen either.
bool PlatformLeftToQtAmidWayland()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Another platform named on purpose (offscreen, vnc, wayland) is Qt's to judge.
bool QtWillUseX11()
{
    const QByteArray first = FirstPlatformNamed();
    return (first.isEmpty() && !PlatformLeftToQtAmidWayland()) || first == "xcb";
}

bool QtWillUseWayland()
{
    return FirstPlatformNamed() == "wayland";
}

std::string Printable(const QByteArray& text)
{
    return AfxPrintableText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

enum class Reach { Refused, Accepted, Unknown };

// Whether a server listens on the local socket: at the path, or, for X, first at the same name
// in Linux's abstract namespace, where Xlib looks first.
Reach ReachLocalSocket(const std::string& strPath, bool bAbstractFirst)
{
    sockaddr_un address{};
    if (strPath.size() + 1 >= sizeof address.sun_path)
        return Reach::Unknown;
    for (int nTry = bAbstractFirst ? 0 : 1; nTry < 2; ++nTry) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Reach::Unknown;
        address = {};
        address.sun_family = AF_UNIX;
        const std::size_t nOffset = nTry == 0 ? 1 : 0;
        std::memcpy(address.sun_path + nOffset, strPath.data(), strPath.size());
        const auto nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nOffset + strPath.size());
        const bool bConnected = connect(fd, reinterpret_cast<const sockaddr*>(&address), nLength) == 0;
        close(fd);
        if (bConnected)
            return Reach::Accepted;
    }
    return Reach::Refused;
}

// The local socket of an X display such as ":3" or "unix:3.0"; empty for a display over the network.
std::string LocalXSocket(const QByteArray& display)
{
    const int nColon = display.lastIndexOf(':');
    if (nColon < 0)
        return {};
    const QByteArray host = display.left(nColon);
    if (!host.isEmpty() && host != "unix")
        return {};
    const QByteArray number = display.mid(nColon + 1).split('.').value(0);
    bool bNumber = false;
    number.toUInt(&bNumber);
    return bNumber ? "/tmp/.X11-unix/X" + number.toStdString() : std::string();
}

std::string WhyX11Failed()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "no display is set (DISPLAY)";
    const std::string strDisplay = "the display '" + Printable(display) + "'";
    if (Display* pDisplay = XOpenDisplay(nullptr)) {
        // It answers now: it dropped Qt's connection, as a server resetting after its last client does.
        XCloseDisplay(pDisplay);
        return strDisplay + " closed the connection";
    }
    const std::string strSocket = LocalXSocket(display);
    if (!strSocket.empty() && ReachLocalSocket(strSocket, true) == Reach::Accepted)
        return strDisplay + " closed the connection";
    return "cannot connect to " + strDisplay + " (DISPLAY)";
}

QByteArray WaylandDisplayName()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return name.isEmpty() ? QByteArray("wayland-0") : name;
}

// A display named relative to the runtime folder cannot be found without the folder.
bool WaylandRuntimeFolderMissing()
{
    return !WaylandDisplayName().startsWith('/') && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
}

std::string WaylandSocketPath()
{
    const QByteArray name = WaylandDisplayName();
    if (name.startsWith('/'))
        return name.toStdString();
    return qgetenv("XDG_RUNTIME_DIR").toStdString() + "/" + name.toStdString();
}

const char kNoRuntimeFolder[] = "no runtime folder is set for the Wayland display (XDG_RUNTIME_DIR)";

std::string WhyWaylandFailed()
{
    const QByteArray name = WaylandDisplayName();
    if (WaylandRuntimeFolderMissing())
        return kNoRuntimeFolder;
    const std::string strDisplay = "the Wayland display '" + Printable(name) + "'";
    if (ReachLocalSocket(WaylandSocketPath(), false) == Reach::Accepted)
        return strDisplay + " closed the connection";
    return "cannot connect to " + strDisplay + " (WAYLAND_DISPLAY)";
}

// Whether a compositor listens at the path and answers a request on a connection of its own: the
// display's sync request (object 1, opcode 0, 12 bytes, new callback id 2), whose callback it
// confirms within the deadline unless it closes the connection.
bool CompositorAnswers(const std::string& strPath)
{
    sockaddr_un address{};
    if (strPath.size() + 1 >= sizeof address.sun_path)
        return true;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, strPath.data(), strPath.size());
    bool bAnswers = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::uint32_t request[3] = {1, (12u << 16) | 0u, 2};
        if (send(fd, request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request)) {
            pollfd ready{fd, POLLIN, 0};
            char reply[12];
            bAnswers = poll(&ready, 1, 2000) == 1 && recv(fd, reply, sizeof reply, 0) > 0;
        }
    }
    close(fd);
    return bAnswers;
}

// Qt's last word when no platform plug-in started, which blames the installation.
bool IsQtsReinstallAdvice(const std::string& strQtReason)
{
    return strQtReason.find("no Qt platform plugin could be initialized") != std::string::npos ||
           strQtReason.find("Reinstalling the application") != std::string::npos;
}

}  // namespace

std::string AfxWhyNoDisplayNamed()
{
    // The Wayland client library would say so on standard error in words of its own as well.
    if (QtWillUseWayland() && WaylandRuntimeFolderMissing())
        return kNoRuntimeFolder;
    if (!QtWillUseX11() || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return "no display is set (DISPLAY)";
}

std::string AfxWhyDisplayLost(const std::string& strPlatform)
{
    if (strPlatform != "wayland" || WaylandRuntimeFolderMissing() || CompositorAnswers(WaylandSocketPath()))
        return {};
    return "the Wayland display '" + Printable(WaylandDisplayName()) + "' closed the connection";
}

std::string AfxWhyPlatformFailed(const std::string& strQtReason)
{
    if (QtWillUseX11())
        return WhyX11Failed();
    if (QtWillUseWayland())
        return WhyWaylandFailed();
    if (!strQtReason.empty() && !IsQtsReinstallAdvice(strQtReason))
        return strQtReason;
    const QByteArray first = FirstPlatformNamed();
    if (first.isEmpty())
        return "the window system could not be set up";
    return "the window system '" + Printable(first) + "' could not be started (QT_QPA_PLATFORM)";
}
