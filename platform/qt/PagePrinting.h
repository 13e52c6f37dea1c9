// The one-page job that printing and print preview share (private to the framework).
#pragma once

class CPrintInfo;
class CView;
class QPrinter;
class QWidget;

// Draws the view's page on printer with the printer's own resolution: OnBeginPrinting, OnDraw,
// OnEndPrinting. FALSE when the printer cannot start the page.
bool PaintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer);

// Prints one page to printer; a PDF file is written beside its target and renamed into place.
// A failure is told to the user in one line; FALSE then.
bool PrintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer);

// The main window, to own the framework's dialogs, or nullptr.
QWidget* AfxMainWidget();
