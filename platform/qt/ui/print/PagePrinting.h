// The one-page job that printing and print preview share (private to the framework).
#pragma once

class CPrintInfo;
class CView;
class QPrinter;

// Draws the view's page at the printer's own resolution through OnBeginPrinting, OnDraw and
// OnEndPrinting; FALSE when the printer cannot start the page.
bool PaintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer);

// Prints one page, a PDF file being rendered in memory and handed whole to the file writer; FALSE
// after telling the user of a failure in one line.
bool PrintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer);
