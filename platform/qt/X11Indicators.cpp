/*
 * Opens an X connection of its own, looks up the three lock indicator names once as atoms, and
 * asks the server for their state on each query. The connection object is made only after both the
 * display and the XKB extension were found, so its presence alone tells whether the rest can work.
 */
#include "platform/qt/X11Indicators.h"

#include "platform/qt/KeyLockState.h"

// Xlib's headers define macros such as Bool and None, so they come last and stay in this file.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

struct X11Indicators::Connection {
    Display* display = nullptr;
    Atom caps = 0;
    Atom num = 0;
    Atom scroll = 0;
};

X11Indicators::X11Indicators()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_connection = std::make_unique<Connection>();
    m_connection->display = display;
    // With False the server creates a name it does not know yet, so a missing indicator shows up
    // only when it is queried.
    m_connection->caps = XInternAtom(display, "Caps Lock", False);
    m_connection->num = XInternAtom(display, "Num Lock", False);
    m_connection->scroll = XInternAtom(display, "Scroll Lock", False);
}

X11Indicators::~X11Indicators()
{
    if (m_connection)
        XCloseDisplay(m_connection->display);
}

bool X11Indicators::IsOpen() const
{
    return m_connection != nullptr;
}

std::optional<KeyLocks> X11Indicators::Query()
{
    if (!m_connection)
        return std::nullopt;
    auto isOn = [this](Atom name) {
        Bool on = False;
        // A keyboard without an indicator of this name counts as off.
        if (!XkbGetNamedIndicator(m_connection->display, name, nullptr, &on, nullptr, nullptr))
            return false;
        return on != False;
    };
    KeyLocks locks;
    locks.caps = isOn(m_connection->caps);
    locks.num = isOn(m_connection->num);
    locks.scroll = isOn(m_connection->scroll);
    return locks;
}
