// The framework's own answers to assistive technology (private to the framework).
#pragma once

class CView;

namespace accessibility {

// Has Qt ask the framework first for what a reader is told of menu items and views; the first
// call installs, later ones do nothing. Main thread only.
void InstallFactory();
// The document had pView updated: a reader that is listening hears of a changed name or description.
void TellViewChanged(CView* pView);

}  // namespace accessibility
