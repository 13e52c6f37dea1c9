// Caps Lock, Num Lock and Scroll Lock as the keyboard has them. On X11 the server's indicator
// state is asked, so a lock switched in another window shows too; elsewhere, and for an indicator
// that the server's keyboard map never lights (Scroll Lock in the usual maps), the lock keys seen
// by this program are counted.
#pragma once

#include <QObject>

#include <memory>

#include "platform/qt/KeyLocks.h"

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
