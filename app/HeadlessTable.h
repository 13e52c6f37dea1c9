// The samples of one sampling pass as CSV text.
#pragma once

#include <string>

class CWaveform;

// The shortest text that reads back to the same double; "nan", "inf" and "-inf" otherwise.
std::string FormatShortest(double value);

// Runs the sampling pass and returns the header "x,y", one "x,y" line per sample and the
// closing line "# max=M,min=N,range=R", each line ended by a newline.
std::string FormatSampleTable(CWaveform& waveform);
