// Widgets of a dialog built from its template: caption, font, size and every control placed
// by dialog units, in template order, which is also the tab order (private to the framework).
#pragma once

#include "DialogUnits.h"

class QWidget;
class TemplateDialog;
struct DialogTemplateResource;

// Fills the dialog; returns the base units used for the template's coordinates.
DialogBaseUnits BuildDialogFromTemplate(TemplateDialog& dialog, const DialogTemplateResource& dialogTemplate);

// The control with this id, the first in template order; nullptr when there is none.
QWidget* FindDialogControl(QWidget* dialog, int nID);

// The id a control was created with.
int DialogControlId(const QWidget* control);

// The first control in template order that takes the focus with Tab, or nullptr.
QWidget* FirstTabStop(QWidget* dialog);
