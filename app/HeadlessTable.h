// The samples of one sampling pass, and its extremes, as CSV text.
#pragma once

#include <string>

class CWaveform;

// The shortest text that reads back to the same double; "nan", "inf" and "-inf" otherwise.
std::string FormatShortest(double value);

// Runs the sampling pass and returns the header "x,y" and one "x,y" line per sample, each line
// ended by a newline: nothing else, so CSV readers take it with their defaults.
std::string FormatSampleTable(CWaveform& waveform);

// Runs the sampling pass and returns the header "max,min,range" and the one line of its
// maximum, minimum and range, each line ended by a newline.
std::string FormatSampleSummary(CWaveform& waveform);
