#include "SpareDisplay.h"

#include <memory>

// Xlib's headers define macros such as Bool and None, so they come last and stay in this file.
#include <X11/Xlib.h>

namespace {

struct DisplayCloser {
    void operator()(Display* pDisplay) const { XCloseDisplay(pDisplay); }
};

// Only the window's own thread opens and takes connections.
std::unique_ptr<Display, DisplayCloser>& Spare()
{
    static std::unique_ptr<Display, DisplayCloser> spare;
    return spare;
}

}  // namespace

void AfxKeepSpareDisplay(_XDisplay* pDisplay)
{
    Spare().reset(pDisplay);
}

_XDisplay* AfxTakeSpareDisplay()
{
    return Spare().release();
}
