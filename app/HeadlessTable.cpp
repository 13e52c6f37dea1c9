/*
 * Formats a waveform's samples or extremes as CSV; both formatters run the sampling pass
 * themselves and write their numbers through FormatShortest.
 */
#include "HeadlessTable.h"

#include <charconv>
#include <cmath>

#include "Sinelog1.h"

std::string FormatShortest(double value)
{
    // A NaN's sign carries no meaning, so it is never written as "-nan".
    if (std::isnan(value))
        return "nan";
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // to_chars cannot run out of room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string FormatSampleTable(CWaveform& waveform)
{
    waveform.Sample();
    const double* x = waveform.GetAbscissae();
    const double* y = waveform.GetSamples();

    std::string table = "x,y\n";
    // An estimate per line, not a limit: the string grows if lines are longer.
    table.reserve(32 * CWaveform::kSamples);
    for (int i = 0; i < CWaveform::kSamples; ++i) {
        table += FormatShortest(x[i]);
        table += ',';
        table += FormatShortest(y[i]);
        table += '\n';
    }
    return table;
}

std::string FormatSampleSummary(CWaveform& waveform)
{
    const WaveformExtremes extremes = waveform.Sample();
    return "max,min,range\n" + FormatShortest(extremes.max) + ',' + FormatShortest(extremes.min) + ',' +
           FormatShortest(extremes.range) + '\n';
}
