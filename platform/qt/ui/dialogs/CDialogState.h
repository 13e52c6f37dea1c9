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

namespace native {

// The dialog widget whose controls an exchange with pWnd addresses, or nullptr.
QWidget* DialogWidgetOf(CWnd* pWnd);

}  // namespace native
