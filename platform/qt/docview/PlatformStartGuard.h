// Qt's messages while the application object starts its window-system platform, held back until
// it is known whether it could (private to the framework).
#pragma once

#include <string>

class PlatformStartGuard {
public:
    // Called with the first line of Qt's own words when Qt gives up on its platform, in place of
    // Qt's abort or exit; it does not return, and may be called on a thread of Qt's.
    using GiveUp = void (*)(const std::string& strQtReason);

    explicit PlatformStartGuard(GiveUp pfnGiveUp);
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    // Qt started: its messages meanwhile go on to where they would have gone.
    ~PlatformStartGuard();

    // Whether Qt said anything since the guard was made.
    bool HoldsMessages() const;
};
