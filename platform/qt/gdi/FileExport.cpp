#include "FileExport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "AtomicFile.h"
#include "CDC.h"
#include "FallbackFaces.h"
#include "FontFaceFiles.h"
#include "Fonts.h"
#include "LineRunTarget.h"
#include "MemoryLimit.h"
#include "PdfTarget.h"
#include "PngBlocks.h"
#include "PngRowEncoder.h"
#include "PainterDC.h"
#include "PainterTarget.h"
#include "QtString.h"
#include "SvgTarget.h"

namespace {

// Vector pages are laid out at the screen's nominal resolution, one unit per client pixel.
constexpr int kVectorDpi = 96;
// What Qt's PDF engine takes to paint and finish one page: two buffers of 16 MiB to compress the
// page, then the fonts' subsets, with room to spare.
constexpr std::size_t kPdfRoomBytes = std::size_t{40} << 20;

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

FileResult CannotWrite(const std::string& path, const QString& reason)
{
    return FileResult::Failure("cannot write " + Quoted(path) + ": " + utf8::FromQString(reason));
}

// Memory ran out: under a limit the user set, that limit is what failed, whatever the size.
FileResult TooLarge(const std::string& path, int cx, int cy)
{
    if (const std::string limit = AfxMemoryLimitText(); !limit.empty())
        return FileResult::Failure("cannot write " + Quoted(path) + ": not enough memory within " + limit);
    return FileResult::Failure("image of " + std::to_string(cx) + "x" + std::to_string(cy) +
                               " pixels is too large to allocate");
}

// Paints the white client area and the drawing onto an already active painter; connected lines
// go to the painter as one path each, which a vector file stores far more cheaply.
void Paint(QPainter& painter, int cx, int cy, const std::function<void(CDC*)>& draw)
{
    painter.fillRect(0, 0, cx, cy, Qt::white);
    auto runs = std::make_unique<LineRunTarget>(std::make_unique<PainterTarget>(painter));
    LineRunTarget& rRuns = *runs;
    CDC dc(std::move(runs));
    if (draw) {
        draw(&dc);
    }
    rRuns.Flush();
}

// Each format is rendered into memory and handed whole to the file writer, which alone checks
// and reports the writes.
FileResult RenderPng(std::string& rBytes, const std::string& path, int cx, int cy,
                     const std::function<void(CDC*)>& draw, const std::function<void(double)>& progress)
{
    // Qt's PNG writer spends longer choosing filters and compressing hard than the render takes,
    // and loads every image plugin on the way, so the export has an encoder of its own.
    PngRowEncoder encoder(cx, cy, AppendingTo(rBytes), PngBandingFor(cx, cy));
    const int blockRows = PngBlockRows(cx, cy);
    for (int next = 0; next < cy;) {
        const int rows = encoder.BlockRows(blockRows);
        // The row above a block is drawn again with it: the encoder's filter reads it.
        const int top = next > 0 ? next - 1 : 0;
        const QImage block = RenderRowsToImage(cx, top, next + rows - top, draw);
        if (block.isNull()) {
            return TooLarge(path, cx, cy);
        }
        const unsigned char* first = block.constScanLine(next - top);
        if (!encoder.AddRows(first, rows, block.bytesPerLine(), next > 0 ? block.constScanLine(0) : nullptr)) {
            return CannotWrite(path, QStringLiteral("the PNG data could not be compressed"));
        }
        next += rows;
        if (progress) {
            progress(static_cast<double>(next) / cy);
        }
    }
    if (!encoder.Finish()) {
        return CannotWrite(path, QStringLiteral("the PNG data could not be compressed"));
    }
    return FileResult::Success();
}

// The document is written by the framework's own SVG target; only the fonts' faces and
// metrics come from Qt, so its texts sit where the window draws them.
FileResult RenderSvg(std::string& rBytes, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title)
{
    FontFaces faces;
    RenderSvgDocument(rBytes, cx, cy, draw, title, faces);
    return FileResult::Success();
}

// The file a text in that family and style is drawn from, when it is the fallback face Qt loaded
// from its file in that very style; empty for any other face, whose file Qt alone knows, and for a
// style Qt would make up by slanting or emboldening another style's file.
std::string FallbackFileOf(const std::string& family, bool bold, bool italic)
{
    bool bFromFile = false;
    if (utf8::ToQString(family) != fonts::FallbackFace(bold, italic, &bFromFile) || !bFromFile) {
        return {};
    }
    return fonts::OwnStyleFaceFile(bold, italic);
}

// The document is written by the framework's own PDF target, its texts in the fallback faces'
// own files with Qt's faces and metrics; false, with nothing written, when a text is in a face
// whose file is not known or lacks a character, which Qt's own PDF writer then sets.
bool RenderOwnPdf(std::string& rBytes, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title)
{
    FontFaces faces;
    if (RenderPdfDocument(rBytes, cx, cy, draw, title, faces, FallbackFileOf)) {
        return true;
    }
    rBytes.clear();
    return false;
}

FileResult RenderPdf(QBuffer& buffer, const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                     std::string_view title)
{
    // Qt's PDF engine does not survive memory running out while it finishes the file: it writes
    // through unchecked allocations, and its painter's destructor finishes the file once more.
    if (!AfxMemoryAvailable(kPdfRoomBytes)) {
        return TooLarge(path, cx, cy);
    }
    auto writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setResolution(kVectorDpi);
    writer->setCreator(utf8::ToQString(title));
    writer->setTitle(utf8::ToQString(title));
    const QSizeF points(cx * 72.0 / kVectorDpi, cy * 72.0 / kVectorDpi);
    if (!writer->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch)) ||
        !writer->setPageMargins(QMarginsF(0, 0, 0, 0))) {
        return CannotWrite(path, QStringLiteral("a page of %1x%2 pixels is not possible").arg(cx).arg(cy));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get())) {
        return CannotWrite(path, QStringLiteral("the PDF writer did not start"));
    }
    bool bFinishing = false;
    try {
        Paint(*painter, cx, cy, draw);
        bFinishing = true;
        painter->end();
    } catch (const std::bad_alloc&) {
        // An engine that failed while finishing, or that has no room left to finish, would
        // crash when ended or destroyed; it is abandoned, unused, for the rest of the process.
        if (bFinishing || !AfxMemoryAvailable(kPdfRoomBytes)) {
            [[maybe_unused]] QPainter* pAbandonedPainter = painter.release();
            [[maybe_unused]] QPdfWriter* pAbandonedWriter = writer.release();
        }
        throw;
    }
    return FileResult::Success();
}

}  // namespace

FileResult ExportDrawingToFile(const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                               std::string_view title, const std::function<void(double)>& progress, ExportFormat format)
{
    if (format == ExportFormat::FromExtension) {
        const QString suffix = QFileInfo(utf8::ToQString(path)).suffix().toLower();
        if (suffix == QLatin1String("png")) {
            format = ExportFormat::Png;
        } else if (suffix == QLatin1String("svg")) {
            format = ExportFormat::Svg;
        } else if (suffix == QLatin1String("pdf")) {
            format = ExportFormat::Pdf;
        } else {
            return CannotWrite(path,
                               suffix.isEmpty()
                                   ? QStringLiteral("no file extension (use .png, .svg or .pdf)")
                                   : QStringLiteral("unknown file type '.%1' (use .png, .svg or .pdf)").arg(suffix));
        }
    }
    if (cx <= 0 || cy <= 0) {
        return CannotWrite(path, QStringLiteral("the size %1x%2 is not positive").arg(cx).arg(cy));
    }
    if (format == ExportFormat::Png && !ImageSizeFits(cx, cy)) {
        return TooLarge(path, cx, cy);
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return CannotWrite(path, QStringLiteral("no graphics session is running"));
    }

    std::string bytes;
    FileResult rendered = FileResult::Success();
    try {
        if (format == ExportFormat::Png) {
            rendered = RenderPng(bytes, path, cx, cy, draw, progress);
        } else if (format == ExportFormat::Svg) {
            rendered = RenderSvg(bytes, cx, cy, draw, title);
        } else if (!RenderOwnPdf(bytes, cx, cy, draw, title)) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            rendered = RenderPdf(buffer, path, cx, cy, draw, title);
            bytes.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out while drawing or encoding; the painter and the image are gone by now.
        rendered = TooLarge(path, cx, cy);
    }
    if (!rendered) {
        return rendered;
    }
    const FileResult written = AfxWriteFile(path, bytes).Concerning("cannot write " + Quoted(path));
    // The caches go to disk after the file, so that its sync does not wait for them too.
    fonts::WriteDeferredCache();
    return written;
}
