/*
 * Passes a rejected dialog on as IDCANCEL when a command handler is set.
 */
#include "platform/qt/TemplateDialog.h"

#include "platform/AfxRes.h"

TemplateDialog::TemplateDialog(QWidget* parent) : QDialog(parent)
{
}

void TemplateDialog::reject()
{
    if (onCommand)
        onCommand(IDCANCEL);
    else
        QDialog::reject();
}
