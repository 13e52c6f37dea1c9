/*
 * Runs a view's drawing code once against a QPrinter, and wraps that in the handling a real print
 * job needs. PrintViewPage calls PaintViewPage for the drawing; for a PDF it redirects the output
 * to a temporary name first, then renames the result or removes it, and reports failures in a
 * message box.
 */
#include "platform/qt/PagePrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/AfxMessageBox.h"
#include "platform/CDC.h"
#include "platform/CPrintInfo.h"
#include "platform/CString.h"
#include "platform/CView.h"
#include "platform/CWinApp.h"
#include "platform/FileKind.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/WidgetOf.h"

namespace {

void TellFailure(const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    AfxMessageBox(utf8.constData(), MB_ICONEXCLAMATION);
}

}  // namespace

QWidget* AfxMainWidget()
{
    CWinApp* pApp = AfxGetApp();
    QWidget* widget = pApp != nullptr && pApp->m_pMainWnd != nullptr ? AfxWidgetOf(pApp->m_pMainWnd) : nullptr;
    // Goes up to the top-level window, since the main window's widget may itself be a child.
    return widget != nullptr ? widget->window() : nullptr;
}

bool PaintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    std::unique_ptr<CDC> pDC = CreatePainterDC(painter);
    pDC->SetPrinting(TRUE);
    // The page number and drawing area are set before OnBeginPrinting, so the view finds them
    // filled in and may still change them there.
    info.m_nCurPage = info.GetMinPage();
    info.m_rectDraw = CRect(0, 0, printer.width(), printer.height());
    pView->OnBeginPrinting(pDC.get(), &info);
    pView->OnDraw(pDC.get());
    pView->OnEndPrinting(pDC.get(), &info);
    // The DC draws through painter, so it has to go before the painter is ended.
    pDC.reset();
    return painter.end();
}

bool PrintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QString target = printer.outputFileName();
    // The temporary file sits in the target's own directory, which lets the rename work without
    // crossing file systems.
    const QString partial = target + QStringLiteral(".part");
    if (toFile) {
        // The rename at the end would put a plain file in place of a pipe or a device node.
        if (const std::string reason = AfxReasonNotReplaceable(QFile::encodeName(target).toStdString()); !reason.empty()) {
            TellFailure(QStringLiteral("Printing failed: %1 cannot be written: %2.")
                            .arg(QDir::toNativeSeparators(target), QString::fromStdString(reason)));
            return false;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        printer.setOutputFileName(partial);
    }
    const bool painted = PaintViewPage(pView, info, printer);
    if (!toFile) {
        if (!painted)
            TellFailure(QStringLiteral("Printing failed: the printer %1 could not start the page.").arg(printer.printerName()));
        return painted;
    }
    // Gives the caller's printer its own file name back on success and failure alike, so a later
    // job does not print to the .part name.
    printer.setOutputFileName(target);
    if (!painted) {
        QFile::remove(partial);
        TellFailure(QStringLiteral("Printing failed: %1 could not be written.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    // Renaming over the old file replaces it in one step, so it is never missing in between.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        // The old target is still in place when the rename fails; only the new page is dropped.
        QFile::remove(partial);
        TellFailure(QStringLiteral("Printing failed: %1 could not be replaced.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}
