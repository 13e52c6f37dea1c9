// The window system's connection breaking while the program runs (private to the framework).
#pragma once

#include <string>

class QString;

namespace windowsystem {

// Whether Qt's message is its last word before it ends the process itself because the
// connection to the X server or the Wayland compositor broke.
bool IsLastWordBeforeQtExits(const QString& message);

// Returns on the first call only; a later caller, on any thread, waits for the process to end.
// Qt may tell the same loss on its own thread and on the main thread at once, and the process
// ends in one line.
void ClaimTheEnd();

// While one lives, Qt's last word on a broken connection becomes one line naming the display
// ("lost the window: the display ':1' closed the connection") and the process ends with status
// 1, its temporary files removed, instead of running the program's destructors from inside the
// event loop that Qt's own exit leaves. Every other message goes where it would have gone.
class LossWatch {
public:
    explicit LossWatch(const std::string& strPlatform);
    LossWatch(const LossWatch&) = delete;
    LossWatch& operator=(const LossWatch&) = delete;
    ~LossWatch();
};

}  // namespace windowsystem
