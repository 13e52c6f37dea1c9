#include "FixedSizeDialog.h"

#include <QWidget>

void dialog_style::MarkFixedSizeDialog(QWidget& dialog, bool bCaption, bool bCloseBox)
{
    // Customised, so that Qt adds no buttons of its own to the ones named here.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    if (bCaption)
        flags |= Qt::WindowTitleHint;
    if (bCloseBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
}
