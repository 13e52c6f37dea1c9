#include "AppPrinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

#include "PrintSetup.h"
#include "WidgetOf.h"

namespace {

std::unique_ptr<QPrinter>& PrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// The printer's engine belongs to the application's lifetime, so it goes before Qt does.
void ReleasePrinter()
{
    PrinterSlot().reset();
}

// The PDF file last proposed for a document, as opposed to one the user chose.
QString& LastProposedPdf()
{
    static QString name;
    return name;
}

}  // namespace

bool AfxNoPrinterInstalled()
{
    return QPrinterInfo::availablePrinters().isEmpty();
}

QPrinter& AfxAppPrinter()
{
    auto& slot = PrinterSlot();
    if (!slot) {
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (AfxNoPrinterInstalled())
            slot->setOutputFormat(QPrinter::PdfFormat);
        qAddPostRoutine(ReleasePrinter);
    }
    return *slot;
}

bool AfxSelectPrinterByName(const QString& printerName)
{
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        return false;
    QPrinter& printer = AfxAppPrinter();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(printerName);
    return true;
}

void AfxPreparePdfOutput(QPrinter& printer, const QString& documentTitle)
{
    // A name the user chose stays; one proposed here follows the document, so printing another
    // document does not overwrite the first one's file unasked.
    const QString current = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || (!current.isEmpty() && current != LastProposedPdf()))
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Many users have no documents folder; the print dialog would then refuse the proposed name.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString base = documentTitle.isEmpty() ? QStringLiteral("Untitled") : documentTitle;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    LastProposedPdf() = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    printer.setOutputFileName(LastProposedPdf());
}

void AfxPrintSetupDialog()
{
    QPrintDialog dialog(&AfxAppPrinter(), AfxMainWidget());
    dialog.setObjectName(QStringLiteral("AfxPrintSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // The dialog only chooses; nothing is printed when it is confirmed.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}
