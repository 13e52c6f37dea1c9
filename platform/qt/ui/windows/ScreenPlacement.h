// Keeps our windows wholly on the screen they open on (private to the framework).
#pragma once

class QWidget;

// Shrinks and moves a window that does not fit the available area of its screen; one that fits
// keeps its size, and its place unless bPlaced asked for one (the window manager places it).
void AfxFitInsideScreen(QWidget& window, bool bPlaced);

// Centres a window over its owner (over the screen without one), wholly inside the owner's screen.
void AfxPlaceOverOwner(QWidget& window, const QWidget* pOwner);
