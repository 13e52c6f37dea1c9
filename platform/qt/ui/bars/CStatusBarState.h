// The live side of a CStatusBar: its panes, the lock states and the menu-bar prompts (private to the framework).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

#include "CStatusBarPane.h"
#include "KeyLockState.h"

class QLabel;
class QStatusBar;

struct CStatusBarState {
    QPointer<QStatusBar> bar;
    QPointer<QLabel> idleLabel;
    QString idleText;
    QList<CStatusBarPane> panes;
    std::unique_ptr<KeyLockState> locks;
    std::unique_ptr<QObject> menuBarPrompts;

    // Shows each indicator's text while its lock is on.
    void RefreshIndicators();
    // The prompt shown now, or the idle text.
    QString MessageText() const;
    // Once nothing on the menu bar is highlighted any more, its prompt gives way to the idle text.
    void ForgetStaleMenuBarPrompt();
};
