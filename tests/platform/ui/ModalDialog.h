// Drives a modal dialog from inside its own event loop.
#pragma once

#include <functional>

class QDialog;

// Calls open() and, once the modal dialog is up and active, script with it, ending a dialog still
// open after a few seconds with -2 so that a broken test fails instead of hanging.
int RunModal(const std::function<int()>& open, const std::function<void(QDialog*)>& script);

// The modal dialog shown now, or nullptr.
QDialog* ActiveModalDialog();
