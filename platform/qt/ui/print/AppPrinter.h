// The one printer of the application, which Print Setup changes for every later print and which
// writes PDF files where no printer is installed.
#pragma once

class QPrinter;
class QString;

namespace printing {

// Created on first use at the printer's full resolution, destroyed with the application.
QPrinter& AppPrinter();

// TRUE-like when the system offers no printer at all.
bool NoPrinterInstalled();

// Selects the named printer when it exists; otherwise the printer stays as it is.
bool SelectPrinterByName(const QString& printerName);

// When printing to a PDF file, names the file after the document, unless the user chose a file:
// in the user's documents folder for the print dialog to show, but in documentFolder (the
// document's own, or the current folder) for a page printed without the dialog (bDirect) or
// without a usable home. The name printed without the dialog is one no file has yet; false when
// every such name is taken.
bool PreparePdfOutput(QPrinter& printer, const QString& documentTitle, const QString& documentFolder, bool bDirect);

}  // namespace printing
