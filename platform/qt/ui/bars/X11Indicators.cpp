#include "X11Indicators.h"

#include "KeyLocks.h"

#include <array>

#include <QGuiApplication>

// Xlib's headers define macros such as Bool and None, so they come last and stay in this file.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

struct X11Indicators::Connection {
    Display* display = nullptr;
    // Qt's own connection is Qt's to close.
    bool bOwned = false;
    Atom caps = 0;
    Atom num = 0;
    Atom scroll = 0;
};

X11Indicators::X11Indicators()
{
    // Qt's connection, where it has one through Xlib: a connection of its own would cost the
    // window's start-up several round trips to the server.
    Display* display = nullptr;
    if (qGuiApp != nullptr) {
        if (auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            display = pX11->display();
    }
    const bool bOwned = display == nullptr;
    if (bOwned)
        display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        if (bOwned)
            XCloseDisplay(display);
        return;
    }
    m_connection = std::make_unique<Connection>();
    m_connection->display = display;
    m_connection->bOwned = bOwned;
    // The three names in one request rather than three.
    // Xlib asks for writable names, which it only reads.
    char caps[] = "Caps Lock";
    char num[] = "Num Lock";
    char scroll[] = "Scroll Lock";
    std::array<char*, 3> names{caps, num, scroll};
    std::array<Atom, 3> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    m_connection->caps = atoms[0];
    m_connection->num = atoms[1];
    m_connection->scroll = atoms[2];
}

X11Indicators::~X11Indicators()
{
    if (m_connection && m_connection->bOwned)
        XCloseDisplay(m_connection->display);
}

bool X11Indicators::IsOpen() const
{
    return m_connection != nullptr;
}

std::optional<KeyLocks> X11Indicators::Query(KeyLocks* pLightable)
{
    if (!m_connection)
        return std::nullopt;
    KeyLocks lightable;
    auto isOn = [this](Atom name, bool* pCanLight) {
        Bool on = False;
        XkbIndicatorMapRec map{};
        *pCanLight = false;
        if (!XkbGetNamedIndicator(m_connection->display, name, nullptr, &on, &map, nullptr))
            return false;
        *pCanLight =
            (map.which_mods != 0 && map.mods.mask != 0) || (map.which_groups != 0 && map.groups != 0) || map.ctrls != 0;
        return on != False;
    };
    KeyLocks locks;
    locks.caps = isOn(m_connection->caps, &lightable.caps);
    locks.num = isOn(m_connection->num, &lightable.num);
    locks.scroll = isOn(m_connection->scroll, &lightable.scroll);
    if (pLightable != nullptr)
        *pLightable = lightable;
    return locks;
}
