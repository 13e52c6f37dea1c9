/*
 * Renders a drawing callback to a PNG, SVG or PDF file, chosen by the path's extension.
 * ExportDrawingToFile checks the extension, the size and the running application before anything
 * is drawn, then has one render function fill a buffer in memory. The two vector formats share
 * Paint on a painter of their own, while PNG draws into an image and encodes its pixels. Only a
 * successful render goes on to the file writer, so a failed one never touches the file.
 */
#include "FileExport.h"

#include <cstddef>
#include <new>

#include <QCoreApplication>
#include <QFileInfo>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include "AtomicFile.h"
#include "CDC.h"
#include "PngEncoder.h"
#include "PainterDC.h"
#include "QtString.h"

namespace {

enum class ExportFormat { Png, Svg, Pdf };

// Vector pages are laid out at the screen's nominal resolution, one unit per client pixel.
constexpr int kVectorDpi = 96;

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

FileResult CannotWrite(const std::string& path, const QString& reason)
{
    return FileResult::Failure("cannot write " + Quoted(path) + ": " + AfxFromQString(reason));
}

FileResult TooLarge(int cx, int cy)
{
    return FileResult::Failure("image of " + std::to_string(cx) + "x" + std::to_string(cy) +
                               " pixels is too large to allocate");
}

// Paints the white client area and the drawing onto an already active painter.
void Paint(QPainter& painter, int cx, int cy, const std::function<void(CDC*)>& draw)
{
    painter.fillRect(0, 0, cx, cy, Qt::white);
    // The device context lasts only for this call, so it is gone before the caller ends the
    // painter; draw must not keep the pointer.
    const std::unique_ptr<CDC> dc = CreatePainterDC(painter);
    // Calling an empty function would throw; without one the page is simply left white.
    if (draw) {
        draw(dc.get());
    }
}

// Each format is rendered into memory and handed whole to the file writer, which alone checks
// and reports the writes.
FileResult RenderPng(std::string& rBytes, const std::string& path, int cx, int cy,
                     const std::function<void(CDC*)>& draw)
{
    const QImage image = RenderToImage(cx, cy, draw);
    // A null image is reported as a failed allocation, since the size itself was checked before.
    if (image.isNull()) {
        return TooLarge(cx, cy);
    }
    // Qt's PNG writer spends longer choosing filters and compressing hard than the render takes,
    // and loads every image plugin on the way, so the export has an encoder of its own.
    const bool encoded = EncodePng(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                                   [&rBytes](const unsigned char* data, std::size_t size) {
                                       rBytes.append(reinterpret_cast<const char*>(data), size);
                                       return true;
                                   });
    if (!encoded) {
        return CannotWrite(path, QStringLiteral("the PNG data could not be compressed"));
    }
    return FileResult::Success();
}

FileResult RenderSvg(QBuffer& buffer, const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                     std::string_view title)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(cx, cy));
    // A view box equal to the size keeps one drawing unit per client pixel, whatever physical size
    // the resolution gives the page.
    generator.setViewBox(QRect(0, 0, cx, cy));
    generator.setResolution(kVectorDpi);
    generator.setTitle(AfxToQString(title));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return CannotWrite(path, QStringLiteral("the SVG generator did not start"));
    }
    Paint(painter, cx, cy, draw);
    // The generator writes the document out when the painter ends, so this must come before the
    // buffer is read.
    painter.end();
    return FileResult::Success();
}

FileResult RenderPdf(QBuffer& buffer, const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                     std::string_view title)
{
    QPdfWriter writer(&buffer);
    writer.setResolution(kVectorDpi);
    writer.setCreator(AfxToQString(title));
    writer.setTitle(AfxToQString(title));
    // A point is 1/72 inch, so 960 pixels at 96 dpi are 10 inches, or 720 points. ExactMatch keeps
    // Qt from swapping in a standard paper size that is merely close.
    const QSizeF points(cx * 72.0 / kVectorDpi, cy * 72.0 / kVectorDpi);
    // The page layout has to be settled before the painter begins on the first page. Without
    // margins the painter's origin is the corner of the page and the drawing fills it exactly.
    if (!writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch)) ||
        !writer.setPageMargins(QMarginsF(0, 0, 0, 0))) {
        return CannotWrite(path, QStringLiteral("a page of %1x%2 pixels is not possible").arg(cx).arg(cy));
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        return CannotWrite(path, QStringLiteral("the PDF writer did not start"));
    }
    Paint(painter, cx, cy, draw);
    painter.end();
    return FileResult::Success();
}

}  // namespace

FileResult ExportDrawingToFile(const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                               std::string_view title)
{
    const QString qpath = AfxToQString(path);
    // Only the part after the last dot counts, in any case: "plot.v2.PNG" gives "png".
    const QString suffix = QFileInfo(qpath).suffix().toLower();
    ExportFormat format;
    if (suffix == QLatin1String("png")) {
        format = ExportFormat::Png;
    } else if (suffix == QLatin1String("svg")) {
        format = ExportFormat::Svg;
    } else if (suffix == QLatin1String("pdf")) {
        format = ExportFormat::Pdf;
    } else {
        return CannotWrite(path, suffix.isEmpty()
                                     ? QStringLiteral("no file extension (use .png, .svg or .pdf)")
                                     : QStringLiteral("unknown file type '.%1' (use .png, .svg or .pdf)").arg(suffix));
    }
    if (cx <= 0 || cy <= 0) {
        return CannotWrite(path, QStringLiteral("the size %1x%2 is not positive").arg(cx).arg(cy));
    }
    // Only PNG needs a pixel buffer that grows with the area, so the vector formats skip this
    // limit.
    if (format == ExportFormat::Png && !ImageSizeFits(cx, cy)) {
        return TooLarge(cx, cy);
    }
    // The cast fails both without an application object and with a plain QCoreApplication, which
    // cannot serve fonts to a painter.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return CannotWrite(path, QStringLiteral("no graphics session is running"));
    }

    std::string bytes;
    FileResult rendered = FileResult::Success();
    // Only a failed allocation becomes a result here; another exception thrown by draw passes to
    // the caller, with nothing written.
    try {
        if (format == ExportFormat::Png) {
            rendered = RenderPng(bytes, path, cx, cy, draw);
        } else {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            rendered = format == ExportFormat::Svg ? RenderSvg(buffer, path, cx, cy, draw, title)
                                                   : RenderPdf(buffer, path, cx, cy, draw, title);
            // The generator or writer went when its render function returned, so the buffer is
            // complete. After a failure it may hold part of a document, which the check below
            // keeps from being written.
            bytes.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out while drawing or encoding; the painter and the image are gone by now.
        rendered = TooLarge(cx, cy);
    }
    if (!rendered) {
        return rendered;
    }
    return AfxWriteFile(path, bytes).Concerning("cannot write " + Quoted(path));
}
