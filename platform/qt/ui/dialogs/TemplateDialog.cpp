/*
 * Hands a cancel to onCommand when one is set, closes otherwise, and places the window just before
 * showing.
 */
#include "TemplateDialog.h"

#include "AfxRes.h"
#include "ScreenPlacement.h"

TemplateDialog::TemplateDialog(QWidget* parent) : QDialog(parent) {}

void TemplateDialog::reject()
{
    if (onCommand)
        onCommand(IDCANCEL);
    else
        QDialog::reject();
}

void TemplateDialog::showEvent(QShowEvent* event)
{
    placement::PlaceOverOwner(*this, parentWidget());
    QDialog::showEvent(event);
}
