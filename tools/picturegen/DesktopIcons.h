// The desktop's icons of the program: the main icon's emblem as SVG and as PNG at theme sizes.
#pragma once

#include <QByteArray>

class QImage;

// The emblem of the 32 x 32 main icon as a scalable SVG drawing in a 32-unit square: the white card
// with its black border, the grey axes with arrow heads and one black period of the sine wave.
QByteArray MakeEmblemSvg();

// The SVG emblem rasterised into a transparent square of size pixels.
QImage RenderEmblem(const QByteArray& svg, int size);
