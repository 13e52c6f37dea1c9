#include "KeyLockState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "X11Indicators.h"

namespace {

// The real modifiers of an XKB keymap keep the core protocol's places: Lock is the second, and
// Num Lock is bound to Mod2, the fifth, by every common keymap.
constexpr quint32 kLockModifier = 1u << 1;
constexpr quint32 kNumLockModifier = 1u << 4;

}  // namespace

KeyLockState::KeyLockState(QObject* parent) : QObject(parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        m_x11 = std::make_unique<X11Indicators>();
        if (m_x11->IsOpen()) {
            m_x11->WatchChanges([this] {
                m_bServerStale = true;
                Changed();
            });
        } else {
            m_x11.reset();
        }
    }
    m_bWayland = platform == QLatin1String("wayland");
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

KeyLockState::~KeyLockState() = default;

KeyLocks KeyLockState::Current()
{
    if (m_x11) {
        if (m_bServerStale) {
            if (auto locks = m_x11->Query(&m_lightable)) {
                m_server = *locks;
                m_bServerStale = false;
            }
        }
        if (!m_bServerStale) {
            KeyLocks locks = m_server;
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
    // One key event reaches several objects on its way up; take it once, at its window.
    const bool bKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!bKey || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (m_bWayland) {
        // The compositor's modifiers as of this event: a lock key's own press still shows the
        // state before it, its release the state after. Scroll Lock has no modifier and stays off.
        const quint32 nModifiers = keyEvent->nativeModifiers();
        const KeyLocks locks{(nModifiers & kLockModifier) != 0, (nModifiers & kNumLockModifier) != 0, false};
        if (locks != m_counted) {
            m_counted = locks;
            Changed();
        }
    } else if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat()) {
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
