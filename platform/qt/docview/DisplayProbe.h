// Why a window cannot be opened, in words for a one-line message (private to the framework).
#pragma once

#include <string>

// What the environment alone tells before Qt starts, without connecting anywhere: empty when a
// window may be opened, else why not (no display named for Qt's X11 platform).
std::string AfxWhyNoDisplayNamed();
// Asked once Qt could not start its platform: whether the X display Qt would have used can be
// reached. Empty when it can or when Qt was told to use another platform.
std::string AfxWhyDisplayUnreachable();
