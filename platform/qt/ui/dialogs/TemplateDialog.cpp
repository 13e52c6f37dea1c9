#include "TemplateDialog.h"

#include "AfxRes.h"

TemplateDialog::TemplateDialog(QWidget* parent) : QDialog(parent) {}

void TemplateDialog::reject()
{
    if (onCommand)
        onCommand(IDCANCEL);
    else
        QDialog::reject();
}
