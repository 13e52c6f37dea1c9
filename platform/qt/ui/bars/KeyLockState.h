// Caps Lock, Num Lock and Scroll Lock as the X server's indicators have them, so that a lock
// switched in another window shows too, with the lock keys this program sees counted where there
// is no server or its keyboard map never lights an indicator (Scroll Lock in the usual maps).
#pragma once

#include <QObject>

#include <memory>

#include "KeyLocks.h"

class X11Indicators;

class KeyLockState : public QObject {
public:
    explicit KeyLockState(QObject* parent = nullptr);
    ~KeyLockState() override;

    // Asks the X server when there is one, filling in counted states where it cannot tell.
    KeyLocks Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<X11Indicators> m_x11;
    KeyLocks m_counted;
};
