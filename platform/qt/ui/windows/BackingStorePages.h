// A window's backing store paged in while the window is shown (private to the framework).
#pragma once

#include "MemoryPages.h"

class QWidget;

namespace memory {

// Gives a top-level window its native window and a backing store of the window's present size, and
// pages the store's memory in on another thread, so that the first paint does not fault its way
// through it. The store must stay as it is until the result goes: before the window is painted or
// resized. Nothing is done for a child widget, or on a platform other than X11 and offscreen, where
// the store need not be an image in memory before its first paint.
PagesPopulatedAhead PopulateBackingStoreAhead(QWidget& window);

}  // namespace memory
