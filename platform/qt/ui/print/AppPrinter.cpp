#include "AppPrinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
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

// How many numbered names a page printed without the dialog tries beside an existing file.
constexpr int kMaxPdfCopies = 99;

// The PDF file last proposed for a document, as opposed to one the user chose.
QString& LastProposedPdf()
{
    static QString name;
    return name;
}

}  // namespace

bool printing::NoPrinterInstalled()
{
    return QPrinterInfo::availablePrinters().isEmpty();
}

QPrinter& printing::AppPrinter()
{
    auto& slot = PrinterSlot();
    if (!slot) {
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (printing::NoPrinterInstalled())
            slot->setOutputFormat(QPrinter::PdfFormat);
        qAddPostRoutine(ReleasePrinter);
    }
    return *slot;
}

bool printing::SelectPrinterByName(const QString& printerName)
{
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        return false;
    QPrinter& printer = printing::AppPrinter();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(printerName);
    return true;
}

bool printing::PreparePdfOutput(QPrinter& printer, const QString& documentTitle, const QString& documentFolder,
                                bool bDirect)
{
    // A name the user chose stays; one proposed here follows the document, so printing another
    // document does not overwrite the first one's file unasked.
    const QString current = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || (!current.isEmpty() && current != LastProposedPdf()))
        return true;
    QString base = documentTitle.isEmpty() ? QStringLiteral("Untitled") : documentTitle;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Without a home Qt's folders would be the filesystem root or a folder below wherever the
    // program runs; and a page printed unseen goes where its document is, to be found there.
    const bool bHome = qEnvironmentVariable("HOME").startsWith(QLatin1Char('/'));
    if (bDirect || !bHome) {
        const QDir folder(documentFolder);
        // Nobody confirms the name, so no file that is there already is replaced.
        QString name = base + QStringLiteral(".pdf");
        for (int nCopy = 2; bDirect && QFileInfo::exists(folder.filePath(name)); ++nCopy) {
            if (nCopy > kMaxPdfCopies)
                return false;
            name = base + QStringLiteral(" (%1).pdf").arg(nCopy);
        }
        LastProposedPdf() = folder.absoluteFilePath(name);
        printer.setOutputFileName(LastProposedPdf());
        return true;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Many users have no documents folder; the print dialog would then refuse the proposed name.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    LastProposedPdf() = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    printer.setOutputFileName(LastProposedPdf());
    return true;
}

void AfxPrintSetupDialog()
{
    QPrintDialog dialog(&printing::AppPrinter(), native::MainWidget());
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
