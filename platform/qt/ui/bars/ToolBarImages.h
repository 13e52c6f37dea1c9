// Button images of a tool bar, cut from its bitmap strip.
#pragma once

#include <QList>
#include <QPixmap>

class QImage;

// Image n lies in columns n*width .. n*width+width-1, its classic button-face grey (192, 192, 192)
// made transparent so the bar's own face shows; empty when the strip is too small for count images.
QList<QPixmap> CutImageStrip(const QImage& strip, int width, int height, int count);
