/*
 * Builds the plot's spoken name and description, taking the coefficients and value range from the
 * waveform and passing both through one number formatter so they read alike.
 */
#include "PlotDescription.h"

#include <cmath>
#include <string>
#include <utility>

#include "CrtConvert.h"
#include "Sinelog1.h"

namespace {

// The text form the coefficients dialog uses: five significant digits.
std::string TextForm(double value)
{
    char szBuffer[crt::kGcvtBufferSize];
    crt::_gcvt(value, 5, szBuffer);
    return szBuffer;
}

}  // namespace

CString PlotAccessibleName()
{
    return CString("Plot of F(x)");
}

CString PlotAccessibleDescription(const CWaveform& waveform)
{
    double* pCoef = waveform.GetCoefficients();
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text += i == 0 ? "" : ", ";
        // Index 0 gives A and index 5 gives F.
        text += static_cast<char>('A' + i);
        text += " = " + TextForm(pCoef[i]);
    }
    // This function must free the array it got from GetCoefficients, once the text holds all six
    // values.
    delete[] pCoef;

    const WaveformValueRange range = waveform.ValueRange();
    const std::string abscissae = "x from 1 to " + std::to_string(CWaveform::kSamples);
    // A NaN lowest means no sample gave a number, so neither limit is printed.
    if (std::isnan(range.lowest))
        text += "; F(x) is not a number at any " + abscissae;
    else
        text += "; F(x) from " + TextForm(range.lowest) + " to " + TextForm(range.highest) + " for " + abscissae;
    return CString(std::move(text));
}
