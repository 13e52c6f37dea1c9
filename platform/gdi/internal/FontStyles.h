// How a font's parameters choose its face's style and size, the same for every target that
// draws text (private to the framework).
#pragma once

namespace font_styles {

// A font of this weight or more is drawn with a bold face.
bool IsBoldWeight(int nWeight);

// A context's stock font and fonts of height 0 get this cell height in device pixels.
inline constexpr int kDefaultCellHeight = 16;
// A face's cell height per pixel of em size is measured at this em size, where hinting does not
// distort it.
inline constexpr int kMeasureSize = 1000;

// The weight a font is drawn at: 0 ("don't care") is the normal weight, others 1..1000.
int DrawnWeight(int nWeight);
// Only the weights of the fallback faces' own files are sure to be drawn with those files; another
// weight may be matched to another face of the family.
bool IsFileWeight(int nDrawnWeight, bool bBold);
// The em size in whole pixels of a font of nHeight device pixels (a positive height is the whole
// cell, a negative one the em) in a face of the given cell height per pixel of em size; at least 1.
int EmPixels(int nHeight, double cellRatio);

}  // namespace font_styles
