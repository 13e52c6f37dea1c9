// The X server's keyboard indicators, read over Qt's own X connection (private to KeyLockState).
#pragma once

#include <functional>
#include <memory>
#include <optional>

struct KeyLocks;

class X11Indicators {
public:
    // Takes Qt's connection; IsOpen() is false when Qt has none or the server has no keyboard
    // extension.
    X11Indicators();
    ~X11Indicators();
    X11Indicators(const X11Indicators&) = delete;
    X11Indicators& operator=(const X11Indicators&) = delete;

    bool IsOpen() const;
    // The indicators' states, in one round trip; pLightable, when given, receives which of them
    // the server's keyboard map can light at all (its modifiers, groups or controls drive them).
    std::optional<KeyLocks> Query(KeyLocks* pLightable = nullptr);
    // Asks the server to tell each change of an indicator, which calls onChange on the main
    // thread as Qt reads the event; nothing is sent to the server meanwhile.
    void WatchChanges(std::function<void()> onChange);

private:
    struct Connection;
    class ChangeFilter;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<ChangeFilter> m_changeFilter;
};
