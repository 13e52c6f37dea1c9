// Where our windows go on a screen, as plain rectangles so the rules are tested without one.
#pragma once

#include "CRect.h"
#include "CSize.h"

namespace placement {

// The window shrunk to the area where it is larger, then moved the least distance that puts it
// wholly inside; a window that already fits is returned as it is.
CRect FitRectInside(const CRect& rcWindow, const CRect& rcArea);

// A window of the given size centred over its owner, then fitted inside the area.
CRect CentreRectOver(const CSize& size, const CRect& rcOwner, const CRect& rcArea);

}  // namespace placement
