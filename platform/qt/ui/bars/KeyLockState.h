// Caps Lock, Num Lock and Scroll Lock as the window system has them, so that a lock switched in
// another window shows too: the X server's indicators, told by its events; on Wayland, the
// locked modifiers each key event carries, unknown (off) until the first one. The lock keys this
// program sees are counted where there is neither, and where the X server's keyboard map never
// lights an indicator (Scroll Lock in the usual maps).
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
    bool m_bWayland = false;
    KeyLocks m_counted;
    std::function<void()> m_onChange;
};
