#include "PainterDC.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QPainter>

#include <sys/mman.h>

#include "CDC.h"
#include "FileTextPainter.h"
#include "PainterTarget.h"
#include "PixelMemory.h"
#include "RasterTarget.h"

std::unique_ptr<CDC> CreatePainterDC(QPainter& painter)
{
    return std::make_unique<CDC>(std::make_unique<PainterTarget>(painter));
}

namespace {

// Painting needs memory beyond the image (font files and their configuration, glyphs, the
// rasteriser's spans, the encoder's rows): a few megabytes, with a wide margin here.
constexpr std::size_t kPaintingHeadroom = std::size_t{64} << 20;

// Whether that much address space is still to be had. Libraries deep inside painting do not
// all survive running out of it, so it is asked for once up front.
bool HasPaintingHeadroom()
{
    void* pSpace = ::mmap(nullptr, kPaintingHeadroom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pSpace == MAP_FAILED)
        return false;
    ::munmap(pSpace, kPaintingHeadroom);
    return true;
}

// An image's pixels in the memory an export's pixels take (PixelMemory.h); a small one is the
// image's own.
QImage NewImage(int cx, int cy)
{
    const std::size_t bytes = static_cast<std::size_t>(cx) * 4 * static_cast<std::size_t>(cy);
    if (bytes < kHugePagedPixelBytes) {
        return QImage(cx, cy, QImage::Format_RGB32);
    }
    void* pBits = AllocatePixelBytes(bytes);
    if (!pBits) {
        return QImage();
    }
    return QImage(
        static_cast<uchar*>(pBits), cx, cy, static_cast<qsizetype>(cx) * 4, QImage::Format_RGB32,
        [](void* pInfo) { std::free(pInfo); }, pBits);
}

// Draws straight onto the image's white pixels, text from the fallback faces' files, as an export
// without the GUI layer draws: the painter's very pixels at a fraction of its cost. False when a
// text needs the font engine; the image is then to be drawn again. Safe on any thread.
bool DrawDirectly(QImage& rImage, int top, const std::function<void(CDC*)>& draw)
{
    // Each thread keeps its faces open between pictures: a window draws on its own thread and,
    // ahead of its first paint, on another.
    thread_local FileTextPainter text;
    const PixelBlock block{reinterpret_cast<std::uint32_t*>(rImage.bits()), rImage.width(), top, rImage.height(),
                           rImage.bytesPerLine() / 4};
    return DrawOnPixels(block, &text, draw);
}

QImage RenderRows(int cx, int top, int rows, const std::function<void(CDC*)>& draw, RenderSize size)
{
    if (!ImageSizeFits(cx, rows)) {
        return QImage();
    }
    QImage image = NewImage(cx, rows);
    if (image.isNull() || (size == RenderSize::Any && !HasPaintingHeadroom())) {
        return QImage();
    }
    image.fill(Qt::white);
    // An export has tried the direct drawing already when it comes here.
    if (size == RenderSize::Screen) {
        if (DrawDirectly(image, top, draw))
            return image;
        image.fill(Qt::white);
    }
    QPainter painter(&image);
    // The picture moves up by whole pixels, so every pixel lands as it would in the whole image;
    // the device context's targets leave out what lies outside the rows.
    painter.translate(0, -top);
    const std::unique_ptr<CDC> dc = CreatePainterDC(painter);
    if (draw) {
        draw(dc.get());
    }
    return image;
}

}  // namespace

QImage RenderToImage(int cx, int cy, const std::function<void(CDC*)>& draw, RenderSize size)
{
    return RenderRows(cx, 0, cy, draw, size);
}

QImage RenderRowsToImage(int cx, int top, int rows, const std::function<void(CDC*)>& draw)
{
    return RenderRows(cx, top, rows, draw, RenderSize::Any);
}
