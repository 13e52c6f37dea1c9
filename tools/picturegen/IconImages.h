// The icon images: group 128 (the plot, in black) and group 129 (the document).
#pragma once

class IndexedImage;

// A white plot card with grey axes and a black sine wave, size x size: 32 for icon group 128, and
// the desktop's small sizes where a scaled drawing would blur its one-pixel lines.
IndexedImage MakePlotIcon(int size);

// The same card drawn by hand at 16 x 16, where a computed wave would be too coarse.
IndexedImage MakePlotIcon16();

// The 32 x 32 card of MakePlotIcon with every black pixel red.
IndexedImage MakeRedPlotIcon();

// A small white page with a folded corner, marked DOC.
IndexedImage MakeDocumentIcon16();
