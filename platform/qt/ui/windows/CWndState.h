// The native side of a CWnd: the widget it owns (private to the framework).
#pragma once

#include <QPointer>
#include <QWidget>

#include "AfxTypes.h"

class CWnd;

struct CWndState {
    QPointer<QWidget> widget;

    // The window's answer to its close box: FALSE keeps it open.
    static BOOL RequestClose(CWnd* pWnd);
};
