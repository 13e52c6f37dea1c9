// Time from starting a program to the first moment its window on the X server shows a colour.
#pragma once

#include <string>
#include <vector>

struct PaintProbe {
    unsigned rgb = 0xff0000;  // the colour looked for, 0xRRGGBB
    int tolerance = 0;        // largest sum of the three channel differences still counted
    int minPixels = 1;        // how many such pixels make the window painted
    // The part of the window looked at, in window pixels (the plot's area where a window shows the
    // colour elsewhere too, such as in a colour button).
    int left = 0, top = 0, right = 1 << 15, bottom = 1 << 15;
};

struct PaintTiming {
    bool ok = false;
    double seconds = 0;      // from just before the program was started to the grab that found the colour
    double grabSeconds = 0;  // how long that last grab took, the measurement's own overshoot at most
    double cpuSeconds = 0;   // processor time of all the program's threads up to the end of that grab
    std::string error;       // why there is no time, when ok is false
};

// Starts argv on the display named by DISPLAY, watches every top-level window it creates with the
// DAMAGE extension and, after each reported drawing, reads back the drawn area until probe's colour
// is there. The program is killed afterwards; the result says why when no paint came in timeout.
PaintTiming TimeToFirstPaint(const std::vector<std::string>& argv, const PaintProbe& probe, double timeout);
