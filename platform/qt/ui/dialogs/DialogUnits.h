// Dialog units: a template's coordinates scaled by its font's average character size.
#pragma once

#include <QFont>
#include <QRect>

struct DialogTemplateResource;

struct DialogBaseUnits {
    int x = 0;  // average width of "A".."Z" "a".."z", rounded as the classic dialog manager does
    int y = 0;  // character height
};

// The sans face that stands in for the template's "MS Sans Serif", at the template's point size.
QFont DialogFontOf(const DialogTemplateResource& dialogTemplate);

DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// x * baseX / 4 and y * baseY / 8, each rounded to the nearest pixel.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);
