/*
 * Decodes a BMP file into a QImage and cuts such a strip, left to right, into pixmaps of one size
 * whose grey pixels are transparent.
 */
#include "ToolBarImages.h"

#include <QImage>

#include "CBitmap.h"

QImage bars::ImageFromBmp(std::span<const std::uint8_t> bytes)
{
    CBitmap bitmap;
    if (!bitmap.LoadFromBmp(bytes))
        return QImage();
    const CSize size = bitmap.GetSize();
    const auto pixels = bitmap.GetPixels();
    // The image only borrows the bitmap's pixels, so the strip returned is a copy.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), size.cx, size.cy, static_cast<qsizetype>(size.cx) * 4,
                  QImage::Format_RGB32)
        .copy();
}

QList<QPixmap> bars::CutImageStrip(const QImage& strip, int width, int height, int count)
{
    QList<QPixmap> images;
    // Testing width first keeps the division from dividing by zero. A strip 50 wide holds 3 images
    // of width 16, so a count of 4 gives an empty list.
    if (width <= 0 || height <= 0 || count < 0 || strip.height() < height || strip.width() / width < count)
        return images;
    const QRgb face = qRgb(192, 192, 192);
    for (int n = 0; n < count; ++n) {
        // A strip without an alpha channel could not hold the transparent pixels written below.
        QImage cell = strip.copy(n * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cell.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < cell.width(); ++x) {
                if ((line[x] & 0x00FFFFFFu) == (face & 0x00FFFFFFu))
                    line[x] = qRgba(0, 0, 0, 0);
            }
        }
        images.append(QPixmap::fromImage(cell));
    }
    return images;
}
