// A tool bar's pictures from damaged data: the record's image size and button count cut
// whatever strip the framework's reader makes of the bytes after the record, into either no
// images or one image of that size per button.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "ToolBarRecord.h"
#include "ToolBarImages.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Pixmaps need an application object.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte says where the record ends and the strip's BMP bytes begin.
    if (size == 0)
        return 0;
    const std::size_t split = data[0] < size ? data[0] : size - 1;
    const auto record = ParseToolBarRecord(std::span<const std::uint8_t>(data + 1, split));
    if (!record)
        return 0;
    const QImage strip = bars::ImageFromBmp(std::span<const std::uint8_t>(data + 1 + split, size - 1 - split));
    const QList<QPixmap> images =
        bars::CutImageStrip(strip, record->imageWidth, record->imageHeight, record->ButtonCount());
    if (!images.isEmpty() && images.size() != record->ButtonCount())
        std::abort();
    for (const QPixmap& image : images) {
        if (image.width() != record->imageWidth || image.height() != record->imageHeight)
            std::abort();
    }
    return 0;
}
