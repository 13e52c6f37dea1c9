// Which of Caps Lock, Num Lock and Scroll Lock are on (private to the framework).
#pragma once

struct KeyLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const KeyLocks&) const = default;
};
