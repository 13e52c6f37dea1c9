// The X server's keyboard indicators, read over Qt's own connection where it has one (private
// to KeyLockState).
#pragma once

#include <memory>
#include <optional>

struct KeyLocks;

class X11Indicators {
public:
    // Takes Qt's connection, or else connects to $DISPLAY; IsOpen() is false when there is no
    // server or no keyboard extension.
    X11Indicators();
    ~X11Indicators();
    X11Indicators(const X11Indicators&) = delete;
    X11Indicators& operator=(const X11Indicators&) = delete;

    bool IsOpen() const;
    // The indicators' states; pLightable, when given, receives which of them the server's
    // keyboard map can light at all (its modifiers, groups or controls drive them).
    std::optional<KeyLocks> Query(KeyLocks* pLightable = nullptr);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
