// Button images of a tool bar, cut from its bitmap strip.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

#include <cstdint>
#include <span>

namespace bars {

// A tool bar's bitmap strip from its BMP file, read by the framework's own reader: Qt's would load
// every image plug-in first. A null image when the bytes are not a readable BMP file.
QImage ImageFromBmp(std::span<const std::uint8_t> bytes);

// Image n lies in columns n*width .. n*width+width-1, its classic button-face grey (192, 192, 192)
// made transparent so the bar's own face shows; empty when the strip is too small for count images.
QList<QPixmap> CutImageStrip(const QImage& strip, int width, int height, int count);

}  // namespace bars
