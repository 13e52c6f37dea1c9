/*
 * Reports the lock keys from two sources: the X server's indicators when Qt runs on xcb, and a
 * count that flips with each lock key press the application sees. Current prefers the indicators
 * and falls back to the count lock by lock. The count starts with all three off.
 */
#include "KeyLockState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "X11Indicators.h"

KeyLockState::KeyLockState(QObject* parent) : QObject(parent)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_x11 = std::make_unique<X11Indicators>();
        if (!m_x11->IsOpen())
            m_x11.reset();
    }
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

KeyLockState::~KeyLockState() = default;

KeyLocks KeyLockState::Current()
{
    if (m_x11) {
        KeyLocks lightable;
        if (auto locks = m_x11->Query(&lightable)) {
            // The count matters only for a lock the server cannot light. If Scroll Lock is such a
            // one and was pressed once, it reads as on; a lightable Caps Lock that is off stays
            // off whatever was counted.
            locks->caps = locks->caps || (!lightable.caps && m_counted.caps);
            locks->num = locks->num || (!lightable.num && m_counted.num);
            locks->scroll = locks->scroll || (!lightable.scroll && m_counted.scroll);
            return *locks;
        }
    }
    return m_counted;
}

bool KeyLockState::eventFilter(QObject* watched, QEvent* event)
{
    // One key event reaches several objects on its way up; count it once, at its window.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A held key repeats its press, and each repeat would flip the state again.
        if (!keyEvent->isAutoRepeat()) {
            switch (keyEvent->key()) {
            case Qt::Key_CapsLock:
                m_counted.caps = !m_counted.caps;
                break;
            case Qt::Key_NumLock:
                m_counted.num = !m_counted.num;
                break;
            case Qt::Key_ScrollLock:
                m_counted.scroll = !m_counted.scroll;
                break;
            default:
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
