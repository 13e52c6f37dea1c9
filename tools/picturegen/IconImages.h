// The icon images: group 128 (the plot, in black) and group 129 (the document).
#pragma once

class IndexedImage;

// A white plot card with grey axes and a black sine wave, 32 x 32.
IndexedImage MakePlotIcon32();

// The same card drawn by hand at 16 x 16, where a computed wave would be too coarse.
IndexedImage MakePlotIcon16();

// The card of MakePlotIcon32 with every black pixel red.
IndexedImage MakeRedPlotIcon();

// A small white page with a folded corner, marked DOC.
IndexedImage MakeDocumentIcon16();
