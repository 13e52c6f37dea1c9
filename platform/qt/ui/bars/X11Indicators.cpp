#include "X11Indicators.h"

#include "KeyLocks.h"
#include "SpareDisplay.h"

#include <array>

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
    // The connection that probed the display before Qt started, if it is still about.
    Display* display = AfxTakeSpareDisplay();
    if (display == nullptr)
        display = XOpenDisplay(nullptr);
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
    if (m_connection)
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
