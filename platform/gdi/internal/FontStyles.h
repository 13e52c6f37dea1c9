// The styles of the fonts made so far, so that the faces they may fall back to can be loaded
// before the first text needs them (private to the framework).
#pragma once

namespace font_styles {

// A font of this weight or more is drawn with a bold face.
bool IsBoldWeight(int nWeight);

// Notes the style of a font just made; safe on any thread.
void Note(int nWeight, bool bItalic);

// Whether a font of that style has been made.
bool WasMade(bool bBold, bool bItalic);

}  // namespace font_styles
