// Button images of a tool bar, cut from its bitmap strip.
#pragma once

#include <QList>
#include <QPixmap>

class QImage;

// Image n of count lies in columns n*width .. n*width+width-1. The strip's light grey
// (192, 192, 192), the classic button face, becomes transparent so the bar's own face shows.
// Empty when the strip is too small for count images.
QList<QPixmap> CutImageStrip(const QImage& strip, int width, int height, int count);
