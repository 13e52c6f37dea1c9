// An X connection the framework opened before Qt started, kept for its own later requests rather
// than closed and opened again (private to the framework).
#pragma once

struct _XDisplay;

// Keeps pDisplay, which the process then owns, until it is taken; one kept earlier is closed.
void AfxKeepSpareDisplay(_XDisplay* pDisplay);
// The kept connection, for the caller to own and close; null when there is none.
_XDisplay* AfxTakeSpareDisplay();
