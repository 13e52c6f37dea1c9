#include "X11Indicators.h"

#include "KeyLocks.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QGuiApplication>

#include <xcb/xcb.h>
// The keyboard extension's header names a field "explicit", which C++ keeps for itself.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace {

// Caps Lock, Num Lock and Scroll Lock, in that order.
constexpr std::array<const char*, 3> kNames{"Caps Lock", "Num Lock", "Scroll Lock"};

struct ReplyFree {
    void operator()(void* pReply) const { std::free(pReply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

}  // namespace

struct X11Indicators::Connection {
    // Qt's connection, which Qt closes.
    xcb_connection_t* connection = nullptr;
    // The names' atoms are asked for when the object is made and their answers read at the first
    // query, by when they have long arrived.
    std::array<xcb_intern_atom_cookie_t, kNames.size()> atomCookies{};
    bool bAtomsRead = false;
    std::array<xcb_atom_t, kNames.size()> atoms{};
};

X11Indicators::X11Indicators()
{
    // Qt's own connection: one of our own would cost the window's start-up its set-up's round
    // trips to the server.
    xcb_connection_t* connection = nullptr;
    if (qGuiApp != nullptr) {
        if (auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            connection = pX11->connection();
    }
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return;
    // Qt has set up the keyboard extension on its connection and knows whether there is one.
    const xcb_query_extension_reply_t* pExtension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (pExtension == nullptr || pExtension->present == 0)
        return;
    m_connection = std::make_unique<Connection>();
    m_connection->connection = connection;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        m_connection->atomCookies[i] =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
    }
}

X11Indicators::~X11Indicators()
{
    if (m_connection && !m_connection->bAtomsRead) {
        for (const xcb_intern_atom_cookie_t& cookie : m_connection->atomCookies)
            xcb_discard_reply(m_connection->connection, cookie.sequence);
    }
}

bool X11Indicators::IsOpen() const
{
    return m_connection != nullptr;
}

std::optional<KeyLocks> X11Indicators::Query(KeyLocks* pLightable)
{
    if (!m_connection)
        return std::nullopt;
    xcb_connection_t* connection = m_connection->connection;
    if (!m_connection->bAtomsRead) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const ReplyPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, m_connection->atomCookies[i], nullptr));
            m_connection->atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        }
        m_connection->bAtomsRead = true;
    }
    // All three asked for before any answer is waited for: one round trip to the server.
    std::array<xcb_xkb_get_named_indicator_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        cookies[i] = xcb_xkb_get_named_indicator(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                                 XCB_XKB_ID_DFLT_XI_ID, m_connection->atoms[i]);
    }
    std::array<bool, kNames.size()> on{};
    std::array<bool, kNames.size()> canLight{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const ReplyPtr<xcb_xkb_get_named_indicator_reply_t> reply(
            xcb_xkb_get_named_indicator_reply(connection, cookies[i], nullptr));
        // An indicator the server does not know is neither on nor lit by its map.
        if (!reply || reply->found == 0)
            continue;
        on[i] = reply->on != 0;
        canLight[i] = (reply->map_whichMods != 0 && reply->map_mods != 0) ||
                      (reply->map_whichGroups != 0 && reply->map_groups != 0) || reply->map_ctrls != 0;
    }
    if (pLightable != nullptr)
        *pLightable = KeyLocks{canLight[0], canLight[1], canLight[2]};
    return KeyLocks{on[0], on[1], on[2]};
}
