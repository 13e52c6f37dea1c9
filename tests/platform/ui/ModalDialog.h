// Drives a modal dialog from inside its own event loop.
#pragma once

#include <functional>

class QDialog;

// Calls open() and, once the modal dialog is up and active, script with it. A dialog still
// open after a few seconds is ended with -2, so a broken test fails instead of hanging.
int RunModal(const std::function<int()>& open, const std::function<void(QDialog*)>& script);

// The modal dialog shown now, or nullptr.
QDialog* ActiveModalDialog();
