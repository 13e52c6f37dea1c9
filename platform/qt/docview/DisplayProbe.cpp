#include "DisplayProbe.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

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

// A socket descriptor, closed with the object.
class SocketFd {
public:
    explicit SocketFd(int fd) : m_fd(fd) {}
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;
    ~SocketFd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// A connection to the server listening on the local socket at the path, or, for X, first at the
// same name in Linux's abstract namespace, where the X libraries look first; -1 when none answers.
SocketFd ConnectLocalSocket(const std::string& strPath, bool bAbstractFirst)
{
    sockaddr_un address{};
    if (strPath.size() + 1 >= sizeof address.sun_path)
        return SocketFd(-1);
    for (int nTry = bAbstractFirst ? 0 : 1; nTry < 2; ++nTry) {
        SocketFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (fd.Get() < 0)
            return SocketFd(-1);
        address = {};
        address.sun_family = AF_UNIX;
        const std::size_t nOffset = nTry == 0 ? 1 : 0;
        std::memcpy(address.sun_path + nOffset, strPath.data(), strPath.size());
        const auto nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nOffset + strPath.size());
        if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), nLength) == 0)
            return SocketFd(fd.Release());
    }
    return SocketFd(-1);
}

// Reads up to nSize bytes, waiting at most a couple of seconds for each part; the count read.
std::size_t ReadWithDeadline(int fd, char* pBuffer, std::size_t nSize)
{
    std::size_t nRead = 0;
    while (nRead < nSize) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 2000) != 1)
            break;
        const ssize_t n = recv(fd, pBuffer + nRead, nSize - nRead, 0);
        if (n <= 0)
            break;
        nRead += static_cast<std::size_t>(n);
    }
    return nRead;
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

// What an X server on the local socket answers a connection set up without credentials, as the
// reason Qt could not use it.
std::string AskXServer(const std::string& strSocket, const std::string& strDisplay)
{
    const SocketFd fd = ConnectLocalSocket(strSocket, true);
    if (fd.Get() < 0)
        return "cannot connect to " + strDisplay + " (DISPLAY)";
    const std::string strClosed = strDisplay + " closed the connection";
    // The set-up request: least significant byte first, protocol 11.0, no credentials.
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (send(fd.Get(), request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request))
        return strClosed;
    unsigned char header[8];
    if (ReadWithDeadline(fd.Get(), reinterpret_cast<char*>(header), sizeof header) < sizeof header)
        return strClosed;
    // It accepts now: it dropped Qt's connection, as a server resetting after its last client does.
    if (header[0] == 1)
        return strClosed;
    // A refusal gives the length of its reason; a demand for authentication sends words padded to
    // the length of its additional data, in units of four bytes.
    const std::size_t nReason = header[0] == 0 ? header[1] : (std::size_t{header[6]} | std::size_t{header[7]} << 8) * 4;
    std::string strReason(nReason, '\0');
    strReason.resize(ReadWithDeadline(fd.Get(), strReason.data(), nReason));
    while (!strReason.empty() && (strReason.back() == '\0' || std::isspace(static_cast<unsigned char>(strReason.back()))))
        strReason.pop_back();
    return strDisplay + " refused the connection" + (strReason.empty() ? std::string() : ": " + AfxPrintableText(strReason));
}

QByteArray WaylandDisplayName()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return name.isEmpty() ? QByteArray("wayland-0") : name;
}

std::string WhyX11Failed()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "no display is set (DISPLAY)";
    const std::string strDisplay = display_probe::DisplayNamed("xcb");
    if (const std::string strSocket = LocalXSocket(display); !strSocket.empty())
        return AskXServer(strSocket, strDisplay);
    // A display over the network is asked by Xlib, which knows its forms and credentials.
    if (Display* pDisplay = XOpenDisplay(nullptr)) {
        XCloseDisplay(pDisplay);
        return strDisplay + " closed the connection";
    }
    return "cannot connect to " + strDisplay + " (DISPLAY)";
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
    if (WaylandRuntimeFolderMissing())
        return kNoRuntimeFolder;
    const std::string strDisplay = display_probe::DisplayNamed("wayland");
    if (ConnectLocalSocket(WaylandSocketPath(), false).Get() >= 0)
        return strDisplay + " closed the connection";
    return "cannot connect to " + strDisplay + " (WAYLAND_DISPLAY)";
}

// Whether a compositor listens at the path and answers a request on a connection of its own: the
// display's sync request (object 1, opcode 0, 12 bytes, new callback id 2), whose callback it
// confirms within the deadline unless it closes the connection.
bool CompositorAnswers(const std::string& strPath)
{
    const SocketFd fd = ConnectLocalSocket(strPath, false);
    if (fd.Get() < 0)
        return false;
    const std::uint32_t request[3] = {1, (12u << 16) | 0u, 2};
    if (send(fd.Get(), request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request))
        return false;
    char reply[12];
    return ReadWithDeadline(fd.Get(), reply, sizeof reply) > 0;
}

// Qt's last word when no platform plug-in started, which blames the installation.
bool IsQtsReinstallAdvice(const std::string& strQtReason)
{
    return strQtReason.find("no Qt platform plugin could be initialized") != std::string::npos ||
           strQtReason.find("Reinstalling the application") != std::string::npos;
}

}  // namespace

std::string display_probe::WhyNoDisplayNamed()
{
    // The Wayland client library would say so on standard error in words of its own as well.
    if (QtWillUseWayland() && WaylandRuntimeFolderMissing())
        return kNoRuntimeFolder;
    if (!QtWillUseX11() || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return "no display is set (DISPLAY)";
}

std::string display_probe::WhyDisplayLost(const std::string& strPlatform)
{
    if (strPlatform != "wayland" || WaylandRuntimeFolderMissing() || CompositorAnswers(WaylandSocketPath()))
        return {};
    return display_probe::DisplayNamed("wayland") + " closed the connection";
}

std::string display_probe::DisplayNamed(const std::string& strPlatform)
{
    if (strPlatform == "wayland")
        return "the Wayland display '" + Printable(WaylandDisplayName()) + "'";
    return "the display '" + Printable(qgetenv("DISPLAY")) + "'";
}

std::string display_probe::WhyPlatformFailed(const std::string& strQtReason)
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
