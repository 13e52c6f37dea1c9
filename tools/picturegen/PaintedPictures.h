// The two painted 24-bit pictures; they need a QGuiApplication for fonts.
#pragma once

class QImage;

// Bitmap 133: an 85 x 70 emblem, a sine wave over a ring, with the program's name.
QImage MakeEmblem();

// Bitmap 139: the 254 x 45 formula of the plotted function, near-black on light grey.
QImage MakeFormula();
