// Why a window cannot be opened, in words for a one-line message (private to the framework).
#pragma once

#include <string>

namespace display_probe {

// What the environment alone tells before Qt starts, without connecting anywhere: empty when a
// window may be opened, else why not (no display named for Qt's X11 platform, no runtime folder
// for its Wayland platform).
std::string WhyNoDisplayNamed();
// Asked once Qt could not start its platform, with the first line of Qt's own reason: what went
// wrong, found by trying the display Qt would have used (refused, or accepted and then closed),
// else Qt's reason, except for its advice to reinstall, which a failed start never calls for.
std::string WhyPlatformFailed(const std::string& strQtReason);
// Asked once Qt started the platform strPlatform but said something meanwhile, which it does not
// in a sound start: whether the display went away during the start (a Wayland compositor that no
// longer answers), which Qt may find out only later, on a thread of its own. Empty when not.
std::string WhyDisplayLost(const std::string& strPlatform);
// The display the platform strPlatform uses, as a message names it ("the display ':1'", "the
// Wayland display 'wayland-0'"), unprintable characters shown as '?'.
std::string DisplayNamed(const std::string& strPlatform);

}  // namespace display_probe
