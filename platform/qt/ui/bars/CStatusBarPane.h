// One pane of a CStatusBar (private to the framework).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include "AfxTypes.h"

struct CStatusBarPane {
    UINT nID = 0;
    QString text;            // the indicator's string; shown while its lock is on
    QPointer<QLabel> label;  // the message pane has none: the bar's own message line is used
};
