// Caps Lock, Num Lock and Scroll Lock as the X server's indicators have them, told by its events,
// so that a lock switched in another window shows too, with the lock keys this program sees
// counted where the server's keyboard map never lights an indicator (Scroll Lock in the usual
// maps) and without a window system (offscreen), where no other program has the keyboard.
// Elsewhere (Wayland) no lock state can be read: every lock reads as off, so nothing shows.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "KeyLocks.h"

class X11Indicators;

class KeyLockState : public QObject {
public:
    explicit KeyLockState(QObject* parent = nullptr);
    ~KeyLockState() override;

    // What is known now; asks the X server only after it told of a change.
    KeyLocks Current();
    // Called, on the main thread, whenever Current() may have changed.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();

    std::unique_ptr<X11Indicators> m_x11;
    bool m_bServerStale = true;
    KeyLocks m_server;
    KeyLocks m_lightable;
    KeyLocks m_counted;
    std::function<void()> m_onChange;
};
