// Keeps our windows wholly on the screen they open on (private to the framework).
#pragma once

#include <QMargins>

class QWidget;

namespace placement {

// Shrinks and moves a window that does not fit the available area of its screen; one that fits
// keeps its size, and its place unless bPlaced asked for one (the window manager places it).
void FitInsideScreen(QWidget& window, bool bPlaced);

// The margins of the frame the window manager has drawn around the window; none while it has drawn none.
QMargins FrameMargins(const QWidget& window);

// Moves, and shrinks where it must, a window whose frame the window manager has drawn so that
// the frame too lies inside the available area of its screen.
void KeepFrameInsideScreen(QWidget& window);

// Centres a window over its owner (over the screen without one), wholly inside the owner's screen.
void PlaceOverOwner(QWidget& window, const QWidget* pOwner);

}  // namespace placement
