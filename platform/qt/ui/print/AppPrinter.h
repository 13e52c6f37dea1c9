// The one printer of the application, which Print Setup changes for every later print and which
// writes PDF files where no printer is installed.
#pragma once

class QPrinter;
class QString;

// Created on first use at the printer's full resolution, destroyed with the application.
QPrinter& AfxAppPrinter();

// TRUE-like when the system offers no printer at all.
bool AfxNoPrinterInstalled();

// Selects the named printer when it exists; otherwise the printer stays as it is.
bool AfxSelectPrinterByName(const QString& printerName);

// When printing to a PDF file, names the file after the document in the user's documents folder,
// unless the user chose a file.
void AfxPreparePdfOutput(QPrinter& printer, const QString& documentTitle);
