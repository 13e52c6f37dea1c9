// The mapping every medium draws the plot through: a logical space of 800 x 600 units
// stretched over a client area, in which the waveform then draws itself.
#pragma once

class CDC;
class CRect;
class CWaveform;

// Sets an anisotropic mapping of 800 x 600 logical units onto rectClient's width and height,
// converts rectClient in place to logical units and draws the waveform into it.
void DrawInClientArea(CDC* pDC, CWaveform& waveform, CRect& rectClient);
