#include "X11Indicators.h"

#include "KeyLocks.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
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

// Sees the keyboard extension's indicator events among those Qt reads from its connection, and
// passes every event on to Qt.
class X11Indicators::ChangeFilter : public QAbstractNativeEventFilter {
public:
    ChangeFilter(uint8_t nFirstEvent, std::function<void()> onChange)
        : m_nFirstEvent(nFirstEvent), m_onChange(std::move(onChange))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ChangeFilter() override
    {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    ChangeFilter(const ChangeFilter&) = delete;
    ChangeFilter& operator=(const ChangeFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* pEvent = static_cast<const xcb_generic_event_t*>(message);
        // Every event of the extension has the one type, and its own kind in the next byte.
        if ((pEvent->response_type & 0x7f) == m_nFirstEvent &&
            reinterpret_cast<const xcb_xkb_indicator_state_notify_event_t*>(pEvent)->xkbType ==
                XCB_XKB_INDICATOR_STATE_NOTIFY)
            m_onChange();
        return false;
    }

private:
    uint8_t m_nFirstEvent;
    std::function<void()> m_onChange;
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
    m_changeFilter.reset();
    if (m_connection && !m_connection->bAtomsRead) {
        for (const xcb_intern_atom_cookie_t& cookie : m_connection->atomCookies)
            xcb_discard_reply(m_connection->connection, cookie.sequence);
    }
}

void X11Indicators::WatchChanges(std::function<void()> onChange)
{
    if (!m_connection || QCoreApplication::instance() == nullptr)
        return;
    xcb_connection_t* connection = m_connection->connection;
    const xcb_query_extension_reply_t* pExtension = xcb_get_extension_data(connection, &xcb_xkb_id);
    m_changeFilter = std::make_unique<ChangeFilter>(pExtension->first_event, std::move(onChange));
    // Only the indicator events' selection is touched: Qt keeps those it selected for itself.
    xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY, 0,
                          XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY, 0, 0, nullptr);
    xcb_flush(connection);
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
