/*
 * Tracks Caps, Num and Scroll Lock from two sources: the X server's indicators, and key presses
 * counted by an application-wide event filter. Current() merges the two, and both report through
 * Changed(), which runs the callback if one is set.
 */
#include "KeyLockState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "X11Indicators.h"

KeyLockState::KeyLockState(QObject* parent) : QObject(parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        m_x11 = std::make_unique<X11Indicators>();
        if (m_x11->IsOpen()) {
            m_x11->WatchChanges([this] {
                // Only marks the server state as old; the next Current() does the query.
                m_bServerStale = true;
                Changed();
            });
        } else {
            m_x11.reset();
        }
    }
    // Elsewhere (Wayland, among others) Qt tells no lock state, and the state at start is not known.
    const bool bCounted = m_x11 != nullptr || platform == QLatin1String("offscreen");
    if (bCounted && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

KeyLockState::~KeyLockState() = default;

KeyLocks KeyLockState::Current()
{
    if (m_x11) {
        if (m_bServerStale) {
            // A failed query leaves the state stale, so the next call tries again and this one
            // falls back to the counted locks.
            if (auto locks = m_x11->Query(&m_lightable)) {
                m_server = *locks;
                m_bServerStale = false;
            }
        }
        if (!m_bServerStale) {
            KeyLocks locks = m_server;
            // The count matters only for a lock the server has no light for. With scroll not
            // lightable, a counted scroll turns it on; with caps lightable, the server's answer
            // stands whatever was counted.
            locks.caps = locks.caps || (!m_lightable.caps && m_counted.caps);
            locks.num = locks.num || (!m_lightable.num && m_counted.num);
            locks.scroll = locks.scroll || (!m_lightable.scroll && m_counted.scroll);
            return locks;
        }
    }
    return m_counted;
}

void KeyLockState::Changed()
{
    if (m_onChange)
        m_onChange();
}

bool KeyLockState::eventFilter(QObject* watched, QEvent* event)
{
    // One key event reaches several objects on its way up; count it once, at its window.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A held key repeats its press, and each repeat would flip the lock again.
    if (!keyEvent->isAutoRepeat()) {
        switch (keyEvent->key()) {
        case Qt::Key_CapsLock:
            m_counted.caps = !m_counted.caps;
            Changed();
            break;
        case Qt::Key_NumLock:
            m_counted.num = !m_counted.num;
            Changed();
            break;
        case Qt::Key_ScrollLock:
            m_counted.scroll = !m_counted.scroll;
            Changed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
