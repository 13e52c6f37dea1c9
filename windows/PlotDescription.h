// What a screen reader says of the plot: its name, and the coefficients and the values it shows.
#pragma once

#include "CString.h"

class CWaveform;

// "Plot of F(x)".
CString PlotAccessibleName();
// The six coefficients as the coefficients dialog shows them, then the lowest and highest value
// of F at the samples: "A = 10., B = 10., ..., F = 10.; F(x) from -10.2 to 11.1 for x from 1 to
// 1000", or "...; F(x) is not a number at any x from 1 to 1000".
CString PlotAccessibleDescription(const CWaveform& waveform);
