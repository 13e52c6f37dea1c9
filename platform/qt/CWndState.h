// The native side of a CWnd: the widget it owns (private to the framework).
#pragma once

#include <QPointer>
#include <QWidget>

struct CWndState {
    QPointer<QWidget> widget;
};
