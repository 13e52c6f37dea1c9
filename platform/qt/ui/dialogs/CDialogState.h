// The live window side of a CDialog while DoModal runs (private to the framework).
#pragma once

#include <QPointer>

#include "DialogUnits.h"
#include "TemplateDialog.h"

struct CDialogState {
    QPointer<TemplateDialog> dialog;
    DialogBaseUnits baseUnits;
};

class CWnd;

// The dialog widget whose controls an exchange with pWnd addresses, or nullptr.
QWidget* AfxDialogWidgetOf(CWnd* pWnd);
