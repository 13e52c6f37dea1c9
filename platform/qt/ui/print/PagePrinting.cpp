#include "PagePrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "AfxMessageBox.h"
#include "AtomicFile.h"
#include "CDC.h"
#include "CPrintInfo.h"
#include "CString.h"
#include "CView.h"
#include "CWinApp.h"
#include "DrawingAhead.h"
#include "PainterDC.h"
#include "QtString.h"
#include "WidgetOf.h"

namespace {

void TellFailure(const QString& message)
{
    AfxMessageBox(utf8::FromQString(message).c_str(), MB_ICONEXCLAMATION);
}

// The whole file behind fd, read from its start.
bool ReadAll(int fd, std::string& rBytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t nRead = ::read(fd, buffer, sizeof buffer);
        if (nRead == 0)
            return true;
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        rBytes.append(buffer, static_cast<std::size_t>(nRead));
    }
}

}  // namespace

bool PaintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page is drawn with the view, which must not be drawing ahead meanwhile.
    DrawingAhead::FinishAll();
    std::unique_ptr<CDC> pDC = CreatePainterDC(painter);
    pDC->SetPrinting(TRUE);
    info.m_nCurPage = info.GetMinPage();
    info.m_rectDraw = CRect(0, 0, printer.width(), printer.height());
    pView->OnBeginPrinting(pDC.get(), &info);
    pView->OnDraw(pDC.get());
    pView->OnEndPrinting(pDC.get(), &info);
    pDC.reset();
    return painter.end();
}

bool PrintViewPage(CView* pView, CPrintInfo& info, QPrinter& printer)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!toFile) {
        // Qt hands the finished page to the print system without asking how that went, so a
        // stopped printer is found here; otherwise the job would wait unseen in its queue.
        if (printer.outputFormat() == QPrinter::NativeFormat &&
            QPrinterInfo::printerInfo(printer.printerName()).state() == QPrinter::Error) {
            TellFailure(QStringLiteral("Printing failed: the printer %1 is stopped.").arg(printer.printerName()));
            return false;
        }
        const bool painted = PaintViewPage(pView, info, printer);
        if (!painted)
            TellFailure(
                QStringLiteral("Printing failed: the printer %1 could not start the page.").arg(printer.printerName()));
        return painted;
    }
    const QString target = printer.outputFileName();
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The printer writes the page into a file that lives only in memory, with every setting the
    // print dialog made; the file writer then puts it in place whole, or reports why not.
    const int fd = ::memfd_create("afx-print", MFD_CLOEXEC);
    if (fd < 0) {
        TellFailure(QStringLiteral("Printing failed: %1 could not be written: %2.")
                        .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
    const bool painted = PaintViewPage(pView, info, printer);
    printer.setOutputFileName(target);
    std::string bytes;
    const bool read = painted && ReadAll(fd, bytes);
    ::close(fd);
    if (!read) {
        TellFailure(QStringLiteral("Printing failed: %1 could not be written.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    if (const FileResult written = AfxWriteFile(QFile::encodeName(target).toStdString(), bytes); !written) {
        TellFailure(QStringLiteral("Printing failed: %1 cannot be written: %2.")
                        .arg(QDir::toNativeSeparators(target), utf8::ToQString(written.Message())));
        return false;
    }
    return true;
}
